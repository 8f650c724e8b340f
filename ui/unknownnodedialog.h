#pragma once

// The question for the zone of a node that the node table does not name.
// "Ok" answers for this call, "Add" also appends a node-table line, Esc
// leaves the previous answer (lastChosenZone) in force.

#include "gui.h"
#include "istring.h"

class UnknownNodeDialog : public IFrameWindow, public ICommandHandler {
public:
    // Builds the dialog; askZoneForNode (engine/uihooks.h) shows and runs it.
    explicit UnknownNodeDialog(IString node);
    ~UnknownNodeDialog() override;

    int selectedZone() const;
    // Appends node + " - " + the selected zone's name to NodeZoneList and
    // returns the selected zone.
    int addNodeLine();

protected:
    bool handleCommand(ICommandEvent& event) override;

private:
    IString node_;
    IAccelerator accelerator_;
    IStaticText nodeText_;
    IComboBox zoneBox_;
};
