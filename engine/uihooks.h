#pragma once

// The two places where the engine calls the user interface. The program's
// windows define them; tests, benchmarks and fuzz targets link their own.

#include "istring.h"

class IWindow;

// Asks the user for the zone (0-9) of a node that the node table does not name.
int askZoneForNode(IString node);

// Shows text in a message box owned by owner (OK button, information icon).
void showEngineMessage(IWindow* owner, const IString& text);
