// Whole evaluation runs over small logs of each layout. The expected records
// of the fixtures were worked out by hand from the tariff tables.

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "callrows.h"
#include "evaluation.h"
#include "failingreads.h"
#include "scriptedui.h"
#include "sharedstate.h"
#include "nonregularfiles.h"
#include "state.h"
#include "temporaryfolder.h"
#include "testperiod.h"
#include "textfile.h"

namespace {

using Row = CallRow;

// Received comes before sent here, whereas a Row holds sent before received. The braces fill
// Totals by position and both fields are texts, so a swapped pair would still compile and show up
// only as a failed comparison.
Totals totalsOf(const Evaluation& e)
{
    return {e.onlineText.str(), e.callsText.str(), e.unitsText.str(),
            e.costText.str(),   e.receivedText.str(), e.sentText.str()};
}

// Copies the node texts the user was asked about, in the order asked, into standard strings that
// can be compared with a plain list. A test can thus check both which nodes were unknown and how
// often each was asked for.
std::vector<std::string> questions()
{
    std::vector<std::string> asked;
    for (const IString& q : scriptedUi().questions)
        asked.push_back(q.str());
    return asked;
}

std::string fixture(const char* name) { return std::string(KALVENTO_FIXTURES) + "/evaluation/" + name; }

class EvaluationTest : public ::testing::Test {
protected:
    // Runs before each test. The period is set here and not in reset(), so a test that calls
    // reset() between two runs keeps the same March 1997 period.
    void SetUp() override
    {
        resetSharedState();
        reset();
        setPeriod(1, 3, 1997, 31, 3, 1997);
    }
    // The locale belongs to the whole process, so a test that switched it would alter the number
    // formatting of later tests. GoogleTest calls this even after a failed ASSERT or a skip, which
    // is why the locale goes back here and not at the end of the test body.
    void TearDown() override
    {
        resetSharedState();
        std::setlocale(LC_ALL, "C");
    }
    // Brings the globals that a run reads or changes back to a known start. Besides SetUp, a test
    // calls it between two runs when the first may have added a node or chosen a zone.
    static void reset()
    {
        scriptedUi().reset();
        CallList.removeAll();
        NodeZoneList.removeAll();
        // The text before " - " is the node, the text after it the zone name that appears in the
        // rows. With only these three entries, 2:999/1 stays unknown, and the tests that need a
        // zone question depend on that.
        NodeZoneList.addAsLast("2:2476/12 - Ort/City Bereich");
        NodeZoneList.addAsLast("2:2410/7 - Region 50km");
        NodeZoneList.addAsLast("1:396/1 - Welt I");
        lastChosenZone = 0;
    }
    // Passes its input through the globals logLayout and costLogName, which must be set before
    // evaluate() starts. It leaves CallList alone, so a test that runs twice has to empty the list
    // itself or find the rows of both runs in it. Scripted answers must be in place before the
    // call.
    void run(int layout, const std::string& log)
    {
        logLayout = layout;
        costLogName = IString(log);
        evaluation.evaluate(nullptr);
    }

