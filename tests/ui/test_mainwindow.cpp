// The program end to end, in a temporary working folder: the configuration
// file read at start and written at exit, the command line, "Berechnen" with
// its date test, the result, setup and about dialogs opened from the main
// window, the zone question during an evaluation, and the exception boxes.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "iexception.h"
#include "kalvento.h"
#include "mainwindow.h"
#include "modalscript.h"
#include "program.h"
#include "programicon.h"
#include "qtwarnings.h"
#include "screen.h"
#include "sharedstate.h"
#include "state.h"
#include "temporaryfolder.h"
#include "textfile.h"
#include "thrower.h"
#include "windowinternals.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) { return contentOf(path); }

void writeFile(const fs::path& path, const std::string& content)
{
    // Binary mode keeps "\r\n" as given; text mode on Windows would turn it into "\r\r\n". The
    // temporary stream is flushed and closed at the end of the statement, so the file is complete
    // when the function returns.
    std::ofstream(path, std::ios::binary) << content;
}

// The text line of an entry field or of a spin button.
QLineEdit* lineOf(QWidget* frame, unsigned long id)
{
    QWidget* control = controlById(frame, id);
    if (control == nullptr)
        return nullptr;
    // An entry field is a QLineEdit itself, while a spin button holds one among its children, so
    // the control is tried first and its descendants after it.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line;
    auto* line = control->findChild<QLineEdit*>();
    if (line == nullptr)
        ADD_FAILURE() << "control " << id << " has no text line";
    return line;
}

QString textOf(QWidget* frame, unsigned long id)
{
    QLineEdit* line = lineOf(frame, id);
    // The marker keeps a missing field apart from an empty one, which gives "", and makes the
    // comparison fail without a null access.
    return line != nullptr ? line->text() : QString("<none>");
}

// Replaces a field's text by typing, as the user would; an empty text
// empties the field.
void typeInto(QWidget* frame, unsigned long id, const QString& text)
{
    QLineEdit* line = lineOf(frame, id);
    // Leaves this helper only; the calling test goes on after a failure here.
    ASSERT_NE(line, nullptr);
    line->setFocus();
    // Selects and erases the old text explicitly, because keyClicks with an empty text types
    // nothing and would leave the old one standing.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
    // A field that cuts or refuses characters is noticed here, so a text longer than the field's
    // limit cannot be typed through this helper.
    ASSERT_EQ(line->text(), text);
}

// Day, month and year of the start, then of the end; the period lists in the tests use the same
// order.
const unsigned long periodFields[6] = {ID_MAIN_STARTDAY, ID_MAIN_STARTMONTH, ID_MAIN_STARTYEAR,
                                       ID_MAIN_ENDDAY,   ID_MAIN_ENDMONTH,   ID_MAIN_ENDYEAR};

// Needs at least six texts, since texts[i] is not checked against the size.
void typePeriod(QWidget* frame, const std::vector<QString>& texts)
{
    for (std::size_t i = 0; i < 6; ++i)
        typeInto(frame, periodFields[i], texts[i]);
}

std::vector<QString> periodTexts(QWidget* frame)
{
    std::vector<QString> texts;
    for (unsigned long id : periodFields)
        texts.push_back(textOf(frame, id));
    return texts;
}

bool isEnabled(QWidget* frame, unsigned long id)
{
    // A control that is missing counts as not enabled.
    QWidget* control = controlById(frame, id);
    return control != nullptr && control->isEnabled();
}

QImage programIcon()
{
    // QImage objects of different formats compare as unequal, so the icon is brought to one fixed
    // format before windowIconOf results are compared with it.
    return QImage(programIconXpm).convertToFormat(QImage::Format_ARGB32);
}

// Clicks the only button of a message box; fails when the window is none.
ModalScript::Step acknowledge(QString* text, QString* title = nullptr)
{
    // Shared, because the step runs after this function has returned: a local SeenBox would be
    // gone by then, and copies of the lambda must look at the same one.
    auto seen = std::make_shared<SeenBox>();
    // The pointers text and title are kept as they are, so the caller's strings must outlive the
    // step.
    return [seen, text, title, inspect = inspectBox(*seen, QMessageBox::Ok)](QWidget* window) {
        // Must come first: it fills *seen, from which the lines below copy.
        inspect(window);
        *text = seen->text;
        if (title != nullptr)
            *title = seen->title;
        EXPECT_EQ(seen->icon, QMessageBox::Information);
    };
}

// Closes the result dialog with its "Ok" once checks have looked at it.
ModalScript::Step onResult(std::function<void(QWidget*)> checks)
{
    return [checks](QWidget* window) {
        // Another window is closed at once and the checks are skipped, so the run can go on and
        // the failure names the title that came instead.
        if (window->windowTitle() != "Telefon Kosten") {
            ADD_FAILURE() << "expected the result dialog, got \"" << window->windowTitle().toStdString() << "\"";
            window->close();
            return;
        }
        checks(window);
        // The checks run before this click because closing the dialog empties CallList.
        clickControl(window, ID_OK);
    };
}

// The lines end in CR LF as in the file, so tests can append them to the name and layout lines.
// The nodes stand in descending order, which lets a test see whether something has sorted them.
const char* const twoNodeTable = "2:2476/12 - Ort/City Bereich\r\n2:2410/7 - Region 50km\r\n";

// Calls around the end of February; 2:2499/77 is in no table.
const char* const februaryLog =
    "28 Feb 10:00 BINK Stat Sent total: (12K)\n"
    "28 Feb 10:00 BINK Stat Rcvd total: (512)\n"
    "28 Feb 10:05 BINK 120 sec to System: 2:2476/12\n"
    "29 Feb 11:00 BINK 60 sec to System: 2:2410/7\n"
    "01 Mar 12:00 BINK 90 sec to System: 2:2476/12\n";
// The unknown node comes first and last, so a test can tell whether the zone chosen for its first
// call also serves its second.
const char* const unknownNodeLog =
    "03 Mar 10:00 BINK 60 sec to System: 2:2499/77\n"
    "04 Mar 10:00 BINK 60 sec to System: 2:2476/12\n"
    "05 Mar 10:00 BINK 60 sec to System: 2:2499/77\n";

