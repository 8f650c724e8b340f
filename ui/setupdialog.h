#pragma once

#include <cstdint>

#include "gui.h"

// The node table and the cost-log layout. The list on the screen is a working
// copy: NodeZoneList and logLayout change only with "Ok", and then together.
// The dialog runs modally inside its constructor.
class SetupDialog : public IFrameWindow, public ICommandHandler {
public:
    explicit SetupDialog(IWindow* owner);
    ~SetupDialog() override;

    void fillControls();
    void checkLayoutButton(int layout);
    void storeLayout();
    void storeNodeTable();
    void addEntry();
    void removeEntry();

protected:
    bool handleCommand(ICommandEvent& event) override;

private:
    std::uint32_t loopIndex_ = 0;
    IAccelerator accelerator_;
    IPushButton addButton_;
    IPushButton removeButton_;
    IPushButton okButton_;
    IPushButton cancelButton_;
    IListBox nodeList_;
    IEntryField addressField_;
    IComboBox zoneBox_;
    IRadioButton eventLogButton_;
    IRadioButton columnsTariffButton_;
    IRadioButton columnsLoggedCostButton_;
};