    // One object serves all runs of a test. The tests that run it repeatedly expect the totals of
    // the last log alone, so evaluate() has to start its totals afresh.
    Evaluation evaluation;
};

// The begin time is the logged end time less the whole minutes of the duration: 10:05 less
// 00:01:40 gives 10:04, and 14:30 less 00:00:50 stays 14:30. The two calls to 2:999/1 differ only
// in date, yet cost 20 and 19 units: 6 March 1997 was a Thursday, the 9th a Sunday. The call of 14
// March lasts 2147483647 seconds, which modulo a day shows as 03:14:07.
const std::vector<Row> eventLogRows = {
    {"2:2476/12", "01 Mar", "Ort/City Bereich", "10:04", "10:05", "00:01:40", "1 (0.12 DM)", "40 KB  ", "1.5 MB "},
    {"2:2410/7", "05 Mar", "Region 50km", "14:30", "14:30", "00:00:50", "2 (0.24 DM)", "12345 B", "2 KB 2:"},
    {"2:999/1", "06 Mar", "Welt I", "21:09", "21:10", "00:01:40", "20 (2.40 DM)", "12345 B", "2 KB 2:"},
    {"2:999/1", "09 Mar", "Welt I", "21:09", "21:10", "00:01:40", "19 (2.28 DM)", "12345 B", "2 KB 2:"},
    {"1:396/1", "10 Mar", "Welt I", "00:00", "00:00", "00:00:01", "1 (0.12 DM)", "12345 B", "2 KB 2:"},
    {"13 Mar 09:15 System: 75 ", "13 Mar", "Fernzone", "09:14", "09:15", "00:01:15", "7 (0.84 DM)", "12345 B",
     "2 KB 2:"},
    {"2:2476/12", "14 Mar", "Ort/City Bereich", "08:46", "12:00", "03:14:07", "23860930 (2863311.60 DM)", "12345 B",
     "2 KB 2:"},
    {"2:2410/7", "15 Mar", "Region 50km", "11:00", "11:00", "00:00:30", "1 (0.12 DM)", "12345 B", "2 KB 2:"},
};
// The units add up to 23860981, and at 0.12 DM each that is 2863317.72 DM. Sizes are cut, not
// rounded: 127375 bytes sent are 124.389 KB and appear as 124.3 KB. The online time is the sum
// modulo a day: 2147484103 seconds leave 12103, or 03:21:43.
const Totals eventLogTotals = {"03:21:43", "8", "23860981", "2863317.72 DM", "1.513 MB", "124.3 KB"};

// In this layout the end is the begin plus the seconds: 10:30.15 plus 91 gives 10:31.46. A
// negative duration runs backwards, from 23:30.00 to 23:29.30, and costs no units. The row of
// 06.03.99 stands between two of March 1997, so the list is not sorted by date.
const std::vector<Row> columnsRows = {
    {"2:2476/12", "05.03.97", "Ort/City Bereich", "10:30.15", "10:31.46", "   91", "2 (0.24 DM)", "1.953 KB",
     " 1000  B"},
    {"2:2410/7", "08.03.97", "Region 50km", "02:59.00", "03:01.01", "  121", "3 (0.36 DM)", "    0  B", "    0  B"},
    {"2:999/1", "10.03.97", "Euro I", "12:00.00", "12:01.00", "   60", "9 (1.08 DM)", "    0  B", "    0  B"},
    {"2:999/1", "11.03.97", "Euro I", "12:00.00", "12:01.00", "   60", "9 (1.08 DM)", "    0  B", "    0  B"},
    {"2:2476/12", "12.03.97", "Ort/City Bereich", "23:30.00", "23:29.30", "  -30", "0 (0.00 DM)", "    0  B",
     "    0  B"},
    {"2:2476/12", "13.03.97", "Ort/City Bereich", "01:10.00", "01:14.00", "  240", "1 (0.12 DM)", "    0  B",
     "    0  B"},
    {"2:2476/12", "06.03.99", "Ort/City Bereich", "10:00.00", "10:02.30", "  150", "1 (0.12 DM)", "    0  B",
     "    0  B"},
    {"2:2476/12", "14.03.97", "Ort/City Bereich", "08:00.00", "08:01.00", "   60", "1 (0.12 DM)", "97.65 KB",
     "953.6 MB"},
};
// The negative call is subtracted from the online time: 782 seconds less 30 leave 752, or
// 00:12:32. The sent bytes are 2000 plus 100000, and 102000 / 1024 is 99.609, cut to 99.60 KB.
const Totals columnsTotals = {"00:12:32", "8", "26", "3.12 DM", "953.6 MB", "99.60 KB"};

// The zone is "---" because the cost comes from the log and no tariff zone is needed. Times wrap
// at midnight: 23:50.30 plus 600 seconds is 00:00.30, and 99999 seconds from 00:00.00 end at
// 03:46.39, more than a day later. A negative cost keeps its sign in both units and DM.
const std::vector<Row> loggedCostRows = {
    {"2:2476/12", "05.03.97", "---", "10:30.15", "10:31.46", "   91", "2 (0.24 DM)", "1.953 KB", " 1000  B"},
    {"2:2476/12", "06.03.97", "---", "11:00.00", "11:01.00", "   60", "0 (0.00 DM)", "    0  B", "    0  B"},
    {"2:999/1", "07.03.97", "---", "23:50.30", "00:00.30", "  600", "-2 (-0.24 DM)", "  1.5 KB", "  512  B"},
    {"1:396/1", "10.03.97", "---", "00:00.00", "03:46.39", "99999", "8333 (999.96 DM)", "    0  B", "    0  B"},
};
// The units are 2 + 0 - 2 + 8333, so the negative call cancels the first one. The durations sum to
// 100750 seconds, of which 14350 remain after a full day, shown as 03:59:10.
const Totals loggedCostTotals = {"03:59:10", "4", "8333", "999.96 DM", "1.476 KB", "3.453 KB"};

}  // namespace

