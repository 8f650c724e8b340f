// The line operations of an evaluation, one line at a time.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "amounts.h"
#include "evaluation.h"
#include "logfields.h"
#include "scriptedui.h"
#include "sharedstate.h"
#include "state.h"
#include "testperiod.h"

namespace {

// A line of the column layouts, every field in its columns.
std::string columnsLine(const char* yymmdd, const char* hhmm, const char* ss, const char* node,
                        const char* online, const char* cost, const char* received = "0", const char* sent = "0")
{
    // The precision cuts a field that is too long and the width fills one that is too short, so a
    // field cannot push the next out of place. The widths, with three single blanks, add up to 70
    // characters.
    char line[128];
    std::snprintf(line, sizeof line, "%-6.6s %-4.4s %-2.2s %-15.15s%7s%5.5s%5.5s%5s%9.9s%9.9s", yymmdd, hhmm, ss,
                  node, "", online, cost, "", received, sent);
    return line;
}

class LineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scriptedUi().reset();
        resetSharedState();
        setPeriod(1, 3, 1997, 31, 3, 1997);
    }
    void TearDown() override { resetSharedState(); }
    Evaluation evaluation;
};

}  // namespace

TEST(ColumnsLine, HelperPutsFieldsInTheirColumns)
{
    // Guards the helper that other tests rely on. The offsets here count from 0 while
    // IString::subString counts from 1, so the online time at offset 37 is read there as column
    // 38.
    const std::string line = columnsLine("970305", "1030", "15", "2:2448/2010", "120", "36", "1000", "2000");
    EXPECT_EQ(line.size(), 70u);
    EXPECT_EQ(line.substr(0, 6), "970305");
    EXPECT_EQ(line.substr(7, 4), "1030");
    EXPECT_EQ(line.substr(12, 2), "15");
    EXPECT_EQ(line.substr(15, 15), "2:2448/2010    ");
    EXPECT_EQ(line.substr(37, 5), "  120");
    EXPECT_EQ(line.substr(42, 5), "   36");
    EXPECT_EQ(line.substr(52, 9), "     1000");
    EXPECT_EQ(line.substr(61, 9), "     2000");
}

TEST_F(LineTest, PeriodTestOfTheEventLog)
{
    // Day and month are filled in whatever the result, and an unknown month gives 0. Dates are
    // compared with 31 days to each month, so 32 Feb falls level with 1 March and lies inside. In
    // the period from 15 December to 15 January a January line is taken as January of the start
    // year, which is before the start, and is left out.
    struct Case {
        const char* line;
        int d1, m1, d2, m2;
        bool expected;
        int day, month;
    } cases[] = {
        {"05 Mar 12:34 x", 1, 3, 31, 3, true, 5, 3},
        {"01 Mar 12:34 x", 1, 3, 31, 3, true, 1, 3},
        {"31 Mar 12:34 x", 1, 3, 31, 3, true, 31, 3},
        {"28 Feb 12:34 x", 1, 3, 31, 3, false, 28, 2},
        {"01 Apr 12:34 x", 1, 3, 31, 3, false, 1, 4},
        {" 5 Mar 12:34 x", 1, 3, 31, 3, true, 5, 3},
        // Every month counts 31 days, so day 32 of February is 1 March.
        {"32 Feb 12:34 x", 1, 3, 31, 3, true, 32, 2},
        // Month names count only in this exact spelling.
        {"05 mar 12:34 x", 1, 3, 31, 3, false, 5, 0},
        {"05 MAR 12:34 x", 1, 3, 31, 3, false, 5, 0},
        // A line whose month is no month name lies in no period, even one
        // whose key it would reach.
        {"99 Xyz 12:34 x", 1, 1, 31, 12, false, 99, 0},
        {"", 1, 3, 31, 3, false, 0, 0},
        {"05 Mar", 1, 3, 31, 3, true, 5, 3},
        {"05 Ma", 1, 3, 31, 3, false, 5, 0},
        // Every line is taken into the start year.
        {"05 Jan 12:34 x", 15, 12, 15, 1, false, 5, 1},
        {"20 Dec 12:34 x", 15, 12, 15, 1, true, 20, 12},
    };
    for (const Case& c : cases) {
        // An end month before the start month means that the period runs over New Year, so the end
        // lies in 1998.
        setPeriod(c.d1, c.m1, 1997, c.d2, c.m2, c.m2 < c.m1 ? 1998 : 1997);
        evaluation.logLine = c.line;
        EXPECT_EQ(evaluation.isInPeriod(), c.expected) << c.line;
        EXPECT_EQ(evaluation.lineDay, c.day) << c.line;
        EXPECT_EQ(evaluation.lineMonth, c.month) << c.line;
        EXPECT_EQ(evaluation.lineYear, 1997) << c.line;
        // The date text is the first six characters of the line, set even when the line lies
        // outside the period.
        EXPECT_EQ(evaluation.callDate, IString(c.line).subString(1, 6)) << c.line;
    }
}

