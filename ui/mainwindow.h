#pragma once

// The program's windows, on the window layer of platform/gui:
//
//   MainWindow     the one non-modal window: cost-log name and period. Its
//                  constructor reads KALVENTO.CFG, its destructor writes it.
//                  "Berechnen" copies what it shows into the settings
//                  (storeSettings) and opens the ResultDialog, which runs the
//                  evaluation before it shows the totals; "Setup" opens the
//                  SetupDialog, "About" the AboutDialog.
//   ResultDialog   totals of one evaluation; "Detail" opens the DetailWindow
//                  on CallList, "Speichern" writes the text report.
//   SetupDialog    edits NodeZoneList and logLayout, stored together on "Ok".
//   UnknownNodeDialog  the zone question that the evaluation asks through
//                  askZoneForNode.
//
// Every dialog runs modally inside its own constructor and is deleted by the
// command that created it; its push button in the main window stays disabled
// meanwhile.

#include <memory>

#include "gui.h"

class ResultDialog;
class SetupDialog;
class AboutDialog;

class MainWindow : public IFrameWindow, public ICommandHandler {
public:
    explicit MainWindow(const IResourceId& id);
    ~MainWindow() override;

    // Cost-log name and period from the controls into the settings.
    void storeSettings();

protected:
    bool handleCommand(ICommandEvent& event) override;

private:
    void compute();

    IAccelerator accelerator_;
    IPushButton computeButton_;
    IPushButton setupButton_;
    IPushButton aboutButton_;
    IEntryField costLogField_;
    INumericSpinButton startDayField_;
    INumericSpinButton startMonthField_;
    INumericSpinButton startYearField_;
    INumericSpinButton endDayField_;
    INumericSpinButton endMonthField_;
    INumericSpinButton endYearField_;
    std::unique_ptr<ResultDialog> resultDialog_;
    std::unique_ptr<SetupDialog> setupDialog_;
    std::unique_ptr<AboutDialog> aboutDialog_;
};