TEST_F(EvaluationTest, EventLog)
{
    // The first unknown node is added to the table, the second answered once.
    scriptedUi().answers = {{ScriptedAnswer::add, 6}, {ScriptedAnswer::ok, 3}};
    // Answers are used up in the order the unknown nodes turn up, so the script has to match the
    // order of calls in the fixture.
    run(eventLog, fixture("event.log"));
    EXPECT_EQ(callRows(), eventLogRows);
    EXPECT_EQ(totalsOf(evaluation), eventLogTotals);
    // The seconds of the calls pass 32 bits; the total keeps them all.
    EXPECT_EQ(evaluation.onlineSeconds, 2147484103);
    EXPECT_EQ(evaluation.unitCount, 23860981);
    EXPECT_EQ(evaluation.callCount, 8);
    // This is 40 KB from the first call plus seven times 12345: 40960 + 86415. The received bytes
    // below are 1.5 MB plus seven times 2 KB: 1572864 + 14336.
    EXPECT_DOUBLE_EQ(evaluation.bytesSent, 127375);
    EXPECT_DOUBLE_EQ(evaluation.bytesReceived, 1587200);
    // Two calls go to 2:999/1 but it is asked for once, because the first answer put it into the
    // table. The second text shows that a stretch of the log line can itself end up as the node.
    EXPECT_EQ(questions(), (std::vector<std::string>{"2:999/1", "13 Mar 09:15 System: 75 "}));
    EXPECT_EQ(NodeZoneList.numberOfElements(), 4u);
    EXPECT_TRUE(scriptedUi().messages.empty());
}

TEST_F(EvaluationTest, ColumnsWithTheTariff)
{
    // "Ok" answers one call; Esc on the next leaves that answer in force.
    scriptedUi().answers = {{ScriptedAnswer::ok, 4}, {ScriptedAnswer::escape, 0}};
    run(columnsTariff, fixture("columns.log"));
    EXPECT_EQ(callRows(), columnsRows);
    EXPECT_EQ(totalsOf(evaluation), columnsTotals);
    // Unlike an added node, one answered with "Ok" stays out of the table. The same node is
    // therefore asked for again at its next call, and the table keeps its three entries.
    EXPECT_EQ(questions(), (std::vector<std::string>{"2:999/1", "2:999/1"}));
    EXPECT_EQ(NodeZoneList.numberOfElements(), 3u);
}

TEST_F(EvaluationTest, ColumnsWithTheLoggedCost)
{
    // Every layout number but 0 and 1 reads the logged cost.
    for (int layout : {2, 3, -1, 1000}) {
        // Without this, the rows of the previous layout would still be in the list and the
        // comparison below would fail from the second pass on.
        CallList.removeAll();
        run(layout, fixture("loggedcost.log"));
        EXPECT_EQ(callRows(), loggedCostRows) << layout;
        EXPECT_EQ(totalsOf(evaluation), loggedCostTotals) << layout;
    }
    EXPECT_TRUE(scriptedUi().questions.empty());
}

TEST_F(EvaluationTest, SameResultsUnderAGermanLocale)
{
    // The German locale has a decimal comma. Reading "1.5" or writing "0.24 DM" through
    // locale-dependent functions would then go wrong, so the same expected values are used as in
    // the tests above.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    scriptedUi().answers = {{ScriptedAnswer::add, 6}, {ScriptedAnswer::ok, 3}};
    run(eventLog, fixture("event.log"));
    EXPECT_EQ(callRows(), eventLogRows);
    EXPECT_EQ(totalsOf(evaluation), eventLogTotals);

    reset();
    scriptedUi().answers = {{ScriptedAnswer::ok, 4}, {ScriptedAnswer::escape, 0}};
    run(columnsTariff, fixture("columns.log"));
    EXPECT_EQ(callRows(), columnsRows);
    EXPECT_EQ(totalsOf(evaluation), columnsTotals);
}