// Closes a modal window that no step took care of, such as a dialog that
// should never have opened, so that a wrong program fails instead of hanging.
class StrayWindowGuard {
public:
    StrayWindowGuard()
    {
        // The event loop of a modal dialog delivers timer events as well, so the guard keeps
        // ticking while the test body is blocked inside that dialog.
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }

private:
    void tick()
    {
        QWidget* active = QApplication::activeModalWidget();
        // Any change of the active modal window, also to none, restarts the clock. A dialog open
        // for 1.5 s that gives way to another therefore does not count towards the 2 s of the next
        // one.
        if (active != watched_) {
            watched_ = active;
            since_.start();
            return;
        }
        // The QPointer becomes null when its window is deleted, so a window already gone is
        // neither named nor closed.
        if (watched_ && since_.elapsed() > 2000) {
            ADD_FAILURE() << "the window \"" << watched_->windowTitle().toStdString() << "\" was left open";
            watched_->close();
            // If close() does not take the window away, the next failure comes after another 2 s
            // and not at the next tick.
            since_.start();
        }
    }

    QTimer timer_;
    // A QPointer and not a plain pointer, since the watched window can be deleted between two
    // ticks.
    QPointer<QWidget> watched_;
    QElapsedTimer since_;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guard_ = std::make_unique<StrayWindowGuard>();
        // Relative names such as KALVENTO.CFG refer to the temporary folder from here on.
        folder_.enter();
        resetSharedState();
    }

    void TearDown() override
    {
        // The globals outlive the test, so they are reset after it as well as before it.
        resetSharedState();
        guard_.reset();
    }

    // The name is relative, so both helpers work on the right file only after folder_.enter().
    static std::string config() { return readFile("KALVENTO.CFG"); }
    static void writeConfig(const std::string& content) { writeFile("KALVENTO.CFG", content); }

    TemporaryFolder folder_{"kalvento-main"};
    std::unique_ptr<StrayWindowGuard> guard_;
};

TEST_F(MainWindowTest, AStartWithoutConfigurationShowsTheDefaultNameAndThePeriodUpToToday)
{
    const Date today = Date::today();
    {
        MainWindow window(ID_MAINWINDOW);
        QWidget* frame = widgetOf(window);
        EXPECT_EQ(frame->windowTitle(), "Kalvento");
        EXPECT_EQ(textOf(frame, ID_MAIN_COSTFILE), "D:\\BINKLEY\\LOG\\COST.LOG");
        // The period runs from the first of the current month to today: on 17 March 1996 the six
        // fields would read 1, 3, 1996, 17, 3, 1996.
        EXPECT_EQ(periodTexts(frame),
                  (std::vector<QString>{"1", QString::number(today.monthOfYear()), QString::number(today.year()),
                                        QString::number(today.dayOfMonth()), QString::number(today.monthOfYear()),
                                        QString::number(today.year())}));
        EXPECT_TRUE(CallList.isEmpty());
    }
    // The window was destroyed at the end of the block, and its destructor writes the file: the
    // default name, layout 0 and no node lines.
    EXPECT_EQ(config(), "D:\\BINKLEY\\LOG\\COST.LOG\r\n0\r\n");
}

TEST_F(MainWindowTest, AStartWithConfigurationShowsItsNameAndWritesTheSameFileBack)
{
    const std::string file = std::string("cost.log\r\n2\r\n") + twoNodeTable;
    writeConfig(file);
    {
        MainWindow window(ID_MAINWINDOW);
        EXPECT_EQ(textOf(widgetOf(window), ID_MAIN_COSTFILE), "cost.log");
        EXPECT_EQ(logLayout, 2);
        EXPECT_EQ(NodeZoneList.numberOfElements(), 2u);
        // The period never comes from the settings.
        EXPECT_EQ(textOf(widgetOf(window), ID_MAIN_STARTDAY), "1");
    }
    // Byte for byte the same, so the order of the node lines and their line ends are kept too.
    EXPECT_EQ(config(), file);
}

TEST_F(MainWindowTest, TheLastDashCArgumentReplacesTheConfiguredNameAndStaysInTheFile)
{
    struct Case {
        std::vector<std::string> arguments;
        bool withConfig;
        std::string shown;
    };
    // The name is whatever follows "-c" directly, so a bare "-c" gives an empty name and not the
    // configured one. "x-c", "-C" and "--c" are passed over: the prefix must stand at the start of
    // the argument and in lower case.
    const Case cases[] = {
        {{"-cother.log"}, true, "other.log"},
        {{"-cfirst.log", "-csecond.log"}, true, "second.log"},
        {{"-cfirst.log", "ignored", "-c/var/log/binkley/cost.log"}, true, "/var/log/binkley/cost.log"},
        {{"-c"}, true, ""},
        {{"x-cother.log"}, true, "configured.log"},
        {{"-Cother.log"}, true, "configured.log"},
        {{"--cother.log"}, true, "configured.log"},
        {{}, true, "configured.log"},
        {{"-cother.log"}, false, "other.log"},  // not the default name
    };
    for (const Case& c : cases) {
        std::string trace = c.withConfig ? "with file:" : "without file:";
        for (const std::string& argument : c.arguments)
            trace += " " + argument;
        SCOPED_TRACE(trace);
        // The window of the previous case has written this file, so it must go before a case that
        // starts without one.
        fs::remove("KALVENTO.CFG");
        if (c.withConfig)
            writeConfig("configured.log\r\n1\r\n2:2476/12 - Ort/City Bereich\r\n");
        // SetUp runs once for the whole table, so the globals that a case changes are put back
        // here.
        costLogOverride = IString();
        costLogOverridden = 0;
        NodeZoneList.removeAll();
        logLayout = 0;

        // The first element stands for the program name. The pointers collected below point into
        // these strings, so storage must not grow after that: a reallocation would leave them
        // dangling.
        std::vector<std::string> storage = {"kalvento"};
        storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : storage)
            argv.push_back(argument.data());
        // By C convention argv ends with a null pointer that argc does not count, hence
        // storage.size() in the call below.
        argv.push_back(nullptr);
        // Must precede the window, which takes the override when it is built.
        scanCommandLine(static_cast<int>(storage.size()), argv.data());
        {
            MainWindow window(ID_MAINWINDOW);
            EXPECT_EQ(textOf(widgetOf(window), ID_MAIN_COSTFILE).toStdString(), c.shown);
        }
        // Layout and node lines stay as configured while the name changes: "-cother.log" with a
        // file gives "other.log", "1" and the one node line. Without a file the layout is 0 and no
        // node follows.
        const std::string rest = c.withConfig ? "1\r\n2:2476/12 - Ort/City Bereich\r\n" : "0\r\n";
        EXPECT_EQ(config(), c.shown + "\r\n" + rest);
    }
}