TEST_F(LineTest, PeriodTestOfTheColumnLayouts)
{
    struct Case {
        const char* yymmdd;
        bool expected;
        int day, month;
    } cases[] = {
        {"970305", true, 5, 3},  {"970301", true, 1, 3},  {"970331", true, 31, 3}, {"970228", false, 28, 2},
        {"970401", false, 1, 4}, {"970232", true, 32, 2},
        // The two-digit year plays no part: the line is taken into the start year.
        {"550315", true, 15, 3}, {"      ", false, 0, 0},
    };
    // 7 stands for an arbitrary layout number: whatever is not the event log is read by columns.
    for (int layout : {1, 2, 7}) {
        logLayout = layout;
        for (const Case& c : cases) {
            evaluation.logLine = columnsLine(c.yymmdd, "1030", "00", "1:1/1", "60", "12");
            // A marker that shows the column layouts leave callDate to other code.
            evaluation.callDate = "untouched";
            EXPECT_EQ(evaluation.isInPeriod(), c.expected) << c.yymmdd << " layout " << layout;
            EXPECT_EQ(evaluation.lineDay, c.day) << c.yymmdd;
            EXPECT_EQ(evaluation.lineMonth, c.month) << c.yymmdd;
            EXPECT_EQ(evaluation.lineYear, 1997);
            EXPECT_EQ(evaluation.callDate, "untouched");
        }
    }
    // The layout is still the last one of the loop, so this is an empty line read by columns.
    evaluation.logLine = "";
    EXPECT_FALSE(evaluation.isInPeriod());
}

TEST(MonthNumber, ExactThreeLetterNamesOnly)
{
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(Evaluation::monthNumber(names[month - 1]), month) << names[month - 1];
    // Case, length and blanks all count, and whatever is not one of the twelve names gives 0,
    // which the period test uses for a line without a month.
    for (const char* other : {"jan", "JAN", "Ja", "Jan ", " Jan", "Xyz", ""})
        EXPECT_EQ(Evaluation::monthNumber(other), 0) << '"' << other << '"';
}

TEST_F(LineTest, OnlineSecondsOfASystemLine)
{
    // The duration is the fifth word, read as a number from its start: "45abc" gives 45 and "abc"
    // none. A result below 1 is raised to 1, so a connection always lasts at least a second, and a
    // number too large for an int stops at 2147483647.
    struct Case {
        const char* line;
        int expected;
    } cases[] = {
        {"05 Mar 12:34 Call 60 s to System: 1:1/1", 60},
        {"05 Mar 12:34 Call 0 s to System: 1:1/1", 1},
        {"05 Mar 12:34 Call -7 s to System: 1:1/1", 1},
        {"05 Mar 12:34 Call abc s to System: 1:1/1", 1},
        {"05 Mar 12:34 Call 45abc s System: 1:1/1", 45},
        {"05 Mar 12:34 System:", 1},
        {"", 1},
        // The fifth word is the last: it reaches to the end of the line.
        {"05 Mar 12:34 System: 75", 75},
        {"05 Mar 12:34 System: 75  ", 75},
        {"05\tMar\t12:34\tSystem:\t33\ts", 33},
        {"05 Mar 12:34 Call 99999999999999999999 s to System: 1:1/1", 2147483647},
    };
    for (const Case& c : cases) {
        evaluation.logLine = c.line;
        EXPECT_EQ(evaluation.systemLineSeconds(), c.expected) << c.line;
    }
}