TEST_F(EvaluationTest, LogThatCannotBeOpened)
{
    // A record and non-zero totals are planted before the run to tell apart what a failed open
    // clears and what it leaves: the totals go to zero, while the calls already listed stay.
    CallList.addAsLast(recordOf({"kept", "", "", "", "", "", "", "", ""}));
    evaluation.onlineSeconds = 99;
    evaluation.unitCount = 5;
    // The address is only a recognisable value to compare with the owner that the scripted UI
    // records. No window exists there, so nothing on this path may dereference it.
    IWindow* const owner = reinterpret_cast<IWindow*>(0x1234);
    logLayout = eventLog;
    costLogName = "/nonexistent/COST.LOG";
    evaluation.evaluate(owner);
    ASSERT_EQ(scriptedUi().messages.size(), 1u);
    EXPECT_EQ(scriptedUi().messages[0],
              "Costfile > /nonexistent/COST.LOG < wurde nicht gefunden oder Zugriff darauf möglich !");
    EXPECT_EQ(scriptedUi().messageOwners[0], owner);
    EXPECT_EQ(totalsOf(evaluation), (Totals{"00:00:00", "0", "0", "0.00 DM", "    0  B", "    0  B"}));
    ASSERT_EQ(CallList.numberOfElements(), 1u);
    EXPECT_EQ(CallList.begin()->node(), "kept");

    // A folder opens for reading on Linux, but it is no cost log either.
    scriptedUi().reset();
    // Opening a folder succeeds on Linux and only a later read would fail, so a successful open
    // alone cannot tell a usable log. The message must be the one for a log that cannot be opened,
    // not the one for a read error.
    costLogName = "/tmp";
    evaluation.evaluate(owner);
    ASSERT_EQ(scriptedUi().messages.size(), 1u);
    EXPECT_EQ(scriptedUi().messages[0], "Costfile > /tmp < wurde nicht gefunden oder Zugriff darauf möglich !");
}

// Adds logs written by the test itself to the clean state of the base class, for cases where each
// byte of the input matters.
class EvaluationFileTest : public EvaluationTest {
protected:
    // Returns the path to hand to run(). Several loops write the same name again with other
    // content and expect only the new calls, so the write has to replace the old file and not
    // append to it.
    std::string logFile(const std::string& name, const std::string& content) { return folder_.write(name, content); }
    TemporaryFolder folder_{"kalvento-log"};
};

TEST_F(EvaluationFileTest, EmptyLogGivesZeroTotalsAndNoMessage)
{
    // Emptiness must not depend on the layout: 0 is the event log, 1 the columns with the tariff,
    // 2 the columns with the logged cost.
    for (int layout : {0, 1, 2}) {
        run(layout, logFile("empty.log", ""));
        EXPECT_TRUE(CallList.isEmpty()) << layout;
        EXPECT_EQ(totalsOf(evaluation), (Totals{"00:00:00", "0", "0", "0.00 DM", "    0  B", "    0  B"})) << layout;
    }
    EXPECT_TRUE(scriptedUi().messages.empty());
    EXPECT_TRUE(scriptedUi().questions.empty());
}

