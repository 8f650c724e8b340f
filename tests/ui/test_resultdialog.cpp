/*
 * Drives the result dialog through its modal windows and checks what it shows, saves and leaves
 * behind. Its input is shared global state: the fixture fills in the node list, the period, the
 * log name and the layout, and a test may change these before runDialog. The test queues one step
 * per expected window in a ModalScript. Building the ResultDialog then runs the whole modal
 * session, so the steps execute inside its constructor and put what they see into locals of the
 * test. Those locals are compared after runDialog returns, while checks that need a living window
 * or the call records sit inside the steps.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "callrows.h"
#include "kalvento.h"
#include "modalscript.h"
#include "report.h"
#include "resultdialog.h"
#include "sharedstate.h"
#include "state.h"
#include "temporaryfolder.h"
#include "windowinternals.h"
#include "testperiod.h"

namespace fs = std::filesystem;

namespace {

// Found from the path under which this source was compiled, not from the working directory, so the
// source tree has to be in place when the tests run.
const fs::path fixtures = fs::path(__FILE__).parent_path() / "fixtures";

// shownValues reads the controls in this order and valuesOf lists the expected texts in the same
// one. The comparison is by position, so a change to either order must be made in both.
const unsigned long valueIds[] = {ID_RESULT_ONLINE, ID_RESULT_CALLS, ID_RESULT_UNITS,
                                  ID_RESULT_COST,   ID_RESULT_SENT,  ID_RESULT_RECEIVED};

// The six values in the order of valueIds.
std::vector<std::string> valuesOf(const Totals& t)
{
    return {t.online, t.calls, t.units, t.cost, t.sent, t.received};
}

using Row = CallRow;

struct LayoutCase {
    // Becomes the test name once caseName has replaced the blanks, so keep it unique and made of
    // letters, digits and blanks.
    const char* name;
    const char* log;
    int layout;
    // Costs are units times 0.12 DM, also where the log states a cost: 48 Pfennig give 4 units, 30
    // give 2, and the total reads 6 units and 0.72 DM rather than the 0.78 DM logged.
    Totals totals;
    // Cells stand as in the detail list, where received comes before sent, the reverse of Totals:
    // two calls with 512 B in the last cell add up to the "1 KB" sent. The number of rows is also
    // the number of records that runDialog expects.
    std::vector<Row> rows;
};

// Hand-figured from the fixtures for March 2026: Wednesday the 4th and
// Thursday the 5th are working days, Saturday the 7th is not. Lines outside
// the month and lines without a cost count nothing.
const LayoutCase layoutCases[] = {
    {"event log", "event.log", eventLog,
     // 120 s in zone 0 at 10 h: 2 units; 300 s in zone 1 on a Saturday
     // night: 5. The second call has no "Stat Rcvd" line of its own.
     {"00:07:00", "2", "7", "0.84 DM", "    1 KB", "1.511 MB"},
     {{"2:2476/12", "04 Mar", "Ort/City Bereich", "10:03", "10:05", "00:02:00", "2 (0.24 DM)", "12 KB  ",
       "512  B"},
      {"2:2410/7", "07 Mar", "Region 50km", "21:05", "21:10", "00:05:00", "5 (0.60 DM)", "1.5 MB ", "512  B"}}},
    {"columns by tariff", "columns.log", columnsTariff,
     // 91 s in zone 0 at 10 h: 2 units; 121 s in zone 1 on a Saturday at
     // 23 h: 3.
     {"00:03:32", "2", "5", "0.60 DM", "1.431 MB", "    2 KB"},
     {{"2:2476/12", "05.03.26", "Ort/City Bereich", "10:30.15", "10:31.46", "   91", "2 (0.24 DM)", "    2 KB",
       " 1000  B"},
      {"2:2410/7", "07.03.26", "Region 50km", "23:30.00", "23:32.01", "  121", "3 (0.36 DM)", "    0  B",
       "1.430 MB"}}},
    {"columns by logged cost", "columns.log", columnsLoggedCost,
     // 48 and 30 Pfennig logged: 4 and 2 units.
     {"00:03:32", "2", "6", "0.72 DM", "1.431 MB", "    2 KB"},
     {{"2:2476/12", "05.03.26", "---", "10:30.15", "10:31.46", "   91", "4 (0.48 DM)", "    2 KB", " 1000  B"},
      {"2:2410/7", "07.03.26", "---", "23:30.00", "23:32.01", "  121", "2 (0.24 DM)", "    0  B", "1.430 MB"}}},
};

// googletest finds this through the namespace of the type and uses it in failure messages in place
// of a dump of the bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.log << ", layout " << c.layout << ")";
}

// Texts are compared exactly, padding included: the byte counts in the totals are eight characters
// wide.
const Totals zeroTotals = {"00:00:00", "0", "0", "0.00 DM", "    0  B", "    0  B"};

std::string readFile(const fs::path& path) { return contentOf(path); }

// Null for a window that is not one of the program's frames; callers test for that before they use
// the result.
IFrameWindow* frameOf(QWidget* window)
{
    FrameWidget* frame = frameWidgetOf(window);
    return frame != nullptr ? frame->frame() : nullptr;
}

std::vector<std::string> shownValues(QWidget* window)
{
    std::vector<std::string> values;
    IFrameWindow* dialog = frameOf(window);
    if (dialog == nullptr) {
        ADD_FAILURE() << "not a frame of the program";
        return values;
    }
    // The temporary IStaticText reaches the control that already exists under this id in the
    // dialog; it is there just to read the text.
    for (unsigned long id : valueIds)
        values.push_back(IStaticText(id, dialog).text().str());
    return values;
}

// Reads the rows of the detail window as its cells show them, then closes it.
ModalScript::Step readDetail(std::vector<Row>& rows)
{
    // The step runs later, inside runDialog, and writes through the reference, so rows must
    // outlive the script.
    return [&rows](QWidget* detail) {
        EXPECT_EQ(detail->windowTitle(), "Detail Modus");
        // Cleared first, so a placeholder row set by the test disappears even when the list is
        // empty. That tells "no calls" from "step did not run".
        rows.clear();
        if (auto* view = detail->findChild<QTableView*>()) {
            const QAbstractItemModel* model = view->model();
            // A failed ASSERT returns from this lambda before close() and leaves the window open;
            // the fixture's watchdog then ends the wait.
            ASSERT_EQ(model->columnCount(), 9);
            for (int r = 0; r < model->rowCount(); ++r) {
                const auto cell = [&](int c) { return model->data(model->index(r, c)).toString().toStdString(); };
                rows.push_back({cell(0), cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8)});
            }
        } else {
            ADD_FAILURE() << "the detail window has no list";
        }
        detail->close();
    };
}

// Answers the Save-As dialog with path, or cancels it when path is empty;
// keeps the name that it proposed.
ModalScript::Step answerSaveAs(const fs::path& path, QString& proposed)
{
    // path is copied because callers pass temporaries such as dir_ / "report.cst"; proposed is a
    // reference and must live until the script has run.
    return [path, &proposed](QWidget* window) {
        auto* fileDialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(fileDialog, nullptr) << "not a file dialog";
        EXPECT_EQ(fileDialog->acceptMode(), QFileDialog::AcceptSave);
        // Modal over the result dialog.
        ASSERT_NE(fileDialog->parentWidget(), nullptr);
        EXPECT_EQ(fileDialog->parentWidget()->windowTitle(), "Telefon Kosten");
        // "fileNameEdit" is the object name inside Qt's own widget dialog. A native platform
        // dialog has no such child.
        auto* nameField = fileDialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameField, nullptr);
        // Must be read before setText below replaces the proposal.
        proposed = nameField->text();
        if (path.empty()) {
            fileDialog->reject();
            return;
        }
        nameField->setText(QString::fromStdString(path.string()));
        // Return accepts the dialog. If the file exists, Qt first asks whether to replace it, and
        // the script needs a further step for that question.
        QTest::keyClick(nameField, Qt::Key_Return);
    };
}

class ResultDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The dialog takes its input from globals, so leftovers of an earlier test would change
        // the figures; TearDown clears them again for the next one.
        resetSharedState();
        // The part before " - " is the node that the first cell shows, the part after it the zone
        // in the third cell. With logged costs the zone cell reads "---" instead.
        NodeZoneList.addAsLast("2:2476/12 - Ort/City Bereich");
        NodeZoneList.addAsLast("2:2410/7 - Region 50km");
        // The period is held in two forms that must agree. setPeriod takes day before month, Date
        // takes month before day.
        setPeriod(1, 3, 2026, 31, 3, 2026);
        periodStart = Date(3, 1, 2026);
        periodEnd = Date(3, 31, 2026);
        useLog("event.log", eventLog);
        // A script that went wrong leaves windows open; fail instead of
        // hanging.
        watchdog_.setInterval(500);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            // 20 ticks of 500 ms make the 10 s. The count is not reset, so each later tick closes
            // one more modal window until a nested stack is gone and the constructor can return.
            if (++watchdogTicks_ < 20)
                return;
            if (QWidget* window = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "\"" << window->windowTitle().toStdString() << "\" still open after 10 s";
                window->close();
            }
        });
        watchdog_.start();
    }

    void TearDown() override
    {
        watchdog_.stop();
        resetSharedState();
    }

    void useLog(const char* name, int layout)
    {
        // Nothing is opened here. The log is read when the dialog is built, so a test may override
        // the choice made in SetUp, even with a name that does not exist.
        costLogName = (fixtures / name).string();
        logLayout = layout;
    }

    // Runs a result dialog while script answers its windows. The records
    // live exactly as long as the dialog.
    void runDialog(ModalScript& script, std::size_t calls = 2)
    {
        // Returns after the dialog has been closed, so every step has to be queued before this
        // line. The default of 2 calls fits both fixture logs in March 2026.
        auto dialog = std::make_unique<ResultDialog>(&owner);
        EXPECT_TRUE(script.done());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(CallList.numberOfElements(), calls);
        // Destroyed by hand so that the record list can be checked on both sides of the dialog's
        // end.
        dialog.reset();
        EXPECT_TRUE(CallList.isEmpty());
    }

    IFrameWindow owner{ID_DETAIL};
    TemporaryFolder folder_{"kalvento-result"};
    // Refers into folder_, which therefore has to be declared before it.
    const fs::path& dir_ = folder_.path();
    QTimer watchdog_;
    int watchdogTicks_ = 0;
};

class ResultDialogLayouts : public ResultDialogTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(ResultDialogLayouts, ShowsTheSixTotalsInRedAndTheCallsInDetail)
{
    const LayoutCase& c = GetParam();
    useLog(c.log, c.layout);
    std::vector<Row> rows;
    ModalScript script;
    script
        .then([&](QWidget* window) {
            EXPECT_EQ(shownValues(window), valuesOf(c.totals));
            for (unsigned long id : valueIds)
                EXPECT_EQ(IStaticText(id, frameOf(window)).foregroundColor(), IColor(255, 0, 0)) << id;
            clickControl(window, ID_RESULT_DETAIL);
        })
        .then(readDetail(rows))
        .then(clickStep(ID_OK));
    runDialog(script, c.rows.size());
    EXPECT_EQ(rows, c.rows);
    // One title per step: the third entry shows that the result dialog is in front again once the
    // detail window has closed.
    EXPECT_EQ(script.titles(), (std::vector<QString>{"Telefon Kosten", "Detail Modus", "Telefon Kosten"}));
}

// A case's name as a test name: blanks are not allowed there.
const auto caseName = [](const auto& info) {
    // Generic over the case type, so it serves the layouts and the endings alike: "Esc on a
    // button" becomes "Esc_on_a_button".
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
};

INSTANTIATE_TEST_SUITE_P(EachLayout, ResultDialogLayouts, testing::ValuesIn(layoutCases), caseName);

TEST_F(ResultDialogTest, DetailOpensANewWindowEachTimeWithTheSameRows)
{
    std::vector<Row> once;
    std::vector<Row> twice;
    // QPointer turns null when the widget is destroyed, so the later check does not touch a
    // dangling pointer.
    QPointer<QWidget> first;
    const auto keepFirst = [&](QWidget* detail) {
        first = detail;
        // Builds the reading step and runs it at once, after the window has been noted, because
        // the step closes it.
        readDetail(once)(detail);
    };
    ModalScript script;
    script.then(clickStep(ID_RESULT_DETAIL))
        .then(keepFirst)
        .then([&](QWidget* window) {
            // The first window is gone before the second is built.
            EXPECT_TRUE(first.isNull());
            clickControl(window, ID_RESULT_DETAIL);
        })
        .then(readDetail(twice))
        .then([&](QWidget* window) {
            EXPECT_EQ(shownValues(window), valuesOf(layoutCases[0].totals));
            clickControl(window, ID_OK);
        });
    runDialog(script);
    EXPECT_EQ(once, layoutCases[0].rows);
    EXPECT_EQ(twice, once);
}

TEST_F(ResultDialogTest, SpeichernWritesTheReportOfTheEvaluation)
{
    const fs::path first = dir_ / "first.cst";
    const fs::path second = dir_ / "second.cst";
    const fs::path expected = dir_ / "expected.cst";
    QString proposed[2];
    ModalScript script;
    script.then(clickStep(ID_RESULT_SAVE))
        .then(answerSaveAs(first, proposed[0]))
        // A second save in the same run writes the same report.
        .then(clickStep(ID_RESULT_SAVE))
        .then(answerSaveAs(second, proposed[1]))
        .then([&](QWidget* window) {
            // What the report writer makes of the same calls and totals.
            const Totals& t = layoutCases[0].totals;
            // The calls are not passed in but come from the shared records, which are emptied with
            // the dialog. This has to run within the script, before the click on Ok.
            EXPECT_TRUE(CostReport().write(expected.string(), t.online, t.units, t.cost));
            clickControl(window, ID_OK);
        });
    runDialog(script);
    EXPECT_EQ(proposed[0], "March.cst");
    EXPECT_EQ(proposed[1], "March.cst");
    const std::string report = readFile(expected);
    // rfind from position 0 is a prefix test. The literal texts here and below pin the format
    // itself; the comparisons with expected alone would accept any change in the writer.
    ASSERT_EQ(report.rfind("Costfile auswertung mit :Kalvento 3.00\r\n", 0), 0u);
    EXPECT_NE(report.find("|2:2410/7     |07 Mar|21:05|21:10|00:05:00|     5 (0.60 DM)|  1.5 MB|  512  B|"),
              std::string::npos);
    EXPECT_NE(report.find("|00:07:00|     7 (0.84 DM)|1.511 MB|    1 KB|"), std::string::npos);
    EXPECT_EQ(readFile(first), report);
    EXPECT_EQ(readFile(second), report);
}

TEST_F(ResultDialogTest, CancelInTheFileDialogWritesNothing)
{
    QString proposed[2];
    ModalScript script;
    script.then(clickStep(ID_RESULT_SAVE))
        .then(answerSaveAs({}, proposed[0]))
        .then(clickStep(ID_RESULT_SAVE))
        .then(answerSaveAs({}, proposed[1]))
        .then(clickStep(ID_OK));
    runDialog(script);
    EXPECT_EQ(proposed[0], "March.cst");
    EXPECT_EQ(proposed[1], "March.cst");
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_EQ(script.titles().back(), "Telefon Kosten");
}

TEST_F(ResultDialogTest, AReportThatCannotBeWrittenIsNamedInAMessage)
{
    // The folder "missing" does not exist, so the file cannot be created; the save must not create
    // the folder either, as checked at the end.
    const fs::path target = dir_ / "missing" / "report.cst";
    QString proposed[2];
    SeenBox seen;
    ModalScript script;
    script.then(clickStep(ID_RESULT_SAVE))
        .then(answerSaveAs(target, proposed[0]))
        .then(inspectBox(seen, QMessageBox::Ok, [&] { EXPECT_NE(frameOf(seen.parent), nullptr); }))
        // The dialog stays open, and a save elsewhere still works.
        .then(clickStep(ID_RESULT_SAVE))
        .then(answerSaveAs(dir_ / "report.cst", proposed[1]))
        .then(clickStep(ID_OK));
    runDialog(script);
    EXPECT_EQ(seen.text, QString::fromStdString("Reportfile > " + target.string() + " < konnte nicht geschrieben werden !"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    // The message bears the result dialog's title.
    ASSERT_EQ(script.titles().size(), 6u);
    EXPECT_NE(script.titles()[1], "Telefon Kosten") << "the Save-As dialog comes between";
    EXPECT_EQ(script.titles(), (std::vector<QString>{"Telefon Kosten", script.titles()[1], "Telefon Kosten",
                                                     "Telefon Kosten", script.titles()[1], "Telefon Kosten"}));
    EXPECT_FALSE(fs::exists(target.parent_path()));
    EXPECT_TRUE(fs::exists(dir_ / "report.cst"));
}

// A report nobody may write is left as it was, root or not, and the user is told.
TEST_F(ResultDialogTest, AReportThatCannotBeReplacedStaysAndIsNamedInAMessage)
{
    const fs::path target = dir_ / "March.cst";
    // The temporary stream is closed at the end of this statement, so the content is on file
    // before write permission is taken away.
    std::ofstream(target, std::ios::binary) << "old report\r\n";
    fs::permissions(target, fs::perms(0444));
    QString proposed;
    SeenBox question;
    SeenBox message;
    ModalScript script;
    script.then(clickStep(ID_RESULT_SAVE))
        .then(answerSaveAs(target, proposed))
        // The file dialog's own question whether to replace the file.
        .then(inspectBox(question, QMessageBox::Yes))
        .then(inspectBox(message, QMessageBox::Ok))
        .then(clickStep(ID_OK));
    runDialog(script);
    EXPECT_EQ(message.text, QString::fromStdString("Reportfile > " + target.string() + " < konnte nicht geschrieben werden !"));
    EXPECT_EQ(readFile(target), "old report\r\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0444));
    // Exactly one entry: the failed save leaves no additional file next to the old report.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ResultDialogTest, ACostLogThatCannotBeOpenedIsToldThenTotalsAreZero)
{
    useLog("no such cost.log", eventLog);
    const std::string missing = costLogName.str();
    // A placeholder that readDetail clears, so the empty result at the end proves that the detail
    // window was read.
    std::vector<Row> rows{Row{"not read", "", "", "", "", "", "", "", ""}};
    SeenBox seen;
    ModalScript script;
    script
        .then(inspectBox(seen, QMessageBox::Ok, [&] {
            // The dialog already stands behind the message, with empty values.
            QWidget* dialog = seen.parent;
            ASSERT_NE(frameOf(dialog), nullptr);
            EXPECT_TRUE(dialog->isVisible());
            // Six empty strings, not zeros: the message comes up after the dialog is shown but
            // before the totals are filled in.
            EXPECT_EQ(shownValues(dialog), std::vector<std::string>(6));
        }))
        .then([&](QWidget* window) {
            EXPECT_EQ(shownValues(window), valuesOf(zeroTotals));
            clickControl(window, ID_RESULT_DETAIL);
        })
        .then(readDetail(rows))
        .then(clickStep(ID_OK));
    runDialog(script, 0);
    EXPECT_EQ(seen.text,
              QString::fromUtf8("Costfile > " + missing + " < wurde nicht gefunden oder Zugriff darauf möglich !"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    // The first title belongs to the message box, which bears the same title as the dialog behind
    // it.
    EXPECT_EQ(script.titles(), (std::vector<QString>{"Telefon Kosten", "Telefon Kosten", "Detail Modus",
                                                     "Telefon Kosten"}));
    EXPECT_TRUE(rows.empty());
}

TEST_F(ResultDialogTest, APeriodWithoutCallsShowsZeroTotalsAndSavesHeaderAndTotalsOnly)
{
    // Both forms of the period move to June, a month in which the log has no calls to count.
    startMonth = endMonth = 6;
    periodStart = Date(6, 1, 2026);
    periodEnd = Date(6, 30, 2026);
    const fs::path report = dir_ / "june.cst";
    std::vector<Row> rows{Row{"not read", "", "", "", "", "", "", "", ""}};
    QString proposed;
    ModalScript script;
    script
        .then([&](QWidget* window) {
            EXPECT_EQ(shownValues(window), valuesOf(zeroTotals));
            clickControl(window, ID_RESULT_DETAIL);
        })
        .then(readDetail(rows))
        .then(clickStep(ID_RESULT_SAVE))
        .then(answerSaveAs(report, proposed))
        .then(clickStep(ID_OK));
    runDialog(script, 0);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(proposed, "June.cst");
    const std::string text = readFile(report);
    std::size_t lines = 0;
    // Counts line ends; the step of 2 skips the "\r\n" just found. Without calls, header and
    // totals make nine lines.
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 9u);
    EXPECT_NE(text.find("|00:00:00|     0 (0.00 DM)|    0  B|    0  B|"), std::string::npos);
}

// Esc ends the dialog exactly as "Ok" does; a window left open after its step
// fails the script.
struct Ending {
    const char* name;
    ModalScript::Step end;
};

void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

// The last case sends the key to the Detail button, so Esc must also work when a child control
// receives it first.
const Ending endings[] = {
    {"Ok", clickStep(ID_OK)},
    {"Esc", keyStep(Qt::Key_Escape)},
    {"Esc on a button", [](QWidget* window) { QTest::keyClick(controlById(window, ID_RESULT_DETAIL), Qt::Key_Escape); }},
};

class ResultDialogEndings : public ResultDialogTest, public testing::WithParamInterface<Ending> {};

TEST_P(ResultDialogEndings, EndTheRunAndTheRecordsGoWithTheDialog)
{
    ModalScript script;
    script.then(GetParam().end);
    // The checks are those in runDialog: script finished, window hidden, two records present, then
    // none after destruction.
    runDialog(script);
}

INSTANTIATE_TEST_SUITE_P(Endings, ResultDialogEndings, testing::ValuesIn(endings), caseName);

TEST(ProposedReportName, IsTheStartMonthCutToEightCharacters)
{
    // "September" has nine letters and loses its last; "February" and "December" have exactly
    // eight and stay whole.
    const struct {
        Date start;
        const char* name;
    } cases[] = {
        {Date(1, 1, 2026), "January.cst"},  {Date(2, 28, 1997), "February.cst"},
        {Date(5, 1, 2026), "May.cst"},      {Date(9, 1, 1997), "Septembe.cst"},
        {Date(12, 1, 1997), "December.cst"},
    };
    // This test does not use the fixture, so it restores the globals itself. The loop uses EXPECT,
    // which lets a failed case go on to the restoring lines.
    const Date savedStart = periodStart;
    const Date savedEnd = periodEnd;
    for (const auto& c : cases) {
        periodStart = c.start;
        // Only the start counts, even for a period that reaches into January.
        periodEnd = Date(1, 31, 1998);
        EXPECT_EQ(proposedReportName(), c.name);
    }
    periodStart = savedStart;
    periodEnd = savedEnd;
}

}  // namespace
