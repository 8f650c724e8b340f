#pragma once

// Stands in for the windows in engine tests, benchmarks and fuzz targets:
// answers the zone question from a script, as the dialog's "Ok", "Add" and
// Esc would, and records every question and message.

#include <deque>
#include <vector>

#include "istring.h"

class IWindow;

struct ScriptedAnswer {
    enum Kind { ok, add, escape };
    Kind kind = ok;
    int zone = 0;
};

struct ScriptedUi {
    // Answers given in order; when they run out, every question gets Esc.
    std::deque<ScriptedAnswer> answers;
    std::vector<IString> questions;
    std::vector<IString> messages;
    std::vector<IWindow*> messageOwners;

    void reset();
};

// The one answerer the hooks use.
ScriptedUi& scriptedUi();
