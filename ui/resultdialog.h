#pragma once

#include "evaluation.h"
#include "gui.h"
#include "istring.h"

// The totals of one evaluation. The evaluation runs inside the constructor,
// while the dialog already stands on screen with empty values; then the
// dialog shows the totals and runs modally until "Ok" or Esc. "Detail" opens
// a DetailWindow on CallList, "Speichern" writes the text report. The
// destructor empties CallList, so the records live as long as the dialog.
class ResultDialog : public IFrameWindow, public ICommandHandler {
public:
    explicit ResultDialog(IWindow* owner);
    ~ResultDialog() override;

    // Asks for a file name and writes the report there; tells the user when
    // the file could not be written.
    void saveReport();

protected:
    bool handleCommand(ICommandEvent& event) override;

private:
    Evaluation evaluation_;
    IAccelerator accelerator_;
    IStaticText onlineValue_;
    IStaticText callsValue_;
    IStaticText unitsValue_;
    IStaticText costValue_;
    IStaticText sentValue_;
    IStaticText receivedValue_;
};

// The report name the Save-As dialog proposes: the English month name of
// periodStart, cut to eight characters, with ".cst".
IString proposedReportName();

// The message that names a report file that could not be written.
IString reportNotWrittenText(const IString& fileName);