// Waits for the main window of a running program, notes its cost-log name
// and closes it as its title bar's close button does.
class MainWindowCloser {
public:
    // Built before runProgram, which blocks; the ticks come once an event loop is running.
    MainWindowCloser()
    {
        clock_.start();
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
        poll_.start();
    }
    bool closed() const { return closed_; }
    const QString& shownName() const { return shown_; }

private:
    void tick()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // A message box of the program can have the title "Kalvento" too, so the window is
            // taken only while no modal window is active.
            if (widget->isVisible() && widget->windowTitle() == "Kalvento" &&
                QApplication::activeModalWidget() == nullptr) {
                // The name is read before close(), as the window may be gone afterwards.
                shown_ = textOf(widget, ID_MAIN_COSTFILE);
                closed_ = true;
                // Stopped before close(), so that no later tick finds the window a second time.
                poll_.stop();
                widget->close();
                return;
            }
        }
        if (clock_.elapsed() > 3000) {
            ADD_FAILURE() << "the main window never showed";
            poll_.stop();
            // Ends the event loop, so that runProgram returns and the test fails instead of
            // hanging.
            QCoreApplication::exit(0);
        }
    }

    QTimer poll_;
    QElapsedTimer clock_;
    QString shown_;
    bool closed_ = false;
};

TEST_F(MainWindowTest, TheProgramRunsUntilItsWindowIsClosedAndReturnsZero)
{
    writeConfig("configured.log\r\n0\r\n");
    MainWindowCloser closer;
    // argv takes pointers to writable characters, hence arrays and not string literals.
    char name[] = "kalvento";
    char argument[] = "-cgiven.log";
    char* argv[] = {name, argument, nullptr};
    EXPECT_EQ(runProgram(2, argv), 0);
    EXPECT_TRUE(closer.closed());
    EXPECT_EQ(closer.shownName(), "given.log");
    // The name from the command line has replaced "configured.log" in the file, although nobody
    // typed it into the field.
    EXPECT_EQ(config(), "given.log\r\n0\r\n");
}

TEST_F(MainWindowTest, AtTheEndOfTheRunAConfigurationThatCannotBeWrittenIsReported)
{
    // A folder under the file's name prevents the file from being written at the end of the run.
    fs::create_directory("KALVENTO.CFG");
    MainWindowCloser closer;
    QString text;
    ModalScript script(6000);
    // The box belongs to the end of the run. The closer acts while no modal window is active, so
    // it closes the main window first and this step answers the box that follows.
    script.then(acknowledge(&text));
    char name[] = "kalvento";
    char* argv[] = {name, nullptr};
    // The failed write is reported to the user in the box; the return value stays 0.
    EXPECT_EQ(runProgram(1, argv), 0);
    EXPECT_TRUE(closer.closed());
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(text.contains("KALVENTO.CFG")) << text.toStdString();
}

TEST_F(MainWindowTest, AnInvalidDateIsRefusedWithAMessageAndNothingIsTaken)
{
    struct Case {
        const char* name;
        std::vector<QString> period;  // start day, month, year, end day, month, year
    };
    // 1997 is no leap year, so its 29 February is refused, while the next test accepts 29 February
    // 2000. Zeros and emptied fields are tried on the start side and on the end side, since both
    // dates must be valid.
    const Case cases[] = {
        {"31 April", {"31", "4", "1996", "30", "4", "1996"}},
        {"end on 31 April", {"1", "4", "1996", "31", "4", "1996"}},
        {"29 February 1997", {"29", "2", "1997", "1", "3", "1997"}},
        {"0 as start day", {"0", "3", "1996", "31", "3", "1996"}},
        {"0 as start month", {"1", "0", "1996", "31", "3", "1996"}},
        {"0 as start year", {"1", "3", "0", "31", "3", "1996"}},
        {"0 as end day", {"1", "3", "1996", "0", "3", "1996"}},
        {"0 as end month", {"1", "3", "1996", "31", "0", "1996"}},
        {"0 as end year", {"1", "3", "1996", "31", "3", "0"}},
        {"emptied start day", {"", "3", "1996", "31", "3", "1996"}},
        {"emptied end month", {"1", "3", "1996", "31", "", "1996"}},
        {"13 as month", {"1", "13", "1996", "31", "3", "1996"}},
        {"32 as day", {"1", "3", "1996", "32", "3", "1996"}},
    };
    writeConfig("configured.log\r\n0\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallList.removeAll();
        // No case types these values, and the days and months differ from each other, so a period
        // taken only in part, or into the wrong variable, shows up below.
        startDay = 5;
        startMonth = 6;
        endDay = 7;
        endMonth = 8;
        startYear = endYear = 1995;
        // Date takes month, day, year: this is 5 June 1995, in line with startDay 5 and startMonth
        // 6.
        const Date before(6, 5, 1995);
        periodStart = periodEnd = before;
        {
            MainWindow window(ID_MAINWINDOW);
            QWidget* frame = widgetOf(window);
            typeInto(frame, ID_MAIN_COSTFILE, "typed.log");
            typePeriod(frame, c.period);
            QString text;
            QString title;
            ModalScript script;
            script.then(acknowledge(&text, &title));
            // Returns after the message has been acknowledged, so the results can be checked
            // directly below.
            clickControl(frame, ID_MAIN_CALCULATE);
            EXPECT_TRUE(script.done());
            EXPECT_EQ(text, QString::fromUtf8("Das eingegebene Datum für den Berechnungs zeitraum ist ungültig !"));
            EXPECT_EQ(title, "Kalvento");
            // Name and period are taken together or not at all: the name typed above was fine, yet
            // the invalid date keeps it out as well.
            EXPECT_EQ(costLogName, IString("configured.log"));
            EXPECT_EQ(startDay, 5);
            EXPECT_EQ(startMonth, 6);
            EXPECT_EQ(endDay, 7);
            EXPECT_EQ(endMonth, 8);
            EXPECT_EQ(startYear, 1995);
            EXPECT_EQ(endYear, 1995);
            EXPECT_EQ(periodStart, before);
            EXPECT_EQ(periodEnd, before);
            EXPECT_TRUE(isEnabled(frame, ID_MAIN_CALCULATE));
            // What the user typed stays on screen.
            EXPECT_EQ(periodTexts(frame), c.period);
        }
        EXPECT_EQ(config(), "configured.log\r\n0\r\n") << "a name refused with its date is not written";
    }
}

