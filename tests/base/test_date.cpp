/*
 * Checks the calendar arithmetic of Date against fixed tables, and Date::today() against the C
 * library's clock. Constructing a date and validating one are separate matters here: the
 * constructor carries days beyond a month's end into the neighbouring month, while the static
 * isValid rejects the same numbers. The three-number form takes month, day, year, and the
 * two-number form takes year and day of the year.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "date.h"

TEST(Date, DaysRunOnIntoTheNeighbouringMonthsAndYears)
{
    // Day 0 is the last day of the month before and -1 the day before that, so 1, -1, 2000 gives
    // 30 December 1999. February 29, 1900 becomes March 1 because 1900 is no leap year.
    struct Case {
        int month, day, year;
        int expectDay, expectMonth, expectYear, expectDayOfYear;
    } cases[] = {
        {3, 1, 1996, 1, 3, 1996, 61},    {3, 0, 1997, 28, 2, 1997, 59},  {2, 31, 1997, 3, 3, 1997, 62},
        {1, 0, 1997, 31, 12, 1996, 366}, {12, 32, 1997, 1, 1, 1998, 1},  {12, 31, 1996, 31, 12, 1996, 366},
        {2, 29, 2000, 29, 2, 2000, 60},  {2, 29, 1900, 1, 3, 1900, 60},  {1, -1, 2000, 30, 12, 1999, 364},
    };
    for (const Case& c : cases) {
        Date date(c.month, c.day, c.year);
        EXPECT_EQ(date.dayOfMonth(), c.expectDay) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(date.monthOfYear(), c.expectMonth) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(date.year(), c.expectYear) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(date.dayOfYear(), c.expectDayOfYear) << c.day << "." << c.month << "." << c.year;
    }
    // Day 0 and day 366 of 1997, which has 365 days, step into the years on either side.
    EXPECT_EQ(Date(1997, 0), Date(12, 31, 1996));
    EXPECT_EQ(Date(1997, 366), Date(1, 1, 1998));
    EXPECT_EQ(Date(2000, 60), Date(2, 29, 2000));
}

TEST(Date, DayOfWeekStartsWithMonday)
{
    // Weekdays count from 0 for Monday to 6 for Sunday.
    struct Case {
        int month, day, year, weekday;
    } cases[] = {
        {3, 5, 1997, 2},  {3, 8, 1997, 5},  {3, 9, 1997, 6},   {3, 31, 1997, 0},
        {1, 1, 2000, 5},  {12, 21, 2026, 0}, {9, 14, 1752, 3}, {1, 1, 1970, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Date(c.month, c.day, c.year).dayOfWeek(), c.weekday) << c.day << "." << c.month << "." << c.year;
}

TEST(Date, ValidityFollowsTheCalendarReformOf1752)
{
    // September 3 to 13, 1752 do not exist. Before the reform every fourth year is a leap year, so
    // 1700 has a February 29 and 1800 has none. There is no year 0, but negative years are valid.
    struct Case {
        int month, day, year;
        bool valid;
    } cases[] = {
        {4, 30, 1997, true},  {4, 31, 1997, false}, {2, 28, 1997, true},  {2, 29, 1997, false},
        {2, 29, 2000, true},  {2, 29, 1900, false}, {2, 29, 1996, true},  {2, 29, 1700, true},
        {2, 29, 1800, false}, {2, 29, 1752, true},  {9, 2, 1752, true},   {9, 3, 1752, false},
        {9, 13, 1752, false}, {9, 14, 1752, true},  {9, 3, 1753, true},   {0, 1, 1997, false},
        {13, 1, 1997, false}, {1, 0, 1997, false},  {1, 1, 0, false},     {1, 32, 1997, false},
        {12, 31, 1989, true}, {1, -1, 1997, false}, {1, 1, -1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Date::isValid(c.month, c.day, c.year), c.valid) << c.day << "." << c.month << "." << c.year;
}

TEST(Date, MonthNamesInEnglish)
{
    const char* names[12] = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(Date(month, 15, 1997).monthName().str(), names[month - 1]);
}

TEST(Date, TodayIsTheLocalDate)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Date today = Date::today();
    // tm_yday counts from 0, dayOfYear() from 1. The second read comes after today() and so falls
    // on the new day; a wrong today() would still fail below.
    if (today.dayOfYear() != local.tm_yday + 1) {  // midnight passed between the two reads
        now = std::time(nullptr);
        localtime_r(&now, &local);
    }
    EXPECT_EQ(today.year(), local.tm_year + 1900);
    EXPECT_EQ(today.monthOfYear(), local.tm_mon + 1);
    EXPECT_EQ(today.dayOfMonth(), local.tm_mday);
}
