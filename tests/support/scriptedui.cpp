/*
 * Stands in for the dialogs behind two UI hooks: a zone question takes the next scripted answer
 * and a message is logged with its owner, both in one shared record that tests fill beforehand and
 * read afterwards.
 */
#include "scriptedui.h"

#include "state.h"
#include "uihooks.h"

ScriptedUi& scriptedUi()
{
    static ScriptedUi ui;
    return ui;
}

void ScriptedUi::reset()
{
    answers.clear();
    questions.clear();
    messages.clear();
    messageOwners.clear();
}

int askZoneForNode(IString node)
{
    ScriptedUi& ui = scriptedUi();
    ui.questions.push_back(node);
    ScriptedAnswer answer{ScriptedAnswer::escape, 0};
    if (!ui.answers.empty()) {
        answer = ui.answers.front();
        ui.answers.pop_front();
    }
    switch (answer.kind) {
    case ScriptedAnswer::ok:
        lastChosenZone = answer.zone;
        break;
    case ScriptedAnswer::add:
        NodeZoneList.addAsLast(node + " - " + zoneNames[answer.zone]);
        lastChosenZone = answer.zone;
        break;
    // Esc leaves lastChosenZone alone, so the caller gets the zone chosen before.
    case ScriptedAnswer::escape:
        break;
    }
    return lastChosenZone;
}

void showEngineMessage(IWindow* owner, const IString& text)
{
    scriptedUi().messages.push_back(text);
    scriptedUi().messageOwners.push_back(owner);
}