TEST_F(MainWindowTest, AValidPeriodIsTakenAsTypedAndEvaluated)
{
    struct Case {
        const char* name;
        std::vector<QString> period;
        Date start;
        Date end;
        std::size_t calls;
    };
    // The log has one call each on 28 February, 29 February and 1 March. The 29th alone gives 1,
    // all of February 2, and 28 February to 1 March 3. The log lines carry no year, so the same 28
    // February call is also found for 1989.
    const Case cases[] = {
        {"29 February 2000", {"29", "2", "2000", "29", "2", "2000"}, Date(2, 29, 2000), Date(2, 29, 2000), 1},
        {"February 2000", {"1", "2", "2000", "29", "2", "2000"}, Date(2, 1, 2000), Date(2, 29, 2000), 2},
        {"to March 2000", {"28", "2", "2000", "1", "3", "2000"}, Date(2, 28, 2000), Date(3, 1, 2000), 3},
        // The start after the end passes; no call lies between them.
        {"start after end", {"1", "3", "2000", "28", "2", "2000"}, Date(3, 1, 2000), Date(2, 28, 2000), 0},
        // The spin range bounds only the arrows.
        {"1989", {"28", "2", "1989", "28", "2", "1989"}, Date(2, 28, 1989), Date(2, 28, 1989), 1},
    };
    writeFile("feb.log", februaryLog);
    writeConfig(std::string("configured.log\r\n0\r\n") + twoNodeTable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that the table of this case is the one read from the file, without lines left
        // from the previous case.
        NodeZoneList.removeAll();
        {
            MainWindow window(ID_MAINWINDOW);
            QWidget* frame = widgetOf(window);
            typeInto(frame, ID_MAIN_COSTFILE, "feb.log");
            typePeriod(frame, c.period);
            // No case expects this number, so a step that never ran cannot pass for a count.
            std::size_t calls = 999;
            ModalScript script;
            script.then(onResult([&](QWidget*) {
                // Counted while the dialog is open, because CallList is empty again once it has
                // closed.
                calls = CallList.numberOfElements();
                EXPECT_EQ(costLogName, IString("feb.log"));
                EXPECT_EQ(startDay, c.period[0].toInt());
                EXPECT_EQ(startMonth, c.period[1].toInt());
                EXPECT_EQ(startYear, c.period[2].toInt());
                EXPECT_EQ(endDay, c.period[3].toInt());
                EXPECT_EQ(endMonth, c.period[4].toInt());
                EXPECT_EQ(endYear, c.period[5].toInt());
                // The start and end as dates must agree with the six numbers checked above; for
                // "start after end" they stay in the order typed and are not swapped.
                EXPECT_EQ(periodStart, c.start);
                EXPECT_EQ(periodEnd, c.end);
            }));
            clickControl(frame, ID_MAIN_CALCULATE);
            EXPECT_TRUE(script.done());
            EXPECT_EQ(calls, c.calls);
            EXPECT_TRUE(CallList.isEmpty()) << "the closed result dialog empties the call list";
        }
        EXPECT_EQ(config(), std::string("feb.log\r\n0\r\n") + twoNodeTable) << "a name used with Berechnen is written";
        // The case has put "feb.log" into the file; the configured name returns so that the next
        // case again shows a change.
        writeConfig(std::string("configured.log\r\n0\r\n") + twoNodeTable);
    }
}