TEST_F(LineTest, SystemLineFillsTheCallFields)
{
    NodeZoneList.addAsLast("2:2448/2010 - Ort/City Bereich");
    NodeZoneList.addAsLast("2:240/5000 - Region 50km");
    // Units are rounded up: 91 s at 90 s per unit make 2. The begin times fit an end minute
    // counted up to its last second: 10:34:59 less 91 s is 10:33:28, shown as 10:33, whereas
    // 10:34:00 would give 10:32. In the case of 90000 s the shown time folds to 01:00:00, but the
    // charge does not: 90000 / 90 is 1000 units.
    struct Case {
        const char* line;
        const char* online;
        const char* begin;
        const char* end;
        const char* node;
        int units;
        const char* zone;
        int seconds;
    } cases[] = {
        // Wednesday, zone 0, hour 10: 90 s per unit.
        {"05 Mar 10:34 Call 91 s to System: 2:2448/2010", "00:01:31", "10:33", "10:34", "2:2448/2010", 2,
         "Ort/City Bereich", 91},
        {"05 Mar 12:34 Call 60 s to System: 2:2448/2010", "00:01:00", "12:33", "12:34", "2:2448/2010", 1,
         "Ort/City Bereich", 60},
        // Begin wraps back over midnight.
        {"05 Mar 00:00 Call 120 s to System: 2:2448/2010", "00:02:00", "23:58", "00:00", "2:2448/2010", 1,
         "Ort/City Bereich", 120},
        // A time of day of more than a day shows modulo 24 hours; the tariff
        // takes every second.
        {"05 Mar 10:00 Call 90000 s to System: 2:2448/2010", "01:00:00", "09:00", "10:00", "2:2448/2010", 1000,
         "Ort/City Bereich", 90000},
        // A blank at the end of the address stays, and the address is still
        // found in its own line.
        {"05 Mar 10:34 Call 91 s to System: 2:240/5000 ", "00:01:31", "10:33", "10:34", "2:240/5000 ", 4,
         "Region 50km", 91},
        {"05 Mar 10:34 Call 0 s to System: 2:240/5000", "00:00:01", "10:34", "10:34", "2:240/5000", 1,
         "Region 50km", 1},
        // A damaged hour is folded into the day: 26 is charged as 2 o'clock.
        {"05 Mar 26:10 Call 121 s to System: 2:240/5000", "00:02:01", "02:08", "26:10", "2:240/5000", 2,
         "Region 50km", 121},
    };
    for (const Case& c : cases) {
        evaluation.logLine = c.line;
        // Has to come before the line is charged, since it fills in the day, month and year of the
        // line and the tariff depends on the weekday.
        ASSERT_TRUE(evaluation.isInPeriod()) << c.line;
        // The total grows from case to case, so the share of one line is the difference from the
        // value before it.
        const std::int64_t before = evaluation.onlineSeconds;
        EXPECT_EQ(evaluation.takeSystemLine(), c.units) << c.line;
        EXPECT_EQ(evaluation.callOnline, c.online) << c.line;
        EXPECT_EQ(evaluation.callBegin, c.begin) << c.line;
        EXPECT_EQ(evaluation.callEnd, c.end) << c.line;
        EXPECT_EQ(evaluation.callNode, c.node) << c.line;
        EXPECT_EQ(evaluation.callUnits, IString::fromLong(c.units)) << c.line;
        EXPECT_EQ(evaluation.callZone, c.zone) << c.line;
        EXPECT_EQ(evaluation.onlineSeconds - before, c.seconds) << c.line;
    }
    // All nodes of the cases are in the table, including the one with a trailing blank, so nobody
    // may be asked.
    EXPECT_TRUE(scriptedUi().questions.empty());
}

