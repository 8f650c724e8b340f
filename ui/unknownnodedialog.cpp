#include "unknownnodedialog.h"

#include <memory>

#include "kalvento.h"
#include "state.h"
#include "uihooks.h"

UnknownNodeDialog::UnknownNodeDialog(IString node)
    : IFrameWindow(ID_UNKNOWNNODE), node_(std::move(node)), accelerator_(ID_UNKNOWNNODE, this),
      nodeText_(ID_UNKNOWN_NODE, this), zoneBox_(ID_ZONEBOX, this)
{
    nodeText_.setForegroundColor(IColor::red);
    nodeText_.setText(node_);
    for (const char* zone : zoneNames)
        zoneBox_.add(IItemPosition::end, zone);
    zoneBox_.select(0);
    handleEventsFor(this);
    // Its modal run shows it: mapped first without its modality, the window
    // would have to be hidden and shown again, which some window managers
    // do not survive.
    setFocus();
}

UnknownNodeDialog::~UnknownNodeDialog()
{
    stopHandlingEventsFor(this);
}

int UnknownNodeDialog::selectedZone() const
{
    // The box is filled from zoneNames in order, so the selected position is also the zone's index
    // there.
    return static_cast<int>(zoneBox_.selection());
}

int UnknownNodeDialog::addNodeLine()
{
    NodeZoneList.addAsLast(node_ + " - " + zoneBox_.text());
    return selectedZone();
}

bool UnknownNodeDialog::handleCommand(ICommandEvent& event)
{
    switch (event.commandId()) {
    case ID_OK:
        // The answer is stored before dismiss ends the modal run; ID_CANCEL stores nothing.
        lastChosenZone = selectedZone();
        dismiss(ID_OK);
        return true;
    case ID_ADD:
        lastChosenZone = addNodeLine();
        dismiss(ID_ADD);
        return true;
    case ID_CANCEL:
        dismiss(ID_CANCEL);
        return true;
    default:
        return false;
    }
}

int askZoneForNode(IString node)
{
    auto dialog = std::make_unique<UnknownNodeDialog>(node);
    dialog->showModally();
    dialog.reset();
    // Zone 0, the preselected "Ort/City Bereich", is an answer like any other.
    return lastChosenZone;
}