TEST_F(MainWindowTest, TheNameFieldTakes78CharactersButNeverCutsAGivenName)
{
    // 35 + 60 + 9 = 104 characters, well past the limit of 78.
    const std::string longName = "/srv/fidonet/binkley/outbound-logs/" + std::string(60, 'x') + "/cost.log";
    ASSERT_GT(longName.size(), 78u);
    struct Case {
        const char* name;
        std::string configured;
        // Empty means that nothing is typed and the configured name stays in the field.
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {"typed past 78", "short.log", QString(100, 'a'), QString(78, 'a')},
        {"exactly 78", "short.log", QString(78, 'b'), QString(78, 'b')},
        {"configured name longer than 78", longName, QString(), QString::fromStdString(longName)},
    };
    writeFile("feb.log", februaryLog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeZoneList.removeAll();
        writeConfig(c.configured + "\r\n0\r\n");
        MainWindow window(ID_MAINWINDOW);
        QWidget* frame = widgetOf(window);
        // Typed without typeInto, which would fail when 100 characters go in and only 78 arrive.
        if (!c.typed.isEmpty()) {
            lineOf(frame, ID_MAIN_COSTFILE)->setFocus();
            // The old name is selected, so the first character typed replaces it.
            QTest::keyClick(lineOf(frame, ID_MAIN_COSTFILE), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(lineOf(frame, ID_MAIN_COSTFILE), c.typed);
        }
        EXPECT_EQ(textOf(frame, ID_MAIN_COSTFILE), c.shown);
        QString message;
        ModalScript script;
        // No file has any of these names, so the message about the cost log comes first and the
        // result dialog after it; the steps must be queued in that order.
        script.then(acknowledge(&message)).then(onResult([](QWidget*) {}));
        clickControl(frame, ID_MAIN_CALCULATE);
        EXPECT_TRUE(script.done());
        // The name used is the one shown, so the configured name of 104 characters reaches the
        // evaluation uncut.
        EXPECT_EQ(costLogName, IString(c.shown.toStdString()));
        EXPECT_TRUE(message.contains(c.shown)) << message.toStdString();
    }
}

TEST_F(MainWindowTest, ANameOnlyTypedIsNotWritten)
{
    writeConfig("configured.log\r\n0\r\n");
    {
        MainWindow window(ID_MAINWINDOW);
        typeInto(widgetOf(window), ID_MAIN_COSTFILE, "typed.log");
        // Typing alone leaves costLogName as it was, and the destructor writes costLogName, not
        // the text of the field.
        EXPECT_EQ(costLogName, IString("configured.log"));
    }
    EXPECT_EQ(config(), "configured.log\r\n0\r\n");
}

TEST_F(MainWindowTest, AZoneAddedDuringAnEvaluationIsInTheSetupDialogAndInTheFile)
{
    writeFile("mar.log", unknownNodeLog);
    writeConfig(std::string("mar.log\r\n0\r\n") + twoNodeTable);
    {
        MainWindow window(ID_MAINWINDOW);
        QWidget* frame = widgetOf(window);
        // Covers the three calls of the log, on 3, 4 and 5 March.
        typePeriod(frame, {"1", "3", "1996", "31", "3", "1996"});
        QString asked;
        std::vector<std::string> zones;
        ModalScript script;
        script
            .then([&](QWidget* question) {
                asked = question->windowTitle();
                auto* box = qobject_cast<QComboBox*>(controlById(question, ID_ZONEBOX));
                ASSERT_NE(box, nullptr);
                // The third entry of the box is "Region 200km", the zone expected in the results
                // below.
                box->setCurrentIndex(2);
                clickControl(question, ID_ADD);
            })
            // The second call of the node finds the added line: no second question.
            .then(onResult([&](QWidget*) {
                // Collected while the dialog is open, as its closing empties CallList.
                for (const CallRecord& record : CallList)
                    zones.push_back(record.node().str() + " " + record.zone().str());
            }));
        clickControl(frame, ID_MAIN_CALCULATE);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(asked, "Unbekannter Node");
        EXPECT_EQ(zones, (std::vector<std::string>{"2:2499/77 Region 200km", "2:2476/12 Ort/City Bereich",
                                                   "2:2499/77 Region 200km"}));

        std::vector<std::string> shown;
        ModalScript setup;
        setup.then([&](QWidget* dialog) {
            auto* list = qobject_cast<QListWidget*>(controlById(dialog, ID_SETUP_NODELIST));
            ASSERT_NE(list, nullptr);
            for (int row = 0; row < list->count(); ++row)
                shown.push_back(list->item(row)->text().toStdString());
            // Cancelled, so the ascending order shown in the list is not stored: the file check
            // below expects the two configured lines in their old order and the added one last.
            clickControl(dialog, ID_CANCEL);
        });
        clickControl(frame, ID_MAIN_SETUP);
        EXPECT_TRUE(setup.done());
        EXPECT_EQ(shown, (std::vector<std::string>{"2:2410/7 - Region 50km", "2:2476/12 - Ort/City Bereich",
                                                   "2:2499/77 - Region 200km"}));
    }
    EXPECT_EQ(config(), std::string("mar.log\r\n0\r\n") + twoNodeTable + "2:2499/77 - Region 200km\r\n");
}

TEST_F(MainWindowTest, TheSetupDialogsOkReachesTheFileAtExit)
{
    writeConfig(std::string("configured.log\r\n0\r\n") + twoNodeTable);
    {
        MainWindow window(ID_MAINWINDOW);
        ModalScript script;
        script.then([](QWidget* dialog) {
            // Chooses layout 1 in place of the configured 0, a change that the file shows in its
            // second line.
            clickControl(dialog, ID_SETUP_LAYOUT1);
            clickControl(dialog, ID_OK);
        });
        clickControl(widgetOf(window), ID_MAIN_SETUP);
        EXPECT_TRUE(script.done());
        // The global has the new layout as soon as the dialog has closed; the file follows when
        // the window is destroyed.
        EXPECT_EQ(logLayout, 1);
    }
    // Stored in ascending order by the dialog.
    EXPECT_EQ(config(), "configured.log\r\n1\r\n2:2410/7 - Region 50km\r\n2:2476/12 - Ort/City Bereich\r\n");
}

namespace {

// The main window's buttons, the dialog each opens and how it is closed.
struct OpenedDialog {
    // The button's id, used both to open the dialog and to find out which of the three must be
    // disabled meanwhile.
    unsigned long button;
    const char* title;
    ModalScript::Step close;
};

// The setup dialog is left by "Cancel", so going through the list leaves layout and node table
// unchanged.
std::vector<OpenedDialog> openedDialogs()
{
    return {
        {ID_MAIN_CALCULATE, "Telefon Kosten", clickStep(ID_OK)},
        {ID_MAIN_SETUP, "Setup...", clickStep(ID_CANCEL)},
        {ID_MAIN_ABOUT, "About", clickStep(ID_OK)},
    };
}

}  // namespace

TEST_F(MainWindowTest, EachPushButtonIsDisabledWhileItsDialogRuns)
{
    const std::vector<OpenedDialog> cases = openedDialogs();
    // All nodes of this log are in twoNodeTable, so "Berechnen" asks for no zone and the single
    // step meets the result dialog directly.
    writeFile("feb.log", februaryLog);
    writeConfig(std::string("feb.log\r\n0\r\n") + twoNodeTable);
    MainWindow window(ID_MAINWINDOW);
    QWidget* frame = widgetOf(window);
    for (const OpenedDialog& c : cases) {
        SCOPED_TRACE(c.title);
        QString title;
        std::vector<bool> enabled;
        ModalScript script;
        script.then([&](QWidget* dialog) {
            title = dialog->windowTitle();
            // Asked while the dialog is open. Being blocked by a modal window does not change
            // isEnabled(), so a false here means that the button itself was disabled.
            for (unsigned long id : {ID_MAIN_CALCULATE, ID_MAIN_SETUP, ID_MAIN_ABOUT})
                enabled.push_back(isEnabled(frame, id));
            c.close(dialog);
        });
        clickControl(frame, c.button);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(title, c.title);
        // Only the button that opened the dialog is false: for "Setup" the list is true, false,
        // true.
        const std::vector<bool> expected = {c.button != ID_MAIN_CALCULATE, c.button != ID_MAIN_SETUP,
                                            c.button != ID_MAIN_ABOUT};
        EXPECT_EQ(enabled, expected);
        // All three must be usable again, or the next case could not click its button.
        for (unsigned long id : {ID_MAIN_CALCULATE, ID_MAIN_SETUP, ID_MAIN_ABOUT})
            EXPECT_TRUE(isEnabled(frame, id)) << "button " << id << " after the dialog";
    }
}

TEST_F(MainWindowTest, WhenADialogEndsTheFocusIsBackOnTheButtonThatOpenedIt)
{
    const std::vector<OpenedDialog> cases = openedDialogs();
    writeFile("feb.log", februaryLog);
    writeConfig(std::string("feb.log\r\n0\r\n") + twoNodeTable);
    MainWindow window(ID_MAINWINDOW);
    QWidget* frame = widgetOf(window);
    window.setFocus();
    // The input focus belongs to a window on the screen, so this test shows the window and waits
    // for it before it looks at any focus.
    window.show();
    ASSERT_TRUE(waitUntilOnScreen(frame));
    for (const OpenedDialog& c : cases) {
        SCOPED_TRACE(c.title);
        QWidget* button = controlById(frame, c.button);
        button->setFocus();
        // Starts as true, so the check fails if the step never ran.
        bool ownerFocused = true;
        ModalScript script;
        script.then([&](QWidget* dialog) {
            ownerFocused = hasInputFocus(frame);
            c.close(dialog);
        });
        clickAsTheUser(button);
        // Waits for the end of the dialog instead of relying on the click to return after it.
        EXPECT_TRUE(waitUntil([&] { return script.done() && !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(ownerFocused) << "the dialog had the focus while it ran";
        // The focus comes back through events of the window system, so it is waited for and not
        // tested just once.
        EXPECT_TRUE(waitUntil([&] { return hasInputFocus(frame); })) << "the main window has the focus again";
        // focusWidget() names the control that has the focus inside this window, which is more
        // than knowing that the window has it.
        EXPECT_EQ(frame->focusWidget(), button);
        // Typed on, the keys go to the button, not into the cost-log name.
        typeKey(frame, Qt::Key_X);
        EXPECT_EQ(textOf(frame, ID_MAIN_COSTFILE), QStringLiteral("feb.log"));
    }
}

TEST_F(MainWindowTest, EscInTheMainWindowDoesNothing)
{
    writeConfig("configured.log\r\n0\r\n");
    MainWindow window(ID_MAINWINDOW);
    QWidget* frame = widgetOf(window);
    typeInto(frame, ID_MAIN_STARTDAY, "31");
    typeInto(frame, ID_MAIN_STARTMONTH, "4");  // a date that "Berechnen" would refuse
    // One entry field and two spin buttons, since each kind of control could treat Esc in its own
    // way.
    for (unsigned long id : {ID_MAIN_COSTFILE, ID_MAIN_STARTDAY, ID_MAIN_ENDYEAR}) {
        lineOf(frame, id)->setFocus();
        typeKey(frame, Qt::Key_Escape);
        // Lets queued events run first, so that a close or a message box they bring about would
        // show in the checks below.
        QApplication::processEvents();
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(costLogName, IString("configured.log"));
    // Still the value from before the typing: the 31 in the field has not been taken.
    EXPECT_EQ(startDay, 0);
}

TEST_F(MainWindowTest, ACostLogThatCannotBeOpenedIsReportedAndGivesNoCalls)
{
    writeConfig("missing.log\r\n0\r\n");
    MainWindow window(ID_MAINWINDOW);
    QString text;
    // Differs from the expected 0, so the check proves that the step ran.
    std::size_t calls = 999;
    ModalScript script;
    // The missing file does not stop the evaluation: after the message the result dialog still
    // opens, with no calls in it.
    script.then(acknowledge(&text)).then(onResult([&](QWidget*) { calls = CallList.numberOfElements(); }));
    clickControl(widgetOf(window), ID_MAIN_CALCULATE);
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(text.contains("missing.log")) << text.toStdString();
    EXPECT_EQ(calls, 0u);
}

TEST_F(MainWindowTest, AConfigurationThatCannotBeWrittenIsReportedAtExit)
{
    // A folder in the file's place: the new file cannot take its name.
    fs::create_directory("KALVENTO.CFG");
    QString text;
    QString title;
    {
        // Held by pointer so that reset() runs the destructor at a chosen point, while the script
        // is waiting for the box that it shows.
        auto window = std::make_unique<MainWindow>(ID_MAINWINDOW);
        ModalScript script;
        script.then(acknowledge(&text, &title));
        window.reset();
        EXPECT_TRUE(script.done());
    }
    EXPECT_TRUE(text.contains("KALVENTO.CFG")) << text.toStdString();
    EXPECT_TRUE(text.contains("nicht geschrieben")) << text.toStdString();
    EXPECT_EQ(title, "Kalvento");
    EXPECT_TRUE(fs::is_directory("KALVENTO.CFG"));
    // No temporary file is left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.path()))
        ++entries;
    // The one entry is the folder KALVENTO.CFG itself.
    EXPECT_EQ(entries, 1u);
}

// A file that the start did not read whole is not written over at exit; the
// message says so and why. The run changes the table, as "Add" does.
TEST_F(MainWindowTest, AConfigurationNotReadWholeIsKeptAndTheExitSaysWhy)
{
    // A std::string, so that the literals in the table can be joined to it with +.
    const std::string nodes = "2:2476/12 - Ort/City Bereich\r\n2:2410/7 - Region 50km\r\n";
    struct Case {
        const char* what;
        std::string content;  // empty: a link to linkTarget instead
        const char* linkTarget;
        // The part of the message that differs between the cases; the text before and after it is
        // the same for all.
        QString why;
    } cases[] = {
        {"a name with a blank", "my cost.log\r\n2\r\n" + nodes, nullptr,
         "in Zeile 2 keine Zahl für das Format des Costfiles"},
        {"a Ctrl-Z before the end", "cost.log\r\n2\r\n\x1A" + nodes, nullptr, "Strg-Z"},
        {"a line past the bound", "cost.log\r\n2\r\n" + std::string(TextInputFile::lineBound + 1, 'x') + "\r\n",
         nullptr, "länger als 1 MiB"},
        // A regular file whose first read fails.
        {"a read error", "", "/proc/self/mem", "beim Lesen ein Fehler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For a symbolic link this removes the link and leaves its target alone.
        fs::remove("KALVENTO.CFG");
        if (c.linkTarget)
            fs::create_symlink(c.linkTarget, "KALVENTO.CFG");
        else
            writeConfig(c.content);
        // The previous case added a node and read another file, and neither may reach this one.
        resetSharedState();
        QString text;
        QString title;
        {
            auto window = std::make_unique<MainWindow>(ID_MAINWINDOW);
            // Gives the run something to save, so an unchanged file shows that writing was skipped
            // and not merely that there was nothing new.
            NodeZoneList.addAsLast("2:9999/1 - Welt IV");
            ModalScript script;
            script.then(acknowledge(&text, &title));
            window.reset();
            EXPECT_TRUE(script.done());
        }
        EXPECT_TRUE(text.startsWith("Die Konfigurationsdatei KALVENTO.CFG bleibt unverändert, da ")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.why)) << text.toStdString();
        EXPECT_TRUE(text.endsWith("Die Einstellungen und Node-Einträge dieses Laufs sind nicht gespeichert."))
            << text.toStdString();
        EXPECT_EQ(title, "Kalvento");
        if (c.linkTarget) {
            // Throws if the name is no longer a symbolic link, so a regular file put in its place
            // fails the test too.
            EXPECT_EQ(fs::read_symlink("KALVENTO.CFG"), c.linkTarget);
        } else {
            // Compared inside EXPECT_TRUE, which keeps a content of more than 1 MiB out of the
            // failure output.
            EXPECT_TRUE(config() == c.content) << "changed";
        }
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.path()))
            ++entries;
        // The file or link alone: no temporary file remains beside it.
        EXPECT_EQ(entries, 1u);
    }
}

TEST_F(MainWindowTest, AnExceptionThatEndsTheRunIsShownInTheExceptionBox)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*body)();
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    // An IException shows its own text with the critical icon, and offers "Retry" and "Cancel"
    // instead of "Ok" when it is marked as recoverable. For any other exception the box has a
    // fixed text and no icon; "lost" does not appear.
    const Case cases[] = {
        {"window-layer error", [] { throw IException("no control 999 in \"Kalvento\""); },
         "no control 999 in \"Kalvento\"", QMessageBox::Critical, QMessageBox::Ok},
        {"recoverable window-layer error", [] { throw IException("try once more", true); }, "try once more",
         QMessageBox::Critical, QMessageBox::Retry | QMessageBox::Cancel},
        {"any other exception", [] { throw std::runtime_error("lost"); }, "need more handlers",
         QMessageBox::NoIcon, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        bool programIconShown = false;
        ModalScript script;
        script.then([&, inspect = inspectBox(seen)](QWidget* box) {
            // Owned by the desktop, the box has no owner's icon to show.
            programIconShown = waitUntil([box] { return windowIconOf(box) == programIcon(); }, 2000);
            // Comes after the look at the icon because it also ends the box.
            inspect(box);
        });
        runShowingExceptions(c.body);
        EXPECT_TRUE(script.done());
        EXPECT_TRUE(programIconShown);
        EXPECT_EQ(seen.title, "exception box");
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
    }
}

TEST_F(MainWindowTest, AMainWindowBuiltBeforeAnExceptionStillWritesTheFile)
{
    writeConfig("configured.log\r\n0\r\n");
    // The name and the flag are set together. The flag is separate because an empty name is a
    // valid override, as a bare "-c" gives one.
    costLogOverride = "given.log";
    costLogOverridden = 1;
    ModalScript script;
    script.then([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "exception box");
        window->close();
    });
    runShowingExceptions([] {
        // The exception below unwinds the stack and so destroys this window, whose destructor
        // writes the file although the run failed.
        MainWindow window(ID_MAINWINDOW);
        throw IException("after the window");
    });
    EXPECT_TRUE(script.done());
    EXPECT_EQ(config(), "given.log\r\n0\r\n");
}

// A command that throws, in the running program: the runs end, main destroys
// the main window (which writes KALVENTO.CFG) and then shows the exception box.

namespace {

// Goes from the Qt widget back to the program's frame object; null for a widget that has none
// behind it.
IFrameWindow* programFrameOf(QWidget* window)
{
    FrameWidget* frame = frameWidgetOf(window);
    return frame != nullptr ? frame->frame() : nullptr;
}

QWidget* shownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The title alone would also fit a message box named "Kalvento", so a frame behind the
        // widget is required as well.
        if (widget->isVisible() && widget->windowTitle() == "Kalvento" && programFrameOf(widget) != nullptr)
            return widget;
    }
    return nullptr;
}

}  // namespace