TEST_F(LineTest, SystemLineWithoutANinthWordTakesTheWholeLine)
{
    scriptedUi().answers.push_back({ScriptedAnswer::ok, 3});
    // The node is normally the ninth word, behind "to System:". This line has seven words, so the
    // whole line with a blank added serves as the node; it is in no table line and leads to a
    // question.
    evaluation.logLine = "05 Mar 10:34 Call 91 s System:";
    ASSERT_TRUE(evaluation.isInPeriod());
    evaluation.takeSystemLine();
    EXPECT_EQ(evaluation.callNode, "05 Mar 10:34 Call 91 s System: ");
    ASSERT_EQ(scriptedUi().questions.size(), 1u);
    EXPECT_EQ(scriptedUi().questions[0], "05 Mar 10:34 Call 91 s System: ");
    EXPECT_EQ(evaluation.callZone, "Fernzone");
}

TEST_F(LineTest, SystemLineChargesTheBandOfTheEndHour)
{
    NodeZoneList.addAsLast("1:1/1 - Ort/City Bereich");
    NodeZoneList.addAsLast("1:1/6 - Welt I");
    // The hour at the end of the call picks the band for its whole length. At 04:59 on Saturday
    // 240 s fit one night unit, at 05:00 they take two day units of 150 s, and 3000 / 240 is 12.5
    // and so 13. For zone 6 100 / 5.4 rounds up to 19, while 100 / 5 is exactly 20. Hour -3 folds
    // to 21.
    struct Case {
        const char* line;
        int units;
    } cases[] = {
        // Saturday, zone 0: night band 240 s, day band 150 s.
        {"08 Mar 04:59 Call 240 s to System: 1:1/1", 1},
        {"08 Mar 05:00 Call 240 s to System: 1:1/1", 2},
        {"08 Mar 21:00 Call 240 s to System: 1:1/1", 1},
        // The call began in the day band; the end hour decides.
        {"08 Mar 21:00 Call 3000 s to System: 1:1/1", 13},
        // Zone 6 at 21 o'clock: 5.4 s on Sunday, 5 s on Wednesday.
        {"09 Mar 21:10 Call 100 s to System: 1:1/6", 19},
        {"05 Mar 21:10 Call 100 s to System: 1:1/6", 20},
        // A negative hour is folded into the day as well.
        {"09 Mar -3:10 Call 100 s to System: 1:1/6", 19},
    };
    for (const Case& c : cases) {
        evaluation.logLine = c.line;
        ASSERT_TRUE(evaluation.isInPeriod()) << c.line;
        EXPECT_EQ(evaluation.takeSystemLine(), c.units) << c.line;
    }
}

