/*
 * Edits the node table and the cost-log layout on copies held by the controls. The constructor
 * loads them from NodeZoneList and logLayout and then blocks in the modal run, during which
 * handleCommand changes the list box or ends the dialog. Only the "Ok" branch writes back, so
 * every other way out leaves the shared settings as they were.
 */
#include "setupdialog.h"

#include "kalvento.h"
#include "state.h"

SetupDialog::SetupDialog(IWindow* owner)
    : IFrameWindow(ID_SETUP, nullptr, owner),
      accelerator_(ID_SETUP, this),
      addButton_(ID_ADD, this),
      removeButton_(ID_SETUP_REMOVE, this),
      okButton_(ID_OK, this),
      cancelButton_(ID_CANCEL, this),
      nodeList_(ID_SETUP_NODELIST, this),
      addressField_(ID_SETUP_ADDRESS, this),
      zoneBox_(ID_ZONEBOX, this),
      eventLogButton_(ID_SETUP_LAYOUT0, this),
      columnsTariffButton_(ID_SETUP_LAYOUT1, this),
      columnsLoggedCostButton_(ID_SETUP_LAYOUT2, this)
{
    fillControls();
    // Needs the entries that fillControls has just added. With a zone preselected, addEntry has a
    // zone name to append even if the user never touches the box.
    zoneBox_.select(0);
    addressField_.setAlignment(IEntryField::left);
    addressField_.setText(presetNodeAddress);
    handleEventsFor(this);
    setFocus();
    showModally();
}

SetupDialog::~SetupDialog() { stopHandlingEventsFor(this); }

void SetupDialog::fillControls()
{
    for (const IString& line : NodeZoneList) {
        if (!line.isEmpty())
            nodeList_.add(IItemPosition::ascending, line);
    }
    // Added at the end to keep the order of zoneNames, so a position in the box equals the index
    // of the zone.
    for (const char* name : zoneNames)
        zoneBox_.add(IItemPosition::end, name);
    checkLayoutButton(logLayout);
}

void SetupDialog::checkLayoutButton(int layout)
{
    switch (layout) {
    case eventLog:
        eventLogButton_.check();
        break;
    case columnsTariff:
        columnsTariffButton_.check();
        break;
    case columnsLoggedCost:
        columnsLoggedCostButton_.check();
        break;
    default:
        // A hand-edited file may name another layout: then no button is
        // checked, and "Ok" without a click keeps that value.
        break;
    }
}

// The buttons are tested one by one and there is no fallback value: with none checked, logLayout
// is not assigned.
void SetupDialog::storeLayout()
{
    if (eventLogButton_.isChecked())
        logLayout = eventLog;
    if (columnsTariffButton_.isChecked())
        logLayout = columnsTariff;
    if (columnsLoggedCostButton_.isChecked())
        logLayout = columnsLoggedCost;
}

void SetupDialog::storeNodeTable()
{
    // The table is rebuilt from the list box, not merged, so entries removed there disappear here
    // too. Lines also take on the list box's ascending order, whatever order NodeZoneList had
    // before.
    NodeZoneList.removeAll();
    for (loopIndex_ = 0; loopIndex_ < nodeList_.count(); ++loopIndex_) {
        const IString line = nodeList_.itemText(loopIndex_);
        if (!line.isEmpty())
            NodeZoneList.addAsLast(line);
    }
}

void SetupDialog::addEntry()
{
    // Same line form as UnknownNodeDialog::addNodeLine: address, " - ", zone name. Change the
    // separator in both places or the table will hold mixed forms.
    nodeList_.add(IItemPosition::ascending, addressField_.text() + " - " + zoneBox_.text());
}

void SetupDialog::removeEntry()
{
    IListBox::Cursor cursor(nodeList_);
    cursor.setToFirst();
    // The cursor is used only when something is selected; otherwise the list stays as it is and
    // the user is told to select an entry first.
    if (nodeList_.numberOfSelections() > 0)
        nodeList_.removeAt(cursor);
    else
        IMessageBox(this).show("Zuerst einen Eintrag zum löschen selektieren !");
}

bool SetupDialog::handleCommand(ICommandEvent& event)
{
    switch (event.commandId()) {
    case ID_ADD:
        addEntry();
        return true;
    case ID_SETUP_REMOVE:
        removeEntry();
        return true;
    case ID_CANCEL:
        dismiss(ID_CANCEL);
        return true;
    case ID_OK:
        // Both stores read the controls, so they run before dismiss ends the modal run that the
        // constructor is waiting in.
        storeLayout();
        storeNodeTable();
        dismiss(ID_OK);
        return true;
    default:
        return false;
    }
}