TEST_F(MainWindowTest, ACommandThatThrowsEndsTheProgramThroughMainsExceptionBox)
{
    struct Raised {
        const char* name;
        std::function<void()> raise;
        QString text;
        QMessageBox::Icon icon;
    };
    const Raised raised[] = {
        {"IException", [] { throw IException("no control 4711"); }, "no control 4711", QMessageBox::Critical},
        {"bad_alloc", [] { throw std::bad_alloc(); }, "need more handlers", QMessageBox::NoIcon},
    };
    for (const Raised& r : raised) {
        // The first round throws in a command of the main window, the second in one of the setup
        // dialog, which runs modally above it, so two nested runs have to end.
        for (const bool inDialog : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (inDialog ? " in the setup dialog's \"+\"" : " in the main window's \"Setup\""));
            // Written anew in each round, since the round before has left "given.log" in the file.
            writeConfig("configured.log\r\n2\r\n2:2476/12 - Ort/City Bereich\r\n");
            NodeZoneList.removeAll();
            costLogOverride = "given.log";
            costLogOverridden = 1;
            // The id is the command on which it throws: "+" in the setup dialog or "Setup" in the
            // main window.
            Thrower thrower(inDialog ? ID_ADD : ID_MAIN_SETUP, r.raise);  // attached once its frame shows

            // Once the main window shows: the thrower goes to it or to the
            // setup dialog, and "Setup" is clicked.
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* main = shownMainWindow();
                if (main == nullptr || QApplication::activeModalWidget() != nullptr)
                    return;
                // Stopped before the click, because the click may run the setup dialog's own event
                // loop, in which this timer would go on ticking.
                poll.stop();
                // Attached before the click below, which is the command that must throw in this
                // round.
                if (!inDialog)
                    thrower.handleEventsFor(programFrameOf(main));
                clickControl(main, ID_MAIN_SETUP);
            });
            poll.start();

            ModalScript script(6000);
            // Only this round sees the setup dialog, so only here does a step for it precede the
            // one for the exception box.
            if (inDialog) {
                script.then([&](QWidget* window) {
                    EXPECT_EQ(window->windowTitle(), "Setup...");
                    // The dialog has its own frame, so the thrower is attached to that one and not
                    // to the main window.
                    thrower.handleEventsFor(programFrameOf(window));
                    clickControl(window, ID_ADD);
                });
            }
            SeenBox seen;
            std::string configWhenShown;
            bool mainWindowGone = false;
            // The file and the main window are looked at while the box is open. After runProgram
            // both checks would hold in any case and would say nothing about the order.
            script.then(inspectBox(seen, QMessageBox::NoButton, [&] {
                configWhenShown = config();
                mainWindowGone = shownMainWindow() == nullptr;
            }));

            // In place before the run starts. Qt warns when an exception leaves an event handler,
            // and that warning is what sawException() looks for.
            QtWarnings warnings;
            char name[] = "kalvento";
            char* argv[] = {name, nullptr};
            EXPECT_EQ(runProgram(1, argv), 0);
            // Still running if the main window was never found; its lambda refers to locals of
            // this round.
            poll.stop();
            EXPECT_TRUE(script.done());
            EXPECT_FALSE(warnings.sawException()) << "the exception went through Qt's event loop";
            EXPECT_EQ(seen.title, "exception box");
            EXPECT_EQ(seen.text, r.text);
            EXPECT_EQ(seen.icon, r.icon);
            EXPECT_TRUE(mainWindowGone) << "the main window is destroyed before the box";
            EXPECT_EQ(configWhenShown, "given.log\r\n2\r\n2:2476/12 - Ort/City Bereich\r\n")
                << "the main window's destructor wrote the file before the box came";
            // Both modal runs and the box have ended, so the next round starts without a window in
            // its way.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

}  // namespace

