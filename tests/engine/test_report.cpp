/*
 * Fills the global CallList with call records, lets CostReport write them into a temporary folder
 * and compares the bytes read back with golden files or with cells worked out by hand. The report
 * also takes its period from shared state, so the fixture resets that state around each test. The
 * line positions used throughout follow from one layout: nine lines for an empty list and one more
 * per call, with the period at index 2, the first call at index 6 and the totals second to last.
 * The later tests make the write fail and check both the false result and what is left on disk.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "amounts.h"
#include "callrows.h"
#include "childprocess.h"
#include "report.h"
#include "sharedstate.h"
#include "nonregularfiles.h"
#include "state.h"
#include "temporaryfolder.h"

namespace fs = std::filesystem;

namespace {

// Passed explicitly so that the expected dates do not depend on the LC_TIME of whoever runs the
// tests.
const DateFormat german = dateFormatFromText("%d.%m.%y");

std::string readFile(const fs::path& path) { return contentOf(path); }

// Returns the lines without their CR LF. A last piece that lacks the CR LF is reported as a
// failure and is not among the returned lines, and a lone CR or LF stays inside its line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // After the last CR LF, start lies just behind it, so it equals the size when the text ends
    // properly, and also when the text is empty.
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// Calls as the evaluation writes them: two of the event log (day and month
// name, hours and minutes, raw byte texts made readable), three of the column
// layouts (dates and times in eight characters, the log's seconds, byte texts
// of five characters).
void fillFixtureCalls()
{
    // The nine texts are node, date, zone, begin, end, online time, units with cost, bytes sent
    // and bytes received. The report writes all of them but the zone.
    CallList.addAsLast(recordOf({"2:2426/1010", "01 Sep", "Ort/City Bereich", "08:14", "08:17", "00:03:12",
                              "4 (0.48 DM)", "12 KB  ", "512  B"}));
    // Long node address, and no byte text received yet.
    CallList.addAsLast(recordOf({"2:2426/1010.123 ", "30 Sep", "Region 50km", "23:58", "00:02", "00:04:07",
                              "14 (1.68 DM)", "1.2 MB ", ""}));
    // The online time is in seconds here: 14:03.27 to 14:10.05 is 6 minutes 38 seconds, hence 398.
    CallList.addAsLast(recordOf({"2:2426/1010", "01.09.97", "Region 50km", "14:03.27", "14:10.05", "  398",
                              "8 (0.96 DM)", "120.5 KB", " 1000  B"}));
    // Units text longer than its cell.
    CallList.addAsLast(recordOf({"2:240/5853.4711", "15.09.97", "---", "09:00.00", "09:30.00", " 1800",
                              "12345 (1481.40 DM)", "1.177 MB", "    0  B"}));
    // A negative unit count is kept in the fixture on purpose for the totals: it lowers their sum
    // by one.
    CallList.addAsLast(recordOf({"2:2426/1010", "16.09.97", "---", "10:00.00", "10:00.30", "   30",
                              "-1 (-0.12 DM)", "  100  B", "9.765 KB"}));
}

// Gives each test an empty start, a period of September 1997 and a folder of its own. Tests may
// change the shared state and the process locale freely, since TearDown puts both back.
class ReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        costLogName = "/home/fido/binkley/cost.log";
        // Date takes month, day, year: Date(9, 30, 1997) shows up as 30.09.97 in the German
        // header.
        periodStart = Date(9, 1, 1997);
        periodEnd = Date(9, 30, 1997);
    }

    void TearDown() override
    {
        resetSharedState();
        // Some tests switch the whole process to a German locale, which would otherwise stay in
        // force for the tests that run after them.
        std::setlocale(LC_ALL, "C");
    }

    // The default report is built anew for each call. Pass another one to test a different date
    // format.
    bool writeFixtureTotals(const fs::path& file, CostReport report = CostReport(german))
    {
        // These totals match fillFixtureCalls() when it has run once: 192 + 247 + 398 + 1800 + 30
        // seconds are 2667, or 00:44:27, and 4 + 14 + 8 + 12345 - 1 units are 12370, at 0.12 DM
        // each 1484.40 DM. The report prints them as given, so tests with other calls can use them
        // too.
        return report.write(file.string(), "00:44:27", "12370", "1484.40 DM");
    }

    // Must stay declared before dir_, which is a reference into this object and is initialized
    // from it.
    TemporaryFolder folder_{"kalvento-report"};
    const fs::path& dir_ = folder_.path();
};

// The golden files hold the report byte for byte, CR LF included. The process
// locale must not change a single byte of it.
class ReportGolden : public ReportTest, public testing::WithParamInterface<const char*> {};

TEST_P(ReportGolden, CallsOfAllLayoutForms)
{
    // setlocale returns null for a locale the system lacks. The test is then skipped, because
    // running on in the old locale would prove nothing.
    if (!std::setlocale(LC_ALL, GetParam()))
        GTEST_SKIP() << GetParam() << " is not installed";
    fillFixtureCalls();
    const fs::path file = dir_ / "SEPTEMBE.cst";
    ASSERT_TRUE(writeFixtureTotals(file));
    EXPECT_EQ(readFile(file), readFile(KALVENTO_FIXTURES "/report/calls.txt"));
    EXPECT_EQ(CallList.numberOfElements(), 5u) << "the report must not change the list";
}

// With no calls just the fixed frame of the report is left. The period crosses the turn of the
// century, where the two-digit year falls from 99 to 00.
TEST_P(ReportGolden, EmptyListIsNineLines)
{
    if (!std::setlocale(LC_ALL, GetParam()))
        GTEST_SKIP() << GetParam() << " is not installed";
    costLogName = "";
    periodStart = Date(12, 31, 1999);
    periodEnd = Date(1, 1, 2000);
    const fs::path file = dir_ / "empty.cst";
    ASSERT_TRUE(CostReport(dateFormatFromText("%m/%d/%y")).write(file.string(), "00:00:00", "0", "0.00 DM"));
    const std::string written = readFile(file);
    EXPECT_EQ(written, readFile(KALVENTO_FIXTURES "/report/empty.txt"));
    EXPECT_EQ(linesOf(written).size(), 9u);
}

// Test names may hold only letters, digits and underscores, so "de_DE.UTF-8" cannot serve as one.
// A third locale would need its own name here, as names must be unique.
INSTANTIATE_TEST_SUITE_P(ProcessLocales, ReportGolden, testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) { return info.index == 0 ? "C" : "German"; });

// One record in the list, the row that the report makes of it.
TEST_F(ReportTest, RowCellsAreCutAndAlignedPerColumn)
{
    struct Case {
        const char* what;
        CallRecord call;
        const char* row;
    };
    // Cells are 13, 6, 5, 5, 8, 16, 8 and 8 characters wide. The cut comes before the stripping: "
    // 2:2426/1010.5" is cut to its first 13 characters, "  2:2426/1010", and then loses its two
    // blanks, so ".5" is gone although the stripped text would have fitted.
    const Case cases[] = {
        {"short texts show each column's alignment", recordOf({"n", "d", "z", "b", "e", "o", "u", "s", "r"}),
         "|n            |  d   |  b  |  e  |       o|               u|       s|       r|"},
        {"odd blanks go to the right of centred cells", recordOf({"ab", "ab", "z", "ab", "abcd", "ab", "ab", "ab", "ab"}),
         "|ab           |  ab  | ab  |abcd |      ab|              ab|      ab|      ab|"},
        {"texts longer than their cells keep their first characters",
         recordOf({"ABCDEFGHIJKLMNOP", "12345678", "zone", "1234567", "abcdefg", "123456789", "0123456789abcdefXYZ",
                "123456789", "abcdefghi"}),
         "|ABCDEFGHIJKLM|123456|12345|abcde|12345678|0123456789abcdef|12345678|abcdefgh|"},
        {"blanks around texts are stripped after the cut",
         recordOf({"  2:2426/1010.5", " 1 Sep ", "z", " 8:14", "8:17 ", "   30", " 4 (0.48 DM) ", " 1 KB ", "\t2  B\t"}),
         "|2:2426/1010  |1 Sep |8:14 |8:17 |      30|     4 (0.48 DM)|    1 KB|    2  B|"},
        {"the zone is not written", recordOf({"", "", "Ort/City Bereich", "", "", "", "", "", ""}),
         "|             |      |     |     |        |                |        |        |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallList.removeAll();
        CallList.addAsLast(c.call);
        const fs::path file = dir_ / "row.cst";
        ASSERT_TRUE(writeFixtureTotals(file));
        const std::vector<std::string> lines = linesOf(readFile(file));
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[6], c.row);
    }
}

// Every cell is what fitText makes of the text, for any bytes the texts hold.
TEST_F(ReportTest, CellsAgreeWithFitText)
{
    // Texts with NUL bytes need the explicit length, or they would end at the first NUL. No text
    // holds CR directly followed by LF, which linesOf would take for the end of a line.
    const std::string texts[] = {
        "",
        " ",
        std::string("\t\n\v\f\r "),
        "abc",
        "  abc  ",
        "1234567890123456789",
        "      abcdefghijklmnopqrstuvwxyz",
        "abcdefghijklm   ",
        std::string("a\0b\0", 4),
        "x\ty z",
        "\xe4\xf6\xfc\xdf\xff\x1a",
    };
    // Widths and modes go together by index, in the order of the written cells. Mode 0 aligns
    // left, 1 centres and 2 aligns right.
    const unsigned widths[] = {13, 6, 5, 5, 8, 16, 8, 8};
    const int modes[] = {0, 1, 1, 1, 2, 2, 2, 2};
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const IString t(text);
        CallList.removeAll();
        CallList.addAsLast(recordOf({text, text, text, text, text, text, text, text, text}));
        const fs::path file = dir_ / "cells.cst";
        ASSERT_TRUE(CostReport(german).write(file.string(), t, t, t));
        const std::vector<std::string> lines = linesOf(readFile(file));
        ASSERT_EQ(lines.size(), 10u);

        std::string row = "|";
        for (int i = 0; i < 8; ++i)
            row += fitText(t, widths[i], modes[i]).str() + "|";
        EXPECT_EQ(lines[6], row);

        // The 33 blanks stand in for the first four cells with the bars before them: 1 + 13 + 1 +
        // 6 + 1 + 5 + 1 + 5.
        std::string totals = std::string(33, ' ') + "|" + fitText(t, 8, 2).str() + "|" +
                             fitText(t + " (" + t + ")", 16, 2).str() + "|";
        // Stops at 60 because the last two cells are byte sums, not one of the texts passed to
        // write.
        EXPECT_EQ(lines[8].substr(0, 60), totals);
    }
}

// The byte totals are the record texts read back, not the cells they were cut to.
TEST_F(ReportTest, ByteTotalsAddUpTheRecordTexts)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> sentAndReceived;
        const char* bytes;  // the last two cells of the totals row
    };
    // The leading number counts, not figures further on: "0  98B" adds 0 and "2316  1B" adds 2316.
    // Units are steps of 1024 and surplus digits are cut, not rounded: 2316 / 1024 is 2.2617 and
    // shows as 2.261 KB. "1234B", with no blank before the B, reads as 0.
    const Case cases[] = {
        {"bytes and kilobytes", {{"  100  B", "    1 KB"}, {"  924  B", "  1.5 KB"}}, "    1 KB|  2.5 KB|"},
        {"texts read as 0 add nothing", {{"1234B", "17"}, {"", "abc KB"}, {"  512  B", "    3  B"}},
         "  512  B|    3  B|"},
        {"a text longer than its cell still counts whole", {{"          2000 B", "1 MB"}}, "1.953 KB|    1 MB|"},
        {"megabytes", {{"1023. KB", "1.177 MB"}, {"    1 KB", "1.177 MB"}}, "    1 MB|2.354 MB|"},
        {"the event log's texts with B straight behind a later figure",
         {{"0  98B", "12345 B"}, {"2316  1B", " 1234 B"}}, "2.261 KB|13.26 KB|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallList.removeAll();
        for (const auto& [sent, received] : c.sentAndReceived)
            CallList.addAsLast(recordOf({"2:2426/1010", "01 Sep", "z", "08:14", "08:17", "00:03:12", "4 (0.48 DM)",
                                      sent, received}));
        const fs::path file = dir_ / "bytes.cst";
        ASSERT_TRUE(writeFixtureTotals(file));
        const std::vector<std::string> lines = linesOf(readFile(file));
        ASSERT_EQ(lines.size(), 9 + c.sentAndReceived.size());
        const std::string& totals = lines[lines.size() - 2];
        // 78 is 33 blanks, 27 characters for online time and units with cost, and 18 for the two
        // byte cells. The check also keeps substr(60) within the line.
        ASSERT_EQ(totals.size(), 78u);
        EXPECT_EQ(totals.substr(60), c.bytes);
    }
}

TEST_F(ReportTest, TotalsRowShowsTheGivenTexts)
{
    struct Case {
        const char* online;
        const char* units;
        const char* cost;
        const char* cells;  // positions 34 to 60 of the totals row
    };
    // No calls are in the list, so the texts can come only from the arguments. Units and cost are
    // joined as "units (cost)" in 16 characters: "8333 (999.96 DM)" fills them exactly, and one
    // more digit in the cost makes 17.
    const Case cases[] = {
        {"00:44:27", "12", "1.44 DM", "|00:44:27|    12 (1.44 DM)|"},
        {"01:00:00", "8333", "999.96 DM", "|01:00:00|8333 (999.96 DM)|"},
        // From 8334 units on the closing bracket goes first, then the end of " DM".
        {"01:00:00", "8334", "1000.08 DM", "|01:00:00|8334 (1000.08 DM|"},
        {"01:00:00", "123456", "14814.72 DM", "|01:00:00|123456 (14814.72|"},
        {"", "", "", "|        |              ()|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const fs::path file = dir_ / "totals.cst";
        ASSERT_TRUE(CostReport(german).write(file.string(), c.online, c.units, c.cost));
        const std::vector<std::string> lines = linesOf(readFile(file));
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[7].substr(0, 33), std::string(33, ' '));
        EXPECT_EQ(lines[7].substr(33, 27), c.cells);
    }
}

TEST_F(ReportTest, HeaderDatesFollowTheDateFormat)
{
    struct Case {
        const char* dateFormatText;
        const char* period;
    };
    // Order and separator come from the format, but the year is written with two digits even for
    // %Y. A format in none of the known orders falls back to month/day/year with slashes.
    const Case cases[] = {
        {"%d.%m.%y", "01.09.97 - 30.09.97"},
        {"%d.%m.%Y", "01.09.97 - 30.09.97"},
        {"%d/%m/%Y", "01/09/97 - 30/09/97"},
        {"%m/%d/%y", "09/01/97 - 09/30/97"},
        {"%m-%d-%Y", "09-01-97 - 09-30-97"},
        {"%Y-%m-%d", "97-09-01 - 97-09-30"},
        {"%Y.%m.%d", "97.09.01 - 97.09.30"},
        {"%Y/%d/%m", "09/01/97 - 09/30/97"},  // none of the three orders
        {"%H:%M", "09/01/97 - 09/30/97"},     // no date at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateFormatText);
        const fs::path file = dir_ / "dates.cst";
        ASSERT_TRUE(CostReport(dateFormatFromText(c.dateFormatText)).write(file.string(), "", "", ""));
        // at() throws if the report is too short, where [] would read past the end.
        EXPECT_EQ(linesOf(readFile(file)).at(2), std::string("Der angegebene Zeitraum :") + c.period);
    }
}

// Without a date format of its own the report takes LC_TIME from the
// environment, whatever locale the process has set.
TEST_F(ReportTest, HeaderDatesFromTheUserSettings)
{
    // LC_ALL overrides LC_TIME, so it has to be out of the way before a case can set LC_TIME. LANG
    // is cleared so that nothing of the caller's settings remains.
    const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        // Copied before unsetenv, after which the pointer may no longer be valid. The optional
        // keeps a variable that was unset apart from one that was set to an empty text.
        if (const char* value = std::getenv(names[i]))
            saved[i] = value;
        unsetenv(names[i]);
    }
    struct Case {
        const char* timeSettings;
        const char* processLocale;
        const char* period;
    };
    // The first two cases set environment and process locale against each other, so a report that
    // followed the process locale would fail both.
    const Case cases[] = {
        {"de_DE.UTF-8", "C", "01.09.97 - 30.09.97"},
        {"C", "de_DE.UTF-8", "09/01/97 - 09/30/97"},
        {"de_DE.UTF-8", "de_DE.UTF-8", "01.09.97 - 30.09.97"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeSettings) + " in " + c.processLocale);
        if (!std::setlocale(LC_ALL, c.processLocale)) {
            ADD_FAILURE() << c.processLocale << " is not installed";
            // Goes on with the next case instead of leaving the test, because the environment is
            // restored after the loop.
            continue;
        }
        setenv("LC_TIME", c.timeSettings, 1);
        const fs::path file = dir_ / "user.cst";
        // The report is created after LC_TIME is set, so it meets the settings of this case.
        ASSERT_TRUE(CostReport().write(file.string(), "", "", ""));
        EXPECT_EQ(linesOf(readFile(file)).at(2), std::string("Der angegebene Zeitraum :") + c.period);
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], saved[i]->c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST_F(ReportTest, ExistingFileIsReplaced)
{
    const fs::path file = dir_ / "twice.cst";
    {
        // The inner block closes the stream, so the old bytes are in the file before the report is
        // written over it.
        std::ofstream old(file, std::ios::binary);
        old << std::string(5000, 'x');
    }
    fillFixtureCalls();
    ASSERT_TRUE(writeFixtureTotals(file));
    // The second write replaces a report with the same one. Appended or leftover bytes would show
    // in the comparison.
    ASSERT_TRUE(writeFixtureTotals(file));
    EXPECT_EQ(readFile(file), readFile(KALVENTO_FIXTURES "/report/calls.txt"));
}

TEST_F(ReportTest, FileThatCannotBeCreatedGivesFalseAndCreatesNothing)
{
    fillFixtureCalls();
    const fs::path missing = dir_ / "no-such-dir" / "report.cst";
    EXPECT_FALSE(writeFixtureTotals(missing));
    EXPECT_FALSE(fs::exists(dir_ / "no-such-dir"));

    // A name that is a directory.
    EXPECT_FALSE(writeFixtureTotals(dir_));
    EXPECT_TRUE(fs::is_directory(dir_));

    // A directory in which nothing may be created, for a user whom the
    // permissions bind (root may create anyway).
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    openForOthers(dir_);
    giveToUnprivilegedUser(locked);
    // Without the write permission names in the directory can still be looked up, but none can be
    // added.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // The child's exit code is turned round: 1 if the report was written, 0 if it was refused.
    // succeeded() therefore means that the write failed as expected.
    const ChildOutcome refused =
        runAsUnprivilegedUser([&] { return writeFixtureTotals(locked / "report.cst") ? 1 : 0; });
    EXPECT_TRUE(refused.succeeded()) << "the report was written: " << refused.describe();
    EXPECT_FALSE(fs::exists(locked / "report.cst"));

    // The same writer can still write a report afterwards.
    CostReport report(german);
    EXPECT_FALSE(report.write((dir_ / "no-such-dir" / "x.cst").string(), "00:44:27", "12370", "1484.40 DM"));
    EXPECT_TRUE(report.write((dir_ / "ok.cst").string(), "00:44:27", "12370", "1484.40 DM"));
    EXPECT_EQ(readFile(dir_ / "ok.cst"), readFile(KALVENTO_FIXTURES "/report/calls.txt"));
}

TEST_F(ReportTest, WriteErrorGivesFalse)
{
    // On Linux this device answers writes with "no space left"; other systems may not have it.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    fillFixtureCalls();
    EXPECT_FALSE(writeFixtureTotals("/dev/full"));

    // A large report fails the same way, with the error met while writing.
    for (int i = 0; i < 2000; ++i)
        fillFixtureCalls();
    // By now the list holds 2001 times 5 calls. At 78 characters and CR LF per row that is about
    // 800 KB.
    EXPECT_FALSE(writeFixtureTotals("/dev/full"));
}

// A save on a full disk leaves the old report as it was, or no file at all.
TEST_F(ReportTest, AFailedWriteLeavesTheOldReportOrNone)
{
    // 1000 calls make 80000 bytes of rows, four times the limit set below, so the report cannot be
    // completed. The old report of 5002 bytes stays well under it.
    for (int i = 0; i < 200; ++i)
        fillFixtureCalls();
    const fs::path file = dir_ / "report.cst";
    const std::string old = std::string(5000, 'x') + "\r\n";
    for (const bool withOldReport : {true, false}) {
        if (withOldReport) {
            std::ofstream(file, std::ios::binary) << old;
        }
        {
            FileSizeLimit limit(20000);
            EXPECT_FALSE(writeFixtureTotals(file));
        }
        if (withOldReport) {
            EXPECT_EQ(readFile(file), old);
            // Looks at the whole folder, so that a partly written file under another name would be
            // noticed as well.
            EXPECT_EQ(folder_.entries(), std::vector<std::string>{"report.cst"});
        } else {
            EXPECT_TRUE(folder_.entries().empty());
        }
        // Clears the old report for the round without one. Removing a file that does not exist is
        // no error.
        fs::remove(file);
    }
}

// As the configuration: a report nobody may write stays, root or not, and so
// does anything that is no regular file.
TEST_F(ReportTest, AReadOnlyReportOrOneThatIsNoFileStays)
{
    fillFixtureCalls();
    const fs::path locked = dir_ / "locked.cst";
    std::ofstream(locked, std::ios::binary) << "old\r\n";
    // These permissions alone do not stop root from opening the file for writing, so as root the
    // refusal cannot come from a failed open.
    fs::permissions(locked, fs::perms(0444));
    EXPECT_FALSE(writeFixtureTotals(locked));
    EXPECT_EQ(readFile(locked), "old\r\n");

    for (const NonRegularFile& file : makeNonRegularFiles(dir_, false)) {
        EXPECT_FALSE(writeFixtureTotals(file.path)) << file.what;
        // Compares the type after the write: replacing the entry with a newly written report would
        // have turned it into a regular file.
        EXPECT_EQ(fs::status(file.path).type(), file.type) << file.what;
    }
}

}  // namespace
