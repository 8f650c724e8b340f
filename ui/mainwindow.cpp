#include "mainwindow.h"

#include <algorithm>

#include "aboutdialog.h"
#include "configfile.h"
#include "kalvento.h"
#include "resultdialog.h"
#include "setupdialog.h"
#include "state.h"
#include "tariff.h"

namespace {

// The message when KALVENTO.CFG could not be replaced at exit.
const char* const configNotWrittenText =
    "Die Konfigurationsdatei KALVENTO.CFG konnte nicht geschrieben werden ! "
    "Die Einstellungen und Node-Einträge dieses Laufs sind nicht gespeichert.";

// The message when KALVENTO.CFG is left as it was at exit, as the start
// did not read it whole, and why.
IString configKeptText(ConfigurationRead read)
{
    const char* why = "";
    switch (read) {
    case ConfigurationRead::whole:
        break;
    case ConfigurationRead::notOpened:
        why = "sie beim Start nicht geöffnet werden konnte";
        break;
    case ConfigurationRead::readFailed:
        why = "beim Lesen ein Fehler auftrat und sie nicht ganz gelesen wurde";
        break;
    case ConfigurationRead::endedAtCtrlZ:
        why = "vor ihrem Ende ein Strg-Z (Dateiende-Zeichen) steht und alles dahinter nicht gelesen wurde";
        break;
    case ConfigurationRead::lineTooLong:
        why = "eine Zeile länger als 1 MiB ist und nur zum Teil gelesen wurde";
        break;
    case ConfigurationRead::noLayoutNumber:
        why = "in Zeile 2 keine Zahl für das Format des Costfiles steht und die Zeilen danach nicht gelesen "
              "wurden";
        break;
    }
    return IString("Die Konfigurationsdatei KALVENTO.CFG bleibt unverändert, da ") + why +
           " ! Die Einstellungen und Node-Einträge dieses Laufs sind nicht gespeichert.";
}

}  // namespace

MainWindow::MainWindow(const IResourceId& id)
    : IFrameWindow(id, nullptr, nullptr),
      accelerator_(ID_MAINWINDOW, this),
      computeButton_(ID_MAIN_CALCULATE, this),
      setupButton_(ID_MAIN_SETUP, this),
      aboutButton_(ID_MAIN_ABOUT, this),
      costLogField_(ID_MAIN_COSTFILE, this),
      startDayField_(ID_MAIN_STARTDAY, this),
      startMonthField_(ID_MAIN_STARTMONTH, this),
      startYearField_(ID_MAIN_STARTYEAR, this),
      endDayField_(ID_MAIN_ENDDAY, this),
      endMonthField_(ID_MAIN_ENDMONTH, this),
      endYearField_(ID_MAIN_ENDYEAR, this)
{
    // This has to precede the field setup, which shows costLogName as it stands after the
    // configuration has been read.
    readConfiguration();
    const Date today = Date::today();

    // The field takes 78 characters, but a longer name from the file or
    // from "-c" is shown whole: cut, it would be evaluated and written back
    // as a name that was never given.
    costLogField_.setLimit(std::max<unsigned long>(78, costLogName.length()));
    costLogField_.setAlignment(IEntryField::left);
    costLogField_.setText(costLogName);

    // The period starts on the first of the current month and ends today,
    // whatever the last run used.
    struct Preset {
        INumericSpinButton& field;
        long lowest;
        long highest;
        unsigned long limit;
        long value;
    };
    // On 17 March 2024, for example, the fields show 1, 3, 2024 and 17, 3, 2024. The limit counts
    // digits: two for day and month, four for the year.
    const Preset presets[] = {
        {startDayField_, 1, 31, 2, 1},
        {startMonthField_, 1, 12, 2, today.monthOfYear()},
        {startYearField_, 1990, 2099, 4, today.year()},
        {endDayField_, 1, 31, 2, today.dayOfMonth()},
        {endMonthField_, 1, 12, 2, today.monthOfYear()},
        {endYearField_, 1990, 2099, 4, today.year()},
    };
    for (const Preset& preset : presets) {
        // The range is set before the value, so that the preset is applied to the final bounds.
        preset.field.setRange(IRange(preset.lowest, preset.highest));
        preset.field.setLimit(preset.limit);
        preset.field.setValue(preset.value);
        preset.field.enableTabStop();
    }

    handleEventsFor(this);
}

MainWindow::~MainWindow()
{
    // The engine replaces the file only once the new one is complete, so a
    // failed write leaves the old file whole; the user must still learn that
    // this run's changes are lost. A file that the start did not read whole
    // is not written at all, and the user learns why.
    const ConfigurationRead read = lastConfigurationRead();
    if (!writeConfiguration()) {
        const IString text = read == ConfigurationRead::whole ? IString(configNotWrittenText) : configKeptText(read);
        IMessageBox(this).show(text);
    }
}

bool MainWindow::handleCommand(ICommandEvent& event)
{
    switch (event.commandId()) {
    case ID_MAIN_CALCULATE:
        compute();
        break;
    case ID_MAIN_SETUP:
        setupButton_.disable();
        // The constructor runs the dialog modally, so make_unique returns only after the user has
        // closed it. The member is therefore still null while the dialog is open, and reset
        // destroys a dialog that has already ended. The About and calculate commands follow the
        // same order.
        setupDialog_ = std::make_unique<SetupDialog>(this);
        setupButton_.enable();
        setupDialog_.reset();
        break;
    case ID_MAIN_ABOUT:
        aboutButton_.disable();
        aboutDialog_ = std::make_unique<AboutDialog>(this);
        aboutButton_.enable();
        aboutDialog_.reset();
        break;
    default:
        // Esc (its accelerator sends an id that no control has) and every
        // other command: nothing, and the window stays open.
        break;
    }
    return true;
}

void MainWindow::compute()
{
    const int day[2] = {static_cast<int>(startDayField_.value()), static_cast<int>(endDayField_.value())};
    const int month[2] = {static_cast<int>(startMonthField_.value()), static_cast<int>(endMonthField_.value())};
    const int year[2] = {static_cast<int>(startYearField_.value()), static_cast<int>(endYearField_.value())};
    if (!Date::isValid(month[0], day[0], year[0]) || !Date::isValid(month[1], day[1], year[1])) {
        IMessageBox(this).show("Das eingegebene Datum für den Berechnungs zeitraum ist ungültig !");
        return;
    }
    computeButton_.disable();
    storeSettings();
    resultDialog_ = std::make_unique<ResultDialog>(this);
    computeButton_.enable();
    resultDialog_.reset();
}

// Does not check the dates itself; compute calls it only after both have passed isValid.
void MainWindow::storeSettings()
{
    costLogName = costLogField_.text();
    startDay = static_cast<int>(startDayField_.value());
    startMonth = static_cast<int>(startMonthField_.value());
    startYear = static_cast<int>(startYearField_.value());
    endDay = static_cast<int>(endDayField_.value());
    endMonth = static_cast<int>(endMonthField_.value());
    endYear = static_cast<int>(endYearField_.value());
    // The dates are built from a year and a day number within it: 1 February becomes day 32.
    const Date start(startYear, dayOfYear(startDay, startMonth, startYear));
    const Date end(endYear, dayOfYear(endDay, endMonth, endYear));
    periodStart = start;
    periodEnd = end;
}