TEST_F(MainWindowTest, ThePeriodFieldsHaveTheirRangesAndLimitsAndTheNameTakes78Characters)
{
    struct Case {
        unsigned long id;
        long lowest, highest;
        // The number of characters the field takes, which is separate from its range: 1989 has
        // four digits and can be typed although the range begins at 1990.
        unsigned long limit;
    };
    const Case cases[] = {
        {ID_MAIN_STARTDAY, 1, 31, 2},      {ID_MAIN_STARTMONTH, 1, 12, 2}, {ID_MAIN_STARTYEAR, 1990, 2099, 4},
        {ID_MAIN_ENDDAY, 1, 31, 2},        {ID_MAIN_ENDMONTH, 1, 12, 2},   {ID_MAIN_ENDYEAR, 1990, 2099, 4},
    };
    MainWindow window(ID_MAINWINDOW);
    for (const Case& c : cases) {
        // Made from an id and its owner, this object stands for the control already in the window,
        // so the values read are those the main window has set.
        INumericSpinButton spin(c.id, &window);
        EXPECT_EQ(spin.range().lowerBound(), c.lowest) << "field " << c.id;
        EXPECT_EQ(spin.range().upperBound(), c.highest) << "field " << c.id;
        EXPECT_EQ(spin.limit(), c.limit) << "field " << c.id;
    }
    EXPECT_EQ(IEntryField(ID_MAIN_COSTFILE, &window).limit(), 78u);
}