TEST_F(EvaluationFileTest, LastLineWithOrWithoutALineFeed)
{
    struct Case {
        int layout;
        const char* lines;
    } cases[] = {
        {0, "05 Mar 10:00 BINK Stat Sent total: (3K)\n05 Mar 10:00 BINK 60 sec to System: 2:2476/12"},
        {1, "970305 1030 15 2:2476/12                91   24          1000     2000"},
        {2, "970305 1030 15 2:2476/12                91   24          1000     2000"},
    };
    for (const Case& c : cases) {
        CallList.removeAll();
        run(c.layout, logFile("a.log", c.lines));
        // The run without a line feed is the reference for the two that follow. In the event log
        // the node ends the line, so a carriage return left on it would turn 2:2476/12 into an
        // unknown node.
        const std::vector<Row> without = callRows();
        const Totals withoutTotals = totalsOf(evaluation);
        CallList.removeAll();
        run(c.layout, logFile("b.log", std::string(c.lines) + "\r\n"));
        ASSERT_EQ(without.size(), 1u) << c.layout;
        EXPECT_EQ(callRows(), without) << c.layout;
        EXPECT_EQ(totalsOf(evaluation), withoutTotals) << c.layout;
        // Ctrl-Z ends the log: what follows it is not read.
        CallList.removeAll();
        // The end mark stands at the start of a line and is followed by a complete, valid call. If
        // reading went on past it, the list would hold two rows.
        run(c.layout, logFile("c.log", std::string(c.lines) + "\r\n\x1A" + c.lines + "\r\n"));
        EXPECT_EQ(callRows(), without) << c.layout;
    }
}

TEST_F(EvaluationFileTest, CallsBeforeTheFirstStatLinesCountNoBytes)
{
    run(eventLog, logFile("a.log", "05 Mar 10:00 BINK 60 sec to System: 2:2476/12\r\n"
                                   "05 Mar 11:00 BINK Stat Sent total: (2K)\r\n"
                                   "05 Mar 11:00 BINK 60 sec to System: 2:2476/12\r\n"));
    const std::vector<Row> rows = callRows();
    ASSERT_EQ(rows.size(), 2u);
    // With no Stat line so far there is no figure to show, and just the unit remains. The second
    // call has a sent figure but still no received one, so each direction keeps its own state.
    EXPECT_EQ(rows[0].sent, "B");
    EXPECT_EQ(rows[0].received, "B");
    // The text is padded to seven characters, as "(2K)" ends its line. Where more text follows,
    // the padding is taken up by it, as in "2 KB 2:".
    EXPECT_EQ(rows[1].sent, "2 KB   ");
    EXPECT_EQ(rows[1].received, "B");
    EXPECT_EQ(evaluation.sentText, "    2 KB");
    EXPECT_EQ(evaluation.receivedText, "    0  B");
}

TEST_F(EvaluationFileTest, ByteTextsCutInsideTheNextFigureTakeTheUnitDirectly)
{
    run(eventLog, logFile("a.log", "05 Mar 10:00 BINK Stat Sent total: 2316  1024 files\r\n"
                                   "05 Mar 10:00 BINK Stat Rcvd total: 0  98765\r\n"
                                   "05 Mar 10:00 BINK 60 sec to System: 2:2476/12\r\n"
                                   "05 Mar 11:00 BINK Stat Sent total: (23456) files\r\n"
                                   "05 Mar 11:00 BINK 60 sec to System: 2:2476/12\r\n"));
    const std::vector<Row> rows = callRows();
    ASSERT_EQ(rows.size(), 2u);
    // Seven characters are taken from the start of the figure: "2316  1" from "2316  1024" and "0
    // 9876" from "0  98765". Each ends in a digit of the next number, and the B is put straight
    // behind it. In the bracketed "(23456)" the figure ends before the cut, so a blank separates
    // the unit.
    EXPECT_EQ(rows[0].sent, "2316  1B");
    EXPECT_EQ(rows[0].received, "0  9876B");
    EXPECT_EQ(rows[1].sent, "23456 B");
    // The number in front of the cut counts, as before.
    EXPECT_DOUBLE_EQ(evaluation.bytesSent, 2316 + 23456);
    EXPECT_DOUBLE_EQ(evaluation.bytesReceived, 0);
    // 2316 + 23456 is 25772 bytes, or 25.168 KB, cut to 25.16.
    EXPECT_EQ(evaluation.sentText, "25.16 KB");
    EXPECT_EQ(evaluation.receivedText, "    0  B");
}

TEST_F(EvaluationFileTest, LineThatIsBothAStatAndASystemLine)
{
    // The size in this line has to be taken over before the call is recorded, or the row would
    // show no sent bytes. The 7 KB count as 7168 bytes, and the text runs on into the node behind
    // the bracket.
    run(eventLog, logFile("a.log", "05 Mar 10:00 System: 60 Stat Sent (7K) 2:2476/12\r\n"));
    const std::vector<Row> rows = callRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].sent, "7 KB 2:");
    EXPECT_EQ(rows[0].node, "2:2476/12");
    EXPECT_DOUBLE_EQ(evaluation.bytesSent, 7168);
}