TEST(FourDigitYear, CenturyOfATwoDigitYear)
{
    // The present year is a parameter, so the results do not depend on the day the test runs. In
    // 2026 the year 26 is 2026, but 27 would lie in the future and becomes 1927.
    struct Case {
        int year, today, expected;
    } cases[] = {
        // Before 2000 every year lies in the 1900s.
        {99, 1998, 1999}, {5, 1998, 1905}, {0, 1999, 1900},
        // From 2000 on: the latest such year that is not in the future.
        {99, 2000, 1999}, {0, 2000, 2000}, {1, 2000, 1901}, {99, 2026, 1999}, {26, 2026, 2026},
        {27, 2026, 1927}, {0, 2026, 2000}, {5, 2100, 2005}, {0, 2100, 2100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fourDigitYear(c.year, c.today), c.expected) << c.year << " in " << c.today;
}

TEST_F(LineTest, TariffUnitsOfAColumnsLine)
{
    logLayout = columnsTariff;
    NodeZoneList.addAsLast("1:1/1 - Ort/City Bereich");
    NodeZoneList.addAsLast("1:1/2 - Region 50km");
    // Unlike a system line, a column line is charged by its begin hour, and 0 seconds cost 0 units
    // instead of being raised to 1. The cases with year 99 show that the century matters: 150 s
    // are one unit on Saturday 6 March 1999, but 150 / 90 makes two on Friday 6 March 2099.
    struct Case {
        const char* yymmdd;
        const char* hhmm;
        const char* node;
        const char* online;
        int today;
        int units;
        const char* zone;
    } cases[] = {
        // Wednesday 5 March 1997, zone 0 at 10 o'clock: 90 s per unit.
        {"970305", "1030", "1:1/1", "91", 2026, 2, "Ort/City Bereich"},
        {"970305", "1030", "1:1/1", "90", 2026, 1, "Ort/City Bereich"},
        {"970305", "1030", "1:1/1", "0", 2026, 0, "Ort/City Bereich"},
        // The begin hour decides, for the whole call.
        {"970305", "0259", "1:1/2", "121", 2026, 2, "Region 50km"},
        // A negative duration has no units, as a call of 0 seconds.
        {"970305", "1030", "1:1/1", "-30", 2026, 0, "Ort/City Bereich"},
        {"970305", "1030", "1:1/1", "-9999", 2026, 0, "Ort/City Bereich"},
        // 6 March 1999 is a Saturday (150 s per unit); 6 March 2099 a Friday.
        {"990306", "1000", "1:1/1", "150", 1998, 1, "Ort/City Bereich"},
        {"990306", "1000", "1:1/1", "150", 2026, 1, "Ort/City Bereich"},
        {"990306", "1000", "1:1/1", "150", 2100, 2, "Ort/City Bereich"},
        // Friday 3 October 1997 is a holiday; Thursday 2 October is not.
        {"971003", "1000", "1:1/1", "150", 2026, 1, "Ort/City Bereich"},
        {"971002", "1000", "1:1/1", "150", 2026, 2, "Ort/City Bereich"},
        // Hour 25 is charged as 1 o'clock: 240 s per unit in zone 0.
        {"970305", "2500", "1:1/1", "240", 2026, 1, "Ort/City Bereich"},
    };
    for (const Case& c : cases) {
        evaluation.logLine = columnsLine(c.yymmdd, c.hhmm, "00", c.node, c.online, "12");
        // Set by hand, so that the century of the two-digit year does not follow the clock of the
        // machine.
        evaluation.todayYear = c.today;
        // The node and the online text are prepared here the way tariffUnits expects to find them;
        // isInPeriod is not called, as the date comes from the line itself.
        evaluation.callNode = c.node;
        // Column 38, counted from 1, with the blanks in front of the number left in.
        evaluation.callOnline = evaluation.logLine.subString(38, 5);
        EXPECT_EQ(evaluation.tariffUnits(), c.units) << c.yymmdd << " " << c.hhmm << " " << c.online;
        EXPECT_EQ(evaluation.callZone, c.zone) << c.yymmdd;
    }
    EXPECT_TRUE(scriptedUi().questions.empty());
}

TEST_F(LineTest, LoggedCost)
{
    // The number is read from the start of its five columns up to the first character that does
    // not belong to it, so "1x" is 1 and "x1" is 0. A minus sign is kept, and "99999" fills the
    // field completely.
    struct Case {
        const char* cost;
        int expected;
    } cases[] = {{"36", 36}, {"", 0}, {"0", 0}, {"-30", -30}, {"99999", 99999}, {"1x", 1}, {"x1", 0}};
    for (const Case& c : cases) {
        evaluation.logLine = columnsLine("970305", "1030", "00", "1:1/1", "60", c.cost);
        EXPECT_EQ(evaluation.loggedCost(), c.expected) << c.cost;
    }
    // The line ends long before the cost columns, which must read as 0 and not run past the end of
    // the text.
    evaluation.logLine = "9703";
    EXPECT_EQ(evaluation.loggedCost(), 0);
}

TEST(NormaliseByteText, BracketsGoAndTheUnitFollows)
{
    struct Case {
        const char* text;
        const char* expected;
        double bytes;
    } cases[] = {
        {"(12K)  ", "12 KB  ", 12288},
        {"(1.2M) ", "1.2 MB ", 1.2 * 1048576},
        {"(512)  ", "512  B", 512},
        {"512    ", "512    B", 512},
        {"", "B", 0},
        // "B" follows directly, also where the cut ends inside a later figure
        // of the line; the number in front counts.
        {"0  98", "0  98B", 0},
        {"2316  1", "2316  1B", 2316},
        {"(12) 34", "12 34B", 12},
        // A text that is one word, such as a number that fills the whole
        // field, gets a blank before "B", so that the bytes the log gave are
        // counted.
        {"(12345)", "12345 B", 12345},
        {"1234567", "1234567 B", 1234567},
        {" (1234)", " 1234 B", 1234},
        {"\t12345", "\t12345 B", 12345},
        {"12(3)45", "12345 B", 12345},
        {"(2345K)", "2345 KB", 2345 * 1024.0},
        {"   ", "   B", 0},
        // Texts longer than the log's seven characters, on both sides of the
        // length up to which the text is built on the stack.
        {"KKKKKKKKKKKKKKKK", " KB KB KB KB KB KB KB KB KB KB KB KB KB KB KB KB", 0},
        {"1MKKKKKKKKKKKKKKK", "1 MB KB KB KB KB KB KB KB KB KB KB KB KB KB KB KB", 1048576},
        {"(1234567890123456)", "1234567890123456 B", 1234567890123456.0},
        {"(123456789012345) ", "123456789012345 B", 123456789012345.0},
    };
    for (const Case& c : cases) {
        const IString text = c.text;
        EXPECT_EQ(Evaluation::normaliseByteText(text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(text, c.text);
        EXPECT_DOUBLE_EQ(parseBytes(Evaluation::normaliseByteText(text)), c.bytes) << c.text;
    }
}

TEST(LogFields, NumbersReadInPlaceAsTheCutTextReadsThem)
{
    // Signs without digits, exponents, values at and past the 32-bit limits, control characters
    // and an embedded NUL, at each of which a reader working in place could part from one working
    // on a copy.
    const std::string lines[] = {
        "", "7", "12", "-5", "+5", "-", "+", " 12 34", "1e3", "1.5", ".5", "5.", "0012", "  -0", "x12",
        "99999999999999999999", "-99999999999999999999", "2147483647", "2147483648", "-2147483648", "-2147483649",
        "12\t3", "\t\r\n\v\f9", "4\r", std::string("1\0" "2", 3), "1234567890123456", "123456789012345",
        "970305 1030 15 2:2476/12                91   24          1000     2000",
        "970305 1030 15 2:2476/12                91   24     1.5e+03    -2000",
    };
    for (const std::string& text : lines) {
        const IString line(text);
        // Columns count from 1, so 0 is a limit of its own, and for the short lines most of the
        // others lie behind the end.
        for (std::size_t column : {0, 1, 2, 3, 5, 16, 38, 43, 53, 62, 71}) {
            for (std::size_t length : {1, 2, 5, 9, 20}) {
                // The cut text is the reference: reading in place has to give the same number
                // without making this copy.
                const IString cut = line.subString(column, length);
                EXPECT_EQ(logfields::integer(line, column, length), cut.asInt())
                    << '"' << text << "\" " << column << " " << length;
                EXPECT_EQ(logfields::real(line, column, length), cut.asDouble())
                    << '"' << text << "\" " << column << " " << length;
                // The leading character shows that appending keeps what was there.
                std::string appended = "<";
                logfields::appendColumns(appended, line, column, length);
                EXPECT_EQ(appended, "<" + cut.str());
                // The old text is longer than the longest cut of 20, so a remainder of it would be
                // seen.
                std::string replaced = "a text longer than any cut of these lines";
                logfields::assignColumns(replaced, line, column, length);
                EXPECT_EQ(replaced, cut.str());
                // One character more than is copied: it must still be '<' afterwards, so exactly
                // length characters are written and no terminating NUL. The comparison also needs
                // the cut to be full length where the line is too short.
                std::string copied(length + 1, '<');
                logfields::copyColumns(copied.data(), line, column, length);
                EXPECT_EQ(copied, cut.str() + "<");
            }
        }
    }
}

namespace {

// Lines made of pieces that come close to the texts the event log is read
// by, so that near misses and overlaps turn up often.
std::string eventLikeLine(std::mt19937& random)
{
    static const char* const pieces[] = {"Stat Sent", "Stat Rcvd", "System:", "Stat ", "Stat", "Sent", "Rcvd",
                                         "System",    "S",         "SS",      " ",     "\t",   "Syst",  "tat Sent",
                                         "Stat  Sent", "stat sent", "x",      "12",    "(12K)", ""};
    std::string line;
    // Between 0 and 11 pieces, so empty lines turn up as well.
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
        const char* piece = pieces[random() % std::size(pieces)];
        // The empty piece stands for a NUL byte.
        line += piece[0] == '\0' ? std::string(1, '\0') : std::string(piece);
    }
    return line;
}

}  // namespace

TEST(LogFields, EventLineKindsAsContainsFindsThem)
{
    // The three texts are looked for independently, so one line can be of several kinds. "SStat
    // SentSystem:" and "Stat Stat Rcvd" begin with a false start; a search that skipped too far
    // after it would miss the real text right behind.
    struct Case {
        const char* line;
        bool sent, received, system;
    } cases[] = {
        {"", false, false, false},
        {"01 Mar 10:00 BINK Stat Sent total: (12K)", true, false, false},
        {"01 Mar 10:00 BINK Stat Rcvd total: (12K)", false, true, false},
        {"01 Mar 10:00 BINK 60 sec to System: 2:2476/12", false, false, true},
        {"Stat Sent Stat Rcvd System:", true, true, true},
        {"SStat SentSystem:", true, false, true},
        {"Stat Stat Rcvd", false, true, false},
        {"SSystem:", false, false, true},
        {"Stat Sen", false, false, false},
        {"System", false, false, false},
        {"stat sent STAT RCVD system:", false, false, false},
        {"Stat\tSent", false, false, false},
        {"Stat Sent", true, false, false},
    };
    for (const Case& c : cases) {
        const logfields::EventKinds kinds = logfields::eventKinds(c.line);
        EXPECT_EQ(kinds.statSent, c.sent) << '"' << c.line << '"';
        EXPECT_EQ(kinds.statReceived, c.received) << '"' << c.line << '"';
        EXPECT_EQ(kinds.system, c.system) << '"' << c.line << '"';
    }

    // A fixed seed makes the same lines in each run, so a failure can be repeated.
    std::mt19937 random(1997);
    for (int i = 0; i < 20000; ++i) {
        // The plain search by includes is the reference for the combined one. ASSERT stops at the
        // first difference, which keeps thousands of similar messages out of the output.
        const IString line(eventLikeLine(random));
        const logfields::EventKinds kinds = logfields::eventKinds(line.view());
        ASSERT_EQ(kinds.statSent, line.includes("Stat Sent")) << '"' << line.str() << '"';
        ASSERT_EQ(kinds.statReceived, line.includes("Stat Rcvd")) << '"' << line.str() << '"';
        ASSERT_EQ(kinds.system, line.includes("System:")) << '"' << line.str() << '"';
    }
}

TEST(LogFields, WordStartsAsIndexOfWordGivesThem)
{
    // Runs of mixed separators, blanks at either end and lines with fewer than nine words; the
    // random lines below add NUL bytes and words that touch.
    const std::string fixed[] = {"", " ", "a", " a", "a b c d e f g h i j k", "\t\ta\r\nb\v\fc   d",
                                 "01 Mar 10:00 BINK 60 sec to System: 2:2476/12  "};
    std::vector<std::string> lines(std::begin(fixed), std::end(fixed));
    std::mt19937 random(2026);
    for (int i = 0; i < 5000; ++i)
        lines.push_back(eventLikeLine(random));
    for (const std::string& text : lines) {
        const IString line(text);
        const logfields::WordStarts words(line.view());
        // The ninth word is as far as a system line is read, since the node stands there. For a
        // word the line does not have, the result must agree with indexOfWord too.
        for (std::size_t word = 1; word <= 9; ++word)
            ASSERT_EQ(words.start(word), line.indexOfWord(word)) << '"' << text << "\" word " << word;
        // Words count from 1, so word 0 does not exist and has the start 0.
        EXPECT_EQ(words.start(0), 0u);
    }
}