namespace {

// Notes the window's title and whether it shows the program's icon.
struct IconsSeen {
    // Titles in the order in which the windows were looked at; without holds those whose icon did
    // not match in time.
    std::vector<std::string> titles;
    std::vector<std::string> without;

    void look(QWidget* window)
    {
        const std::string title = window->windowTitle().toStdString();
        titles.push_back(title);
        // On an X server the window manager reads the icon once the window is mapped.
        if (!waitUntil([&] { return windowIconOf(window) == programIcon(); }, 2000))
            without.push_back(title);
    }

    // A step that looks at the window, clicks the controls and closes it
    // when none of them does.
    ModalScript::Step step(std::vector<unsigned long> clicks = {})
    {
        // Keeps this, so the IconsSeen object must outlive the script that holds the step; clicks
        // is copied.
        return [this, clicks](QWidget* window) {
            // Looks before clicking, as a click can close the window.
            look(window);
            for (unsigned long id : clicks)
                clickControl(window, id);
            // With clicks given, the last of them has to close the window or the run stays in it.
            if (clicks.empty())
                window->close();
        };
    }
};

}  // namespace

TEST_F(MainWindowTest, EveryWindowOfARunShowsTheProgramIcon)
{
    writeFile("mar.log", unknownNodeLog);
    writeConfig(std::string("mar.log\r\n0\r\n") + twoNodeTable);
    // Declared before the script, whose steps refer to it, and therefore destroyed after it.
    IconsSeen seen;
    ModalScript script(6000);
    // The steps stand in the order in which the windows appear, not in which they close. The
    // result step clicks "Detail", "Save" and "Ok"; its first two clicks block while the next two
    // steps deal with the windows they open, and then it goes on to "Ok".
    script.then(seen.step({ID_ADD}))                                 // the zone question
        .then(seen.step({ID_RESULT_DETAIL, ID_RESULT_SAVE, ID_OK}))  // the result
        .then(seen.step())                                           // the detail window
        .then(seen.step())                                           // Save As
        .then(seen.step({ID_SETUP_REMOVE, ID_CANCEL}))               // "-" with nothing selected
        .then(seen.step())                                           // its message
        .then(seen.step({ID_OK}))                                    // the about box
        .then(seen.step());                                          // the message for 31 April
    // Queued now and run once the event loop of runProgram is going, because the test body is
    // blocked in that call.
    QTimer::singleShot(0, [&] {
        QWidget* main = nullptr;
        const bool shown = waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible() && widget->windowTitle() == "Kalvento")
                    main = widget;
            }
            return main != nullptr;
        });
        if (!shown) {
            ADD_FAILURE() << "the main window never showed";
            // Ends the program's event loop, since nothing would close the main window after this
            // return.
            QCoreApplication::exit(0);
            return;
        }
        seen.look(main);
        // The period covers all three calls of the log, among them the unknown node that brings up
        // the zone question.
        typePeriod(main, {"1", "3", "1996", "31", "3", "1996"});
        // Each click returns after its dialogs have closed, so the four clicks produce their
        // windows strictly one after another.
        clickControl(main, ID_MAIN_CALCULATE);
        clickControl(main, ID_MAIN_SETUP);
        clickControl(main, ID_MAIN_ABOUT);
        typeInto(main, ID_MAIN_STARTDAY, "31");
        typeInto(main, ID_MAIN_STARTMONTH, "4");
        clickControl(main, ID_MAIN_CALCULATE);  // 31 April: a message
        // Ends the run, so that runProgram returns.
        main->close();
    });
    char name[] = "kalvento";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(runProgram(1, argv), 0);
    EXPECT_TRUE(script.done());
    // Nine titles: the main window and the eight steps. "Setup..." comes twice because the
    // dialog's message has the dialog's title, and the last "Kalvento" is the message about the
    // date.
    EXPECT_EQ(seen.titles, (std::vector<std::string>{"Kalvento", "Unbekannter Node", "Telefon Kosten", "Detail Modus",
                                                     "Speichern unter", "Setup...", "Setup...", "About", "Kalvento"}));
    // Compared with an empty list instead of testing empty(), so a failure prints the titles of
    // the windows concerned.
    EXPECT_EQ(seen.without, std::vector<std::string>{}) << "windows without the program icon";
}