TEST_F(EvaluationFileTest, LongAndOddLinesAreReadWhole)
{
    const std::string longNode(100000, 'x');
    // Everything after "System: " is the node, blanks included. The long tail makes it differ from
    // the known 2:2476/12, so the zone is asked for, and the full text must reach both the
    // question and the row.
    std::string log = "05 Mar 10:00 BINK 60 sec to System: 2:2476/12 " + longNode + "\r\n";
    // A line of nothing but tabs yields no call and must not stop the reading, which is why two
    // rows are expected from three lines.
    log += std::string(200000, '\t') + "\r\n";
    const char nulLine[] = "05 Mar 10:00 \0\0 60 sec to System: 2:2476/12\r\n";
    // The length is given explicitly because a string built from the bare pointer would end at the
    // first NUL. The 1 taken off is the terminator that the compiler adds to the literal.
    log += std::string(nulLine, sizeof nulLine - 1);
    scriptedUi().answers = {{ScriptedAnswer::ok, 2}};
    run(eventLog, logFile("a.log", log));
    const std::vector<Row> rows = callRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].node, "2:2476/12 " + longNode);
    ASSERT_EQ(questions(), std::vector<std::string>{"2:2476/12 " + longNode});
    EXPECT_EQ(rows[0].zone, "Region 200km");
    // NUL is an ordinary character; the word that holds it counts as a word.
    EXPECT_EQ(rows[1].node, "2:2476/12");
    EXPECT_EQ(rows[1].online, "00:01:00");
}

// A FIFO would hang the run, /dev/zero would never end: neither is a log.
TEST_F(EvaluationFileTest, ALogThatIsNoRegularFileCannotBeOpened)
{
    for (const NonRegularFile& file : makeNonRegularFiles(folder_.path(), true)) {
        // The messages are cleared for each file so that exactly one can be expected per pass. The
        // list needs no clearing, as none of these files may add a call.
        scriptedUi().reset();
        run(eventLog, file.path.string());
        ASSERT_EQ(scriptedUi().messages.size(), 1u) << file.what;
        EXPECT_EQ(scriptedUi().messages[0],
                  "Costfile > " + file.path.string() + " < wurde nicht gefunden oder Zugriff darauf möglich !");
        EXPECT_EQ(totalsOf(evaluation), (Totals{"00:00:00", "0", "0", "0.00 DM", "    0  B", "    0  B"}))
            << file.what;
        EXPECT_TRUE(CallList.isEmpty()) << file.what;
    }
}

TEST_F(EvaluationFileTest, ALineLongerThanTheBoundIsCutAndTheNextOneCounts)
{
    const std::string prefix = "05 Mar 10:00 BINK 60 sec to System: 2:2476/12 ";
    // Three times the bound ensures that the surplus is longer than one further full line. It has
    // to be skipped up to the line feed: if it were read in pieces as new lines, the next real
    // call could be lost.
    const std::string endless(3 * TextInputFile::lineBound, 'x');
    run(eventLog, logFile("a.log", prefix + endless + "\r\n05 Mar 11:00 BINK 60 sec to System: 2:2476/12\r\n"));
    const std::vector<Row> rows = callRows();
    ASSERT_EQ(rows.size(), 2u);
    // Compared as a whole; a failure shows the lengths, not a megabyte of text.
    const std::string cut = "2:2476/12 " + endless.substr(0, TextInputFile::lineBound - prefix.size());
    EXPECT_TRUE(rows[0].node == cut) << rows[0].node.size() << " bytes, not " << cut.size();
    EXPECT_EQ(rows[1].node, "2:2476/12");
    // The 60 seconds are taken off the logged 11:00, which shows that the second line was read
    // from its start.
    EXPECT_EQ(rows[1].begin, "10:59");
}

