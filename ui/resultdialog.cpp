/*
 * Runs one evaluation, shows its totals and serves the dialog's commands until it is dismissed.
 * The evaluation_ member holds the result texts for the dialog's whole life: the constructor
 * copies them into the labels, and saveReport later passes three of them to the report. CallList
 * must stay filled for as long as the detail view can be opened, so it is emptied only in the
 * destructor.
 */
#include "resultdialog.h"

#include <memory>

#include "detailwindow.h"
#include "kalvento.h"
#include "report.h"
#include "state.h"

ResultDialog::ResultDialog(IWindow* owner)
    : IFrameWindow(ID_RESULT, nullptr, owner),
      accelerator_(ID_RESULT, this),
      onlineValue_(ID_RESULT_ONLINE, this),
      callsValue_(ID_RESULT_CALLS, this),
      unitsValue_(ID_RESULT_UNITS, this),
      costValue_(ID_RESULT_COST, this),
      sentValue_(ID_RESULT_SENT, this),
      receivedValue_(ID_RESULT_RECEIVED, this)
{
    // The frame already stands on screen with empty values; the evaluation
    // may put its questions and its message over it.
    evaluation_.evaluate(this);

    const struct {
        IStaticText& value;
        const IString& text;
    } values[] = {
        {onlineValue_, evaluation_.onlineText}, {callsValue_, evaluation_.callsText},
        {unitsValue_, evaluation_.unitsText},   {costValue_, evaluation_.costText},
        {sentValue_, evaluation_.sentText},     {receivedValue_, evaluation_.receivedText},
    };
    for (const auto& value : values) {
        value.value.setForegroundColor(IColor::red);
        value.value.setText(value.text);
    }

    // Attached only once the totals are in place, so handleCommand cannot act on results that are
    // still being computed.
    handleEventsFor(this);
    setFocus();
    showModally();
}

ResultDialog::~ResultDialog()
{
    CallList.removeAll();
    stopHandlingEventsFor(this);
}

bool ResultDialog::handleCommand(ICommandEvent& event)
{
    switch (event.commandId()) {
    case ID_OK:
    case ID_CANCEL:
        dismiss(event.commandId());
        return true;
    case ID_RESULT_DETAIL: {
        // The DetailWindow constructor returns only after the user has closed the window; the
        // pointer then deletes it at the end of this block, while the result dialog stays open.
        auto detail = std::make_unique<DetailWindow>(this);
        return true;
    }
    case ID_RESULT_SAVE:
        saveReport();
        return true;
    default:
        return false;
    }
}

void ResultDialog::saveReport()
{
    IFileDialog::Settings settings;
    settings.setSaveAsDialog().setFileName(proposedReportName());
    IFileDialog dialog(IWindow::desktopWindow(), this, settings);
    // A cancelled file dialog or an empty name ends the save silently, with nothing written.
    if (!dialog.pressedOK())
        return;
    const IString fileName = dialog.fileName(0);
    if (fileName.isEmpty())
        return;

    CostReport report;
    if (!report.write(fileName, evaluation_.onlineText, evaluation_.unitsText, evaluation_.costText)) {
        // Without this the user would take the report for saved.
        IMessageBox(this).show(reportNotWrittenText(fileName));
    }
}

IString proposedReportName()
{
    // Positions count from 1. "September" becomes "Septembe.cst"; "May" is shorter than eight
    // characters, and strip removes any blanks around it, giving "May.cst".
    return periodStart.monthName().subString(1, 8).strip() + ".cst";
}

IString reportNotWrittenText(const IString& fileName)
{
    return IString("Reportfile > ") + fileName + " < konnte nicht geschrieben werden !";
}
