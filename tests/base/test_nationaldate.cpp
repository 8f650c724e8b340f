/*
 * Checks three steps: reducing a strftime format text to a field order and one separator, writing
 * a date from those two, and choosing the locale the format comes from. The table-driven tests
 * hand texts and formats straight to the functions and touch no locale state. The
 * EnvironmentLocale tests depend on process-wide state, the locale variables and setlocale, so
 * their fixture clears the variables before each test and puts everything back after it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <ostream>
#include <string>

#include "nationaldate.h"

namespace {

struct FormatCase {
    const char* name;
    const char* dateFormatText;
    DateOrder order;
    char separator;
    // Day 1 and month 9 differ, so a swapped order shows, and both have one digit, so a missing
    // leading zero shows too.
    const char* firstOfSeptember97;
};

// Order and separator are judged apart: "%d.%m" lacks the year and falls back to month first, yet
// keeps its '.', giving 09.01.97. Flags, widths and the E and O modifiers change nothing, so "%-d"
// still comes out as 01.
const FormatCase formatCases[] = {
    {"german", "%d.%m.%y", DateOrder::dayMonthYear, '.', "01.09.97"},
    {"germanLongYear", "%d.%m.%Y", DateOrder::dayMonthYear, '.', "01.09.97"},
    {"american", "%m/%d/%y", DateOrder::monthDayYear, '/', "09/01/97"},
    {"iso", "%Y-%m-%d", DateOrder::yearMonthDay, '-', "97-09-01"},
    {"isoComposite", "%F", DateOrder::yearMonthDay, '-', "97-09-01"},
    {"americanComposite", "%D", DateOrder::monthDayYear, '/', "09/01/97"},
    {"blankPaddedDay", "%e/%m/%Y", DateOrder::dayMonthYear, '/', "01/09/97"},
    {"glibcFlags", "%-d.%_m.%04Y", DateOrder::dayMonthYear, '.', "01.09.97"},
    {"alternativeDigits", "%Od.%Om.%EY", DateOrder::dayMonthYear, '.', "01.09.97"},
    {"separatorThenBlank", "%Y. %m. %d.", DateOrder::yearMonthDay, '.', "97.09.01"},
    {"monthName", "%d %b %Y", DateOrder::dayMonthYear, ' ', "01 09 97"},
    {"percentSign", "%d%%%m%%%y", DateOrder::dayMonthYear, '%', "01%09%97"},
    {"leadingLiteral", "x%d-%m-%y", DateOrder::dayMonthYear, '-', "01-09-97"},
    {"centuryAndYear", "%C%y/%m/%d", DateOrder::yearMonthDay, '/', "97/09/01"},
    // Separators the report cannot show as one character fall back to '/'.
    {"multibyteSeparator", "%Y年%m月%d日", DateOrder::yearMonthDay, '/', "97/09/01"},
    {"noSeparator", "%Y%m%d", DateOrder::yearMonthDay, '/', "97/09/01"},
    {"letterSeparator", "%dT%mT%y", DateOrder::dayMonthYear, '/', "01/09/97"},
    // Orders other than the three, or formats without all three fields.
    {"yearDayMonth", "%Y/%d/%m", DateOrder::monthDayYear, '/', "09/01/97"},
    {"dayYearMonth", "%d-%Y-%m", DateOrder::monthDayYear, '-', "09-01-97"},
    {"monthYearDay", "%m.%y.%d", DateOrder::monthDayYear, '.', "09.01.97"},
    {"noYear", "%d.%m", DateOrder::monthDayYear, '.', "09.01.97"},
    {"timeOnly", "%H:%M", DateOrder::monthDayYear, '/', "09/01/97"},
    {"empty", "", DateOrder::monthDayYear, '/', "09/01/97"},
    {"danglingPercent", "%d.%m.%", DateOrder::monthDayYear, '.', "09.01.97"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase; without it a failure would print the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.dateFormatText << '"'; }

class DateFormatText : public testing::TestWithParam<FormatCase> {};

TEST_P(DateFormatText, GivesOrderSeparatorAndText)
{
    const FormatCase& c = GetParam();
    DateFormat format = dateFormatFromText(c.dateFormatText);
    EXPECT_EQ(format.order, c.order);
    EXPECT_EQ(format.separator, c.separator);
    EXPECT_EQ(nationalShortDate(Date(9, 1, 1997), format).str(), c.firstOfSeptember97);
}

// The name becomes part of the test's name, so each row needs a unique one of letters and digits.
INSTANTIATE_TEST_SUITE_P(Formats, DateFormatText, testing::ValuesIn(formatCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
    int month, day, year;
    const char* dayMonthYear;
    const char* yearMonthDay;
    const char* monthDayYear;
};

// Every field two digits with a leading zero, the year modulo 100.
TEST(NationalShortDate, TwoDigitFieldsInEachOrder)
{
    // 1900 and 2000 both come out as 00, and the year 5 as 05.
    const DateCase cases[] = {
        {9, 1, 1997, "01.09.97", "97.09.01", "09.01.97"},
        {12, 31, 1999, "31.12.99", "99.12.31", "12.31.99"},
        {1, 1, 2000, "01.01.00", "00.01.01", "01.01.00"},
        {2, 29, 2004, "29.02.04", "04.02.29", "02.29.04"},
        {10, 5, 2026, "05.10.26", "26.10.05", "10.05.26"},
        {7, 14, 1900, "14.07.00", "00.07.14", "07.14.00"},
        {3, 9, 5, "09.03.05", "05.03.09", "03.09.05"},
    };
    for (const DateCase& c : cases) {
        Date date(c.month, c.day, c.year);
        // The three checks below are the same lines for every row; the trace tells which row
        // failed.
        SCOPED_TRACE(c.dayMonthYear);
        EXPECT_EQ(nationalShortDate(date, {DateOrder::dayMonthYear, '.'}).str(), c.dayMonthYear);
        EXPECT_EQ(nationalShortDate(date, {DateOrder::yearMonthDay, '.'}).str(), c.yearMonthDay);
        EXPECT_EQ(nationalShortDate(date, {DateOrder::monthDayYear, '.'}).str(), c.monthDayYear);
    }
}

// Sets the locale variables of the environment for one test and puts the old
// values back afterwards.
class EnvironmentLocale : public testing::Test {
protected:
    // saved_[i] belongs to names[i]; a further variable means enlarging saved_ and the bound of
    // both loops.
    static constexpr const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};

    void SetUp() override
    {
        // All three are saved and cleared before the skip below, because TearDown also runs for a
        // skipped test and would unset any variable that had not been saved.
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(names[i]);
            // The text is copied before unsetenv, which may invalidate getenv's pointer. An empty
            // optional means "was not set", which differs from set but empty.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(names[i]);
        }
        // newlocale only probes whether the locale exists; unlike setlocale it leaves the process
        // locale alone.
        locale_t german = newlocale(LC_TIME_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
        if (german == static_cast<locale_t>(nullptr))
            GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        freelocale(german);
    }

    void TearDown() override
    {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i])
                setenv(names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
        // A test may have made the process locale German; later tests in the same program expect
        // the C locale it started with.
        std::setlocale(LC_ALL, "C");
    }

    std::optional<std::string> saved_[3];
};

TEST_F(EnvironmentLocale, GermanTimeSettingsWithProcessInCLocale)
{
    // The variable and the process locale disagree on purpose, so the German result can only come
    // from the environment. Day 30 cannot pass for a month.
    setenv("LC_TIME", "de_DE.UTF-8", 1);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(userDateFormat(), (DateFormat{DateOrder::dayMonthYear, '.'}));
    EXPECT_EQ(nationalShortDate(Date(9, 30, 1997)).str(), "30.09.97");
}

TEST_F(EnvironmentLocale, EnvironmentWinsOverProcessLocale)
{
    // The reverse of the test before: a German process locale must not show through when the
    // environment says C.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    setenv("LC_TIME", "C", 1);
    EXPECT_EQ(userDateFormat(), (DateFormat{DateOrder::monthDayYear, '/'}));
    EXPECT_EQ(nationalShortDate(Date(9, 30, 1997)).str(), "09/30/97");
}

TEST_F(EnvironmentLocale, PrecedenceOfTheVariables)
{
    // Each step adds a variable without removing the earlier ones, and the values alternate
    // between German and C, so every override flips the expected order.
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(userDateFormat().order, DateOrder::dayMonthYear) << "LANG alone";
    setenv("LC_TIME", "C", 1);
    EXPECT_EQ(userDateFormat().order, DateOrder::monthDayYear) << "LC_TIME over LANG";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(userDateFormat().order, DateOrder::dayMonthYear) << "LC_ALL over LC_TIME";
}

TEST_F(EnvironmentLocale, UnknownLocaleCountsAsC)
{
    setenv("LC_TIME", "xx_YY.nonexistent", 1);
    EXPECT_EQ(userDateFormat(), (DateFormat{DateOrder::monthDayYear, '/'}));
    // With none of the three variables set, the result is the same as for an unknown name.
    unsetenv("LC_TIME");
    EXPECT_EQ(userDateFormat(), (DateFormat{DateOrder::monthDayYear, '/'}));
}

}  // namespace