// A read error is no end of the log: the totals of what was read stand, and
// the user is told that they are partial.
TEST_F(EvaluationFileTest, AReadErrorInTheLogIsTold)
{
    const std::string event = "05 Mar 10:00 BINK 60 sec to System: 2:2476/12\r\n";
    const std::string columns = "970305 1030 15 2:2476/12                91   24          1000     2000\r\n";
    // Each failure offset counts bytes from the start of the file, and calls is the number of
    // lines complete before it. One event line is 47 bytes long, so an offset 20 past it falls
    // right after the "60" of the second line, and that call must not count.
    struct Case {
        const char* what;
        int layout;
        std::string content;
        off_t failFrom;  // -1: no failure
        std::size_t calls;
    } cases[] = {
        {"read whole", eventLog, event + event, -1, 2},
        {"the first read fails", eventLog, event + event, 0, 0},
        {"a read after the first call fails", eventLog, event + event, static_cast<off_t>(event.size()), 1},
        {"a read in the second call fails", eventLog, event + event, static_cast<off_t>(event.size() + 20), 1},
        {"a read in the second call fails, columns", columnsTariff, columns + columns,
         static_cast<off_t>(columns.size() + 30), 1},
        {"a read fails, columns with their cost", columnsLoggedCost, columns + columns,
         static_cast<off_t>(columns.size()), 1},
    };
    for (const Case& c : cases) {
        scriptedUi().reset();
        CallList.removeAll();
        const std::string path = logFile("cost.log", c.content);
        {
            // The optional lets one loop serve the cases with and without a failure. The block
            // around it ends the failure with the run, so it cannot affect the files written for
            // the next case. The file has to exist first, since the failure is tied to its path.
            std::optional<FailingReads> failing;
            if (c.failFrom >= 0)
                failing.emplace(path, c.failFrom);
            run(c.layout, path);
        }
        EXPECT_EQ(CallList.numberOfElements(), c.calls) << c.what;
        // The total must agree with the list, so a call dropped from one has to be missing from
        // the other too.
        EXPECT_EQ(evaluation.callsText, IString::fromLong(static_cast<long>(c.calls))) << c.what;
        if (c.failFrom < 0) {
            EXPECT_TRUE(scriptedUi().messages.empty()) << c.what;
            // The undisturbed case ends here, since the checks below expect the read error
            // message.
            continue;
        }
        ASSERT_EQ(scriptedUi().messages.size(), 1u) << c.what;
        EXPECT_EQ(scriptedUi().messages[0], "Costfile > " + path +
                                                " < konnte wegen eines Lesefehlers nicht ganz gelesen werden ! "
                                                "Die Summen umfassen nur die Anrufe bis zu dieser Stelle.")
            << c.what;
    }
}

