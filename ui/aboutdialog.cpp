/*
 * Puts the version text in place, registers for commands and then blocks in a modal run, which
 * handleCommand ends by dismissing the frame with the id it received.
 */
#include "aboutdialog.h"

#include "kalvento.h"
#include "state.h"

AboutDialog::AboutDialog(IWindow* owner)
    : IFrameWindow(ID_ABOUT, nullptr, owner), accelerator_(ID_ABOUT, this), version_(ID_ABOUT_VERSION, this)
{
    version_.setForegroundColor(IColor::red);
    version_.setText(versionText);
    // This must come before showModally, which does not return until the dialog has been dismissed
    // through handleCommand.
    handleEventsFor(this);
    setFocus();
    showModally();
}

AboutDialog::~AboutDialog()
{
    stopHandlingEventsFor(this);
}

bool AboutDialog::handleCommand(ICommandEvent& event)
{
    switch (event.commandId()) {
    case ID_OK:
        dismiss(ID_OK);
        return true;
    case ID_CANCEL:
        dismiss(ID_CANCEL);
        return true;
    default:
        return false;
    }
}