// A line that a read error cuts short may have lost the digits of its cost
// or of its node address: it counts nothing, and asks for no zone.
TEST_F(EvaluationFileTest, ALineThatAReadErrorCutsCountsNothing)
{
    const std::string columns = "970305 1030 15 2:2476/12                91   24          1000     2000\r\n";
    std::string dearer = columns;
    // The cost takes up the five characters from position 42. The replacement has the same length,
    // so the columns after it stay where they are.
    dearer.replace(42, 5, " 1200");
    const std::string event = "05 Mar 10:00 BINK 60 sec to System: 2:2476/12\r\n";
    struct Case {
        const char* what;
        int layout;
        std::string whole;  // the lines before the cut one
        std::string cut;
        // For the cost, 45 bytes end after " 12", and 12 / 12 is 1 unit where 1200 would give 100.
        // For the nodes, 36 bytes lead up to the address, so 40 leave its first four characters.
        std::size_t readOfCut;  // the bytes of the cut line before the error
    } cases[] = {
        // The cost " 1200" read as " 12": 1 unit instead of 100.
        {"in the cost", columnsLoggedCost, columns, dearer, 45},
        // "2:24" is found in the line of 2:2476/12, "2:99" in none.
        {"in a node address", eventLog, event, "06 Mar 11:00 BINK 60 sec to System: 2:2410/7\r\n", 40},
        {"in an unknown node address", eventLog, event, "06 Mar 11:00 BINK 60 sec to System: 2:999/1\r\n", 40},
    };
    for (const Case& c : cases) {
        scriptedUi().reset();
        CallList.removeAll();
        // The complete line alone gives the reference. The second run, with the cut line appended,
        // must match it in rows and totals, which proves that the cut line left no trace.
        run(c.layout, logFile("whole.log", c.whole));
        const std::vector<Row> wholeRows = callRows();
        const Totals wholeTotals = totalsOf(evaluation);
        ASSERT_EQ(wholeRows.size(), 1u) << c.what;

        scriptedUi().reset();
        CallList.removeAll();
        const std::string path = logFile("cost.log", c.whole + c.cut);
        {
            // The offset is measured in the whole file, so the length of the complete lines is
            // added to the position inside the cut one.
            FailingReads failing(path, static_cast<off_t>(c.whole.size() + c.readOfCut));
            run(c.layout, path);
        }
        EXPECT_EQ(callRows(), wholeRows) << c.what;
        EXPECT_EQ(totalsOf(evaluation), wholeTotals) << c.what;
        // An unknown node would normally bring up a question. Asking about half an address would
        // trouble the user with a node that does not exist, and "add" would even put it into the
        // table.
        EXPECT_EQ(questions(), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(scriptedUi().messages.size(), 1u) << c.what;
    }
}

// "-c/proc/self/mem": a regular file whose first read fails, no seam needed.
TEST_F(EvaluationTest, ALogWhoseFirstReadFailsIsTold)
{
    IWindow* const owner = reinterpret_cast<IWindow*>(0x1234);
    // The start of this file stands for address 0 of the process, which is normally unmapped, so
    // opening works and the first read fails. run() is not used because it passes no owner, and
    // the owner of the message is checked here.
    costLogName = "/proc/self/mem";
    evaluation.evaluate(owner);
    ASSERT_EQ(scriptedUi().messages.size(), 1u);
    EXPECT_EQ(scriptedUi().messages[0], "Costfile > /proc/self/mem < konnte wegen eines Lesefehlers nicht ganz gelesen "
                                        "werden ! Die Summen umfassen nur die Anrufe bis zu dieser Stelle.");
    EXPECT_EQ(scriptedUi().messageOwners[0], owner);
    EXPECT_EQ(totalsOf(evaluation), (Totals{"00:00:00", "0", "0", "0.00 DM", "    0  B", "    0  B"}));
}

// Needs neither a log nor the shared globals: it fills the counters directly and checks only how
// makeTotalTexts() turns them into texts.
TEST(TotalTexts, FromTheTotals)
{
    struct Case {
        std::int64_t seconds, calls, units;
        // Received stands before sent, in the order of the expected Totals. The cases 1023 and
        // 1024 mark the change of unit: the first is still written in bytes, the second as 1 KB.
        double received, sent;
        Totals expected;
    } cases[] = {
        {0, 0, 0, 0, 0, {"00:00:00", "0", "0", "0.00 DM", "    0  B", "    0  B"}},
        {3723, 2, 15, 1023, 1024, {"01:02:03", "2", "15", "1.80 DM", " 1023  B", "    1 KB"}},
        // 25 hours are shown modulo a day.
        {90000, 1, 1, 0, 0, {"01:00:00", "1", "1", "0.12 DM", "    0  B", "    0  B"}},
        // A negative count keeps its minus sign rather than wrapping.
        {-30, 1, -2, 0, 0, {"23:59:30", "1", "-2", "-0.24 DM", "    0  B", "    0  B"}},
        // Counts past 32 bits are written whole.
        {0, 4294967296, 4294967296, 0, 0, {"00:00:00", "4294967296", "4294967296", "515396075.52 DM", "    0  B",
                                            "    0  B"}},
        {0, 1, 4294967295, 1048576, 1536, {"00:00:00", "1", "4294967295", "515396075.40 DM", "    1 MB", "  1.5 KB"}},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps texts from the previous one from hiding a field that
        // makeTotalTexts() did not write.
        Evaluation evaluation;
        evaluation.onlineSeconds = c.seconds;
        evaluation.callCount = c.calls;
        evaluation.unitCount = c.units;
        evaluation.bytesReceived = c.received;
        evaluation.bytesSent = c.sent;
        evaluation.makeTotalTexts();
        EXPECT_EQ(totalsOf(evaluation), c.expected) << c.units;
    }
}
