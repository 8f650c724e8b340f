/*
 * Checks the charge calculation from the calendar up. The day of year and Easter come first, then
 * the working-day rule built on them, then the two tariff tables, and last chargeUnits, which
 * picks a table by the date and a column by the hour. Many expected values follow from one
 * another, so a changed table entry also affects the charge tests.
 */
#include <gtest/gtest.h>

#include "date.h"
#include "tariff.h"

TEST(Tariff, DayOfYear)
{
    // A day outside its month is simply added on: 31 February 1997 is 31 + 31 = 62, and 0 March is
    // 59. A month outside 1 to 12 gives 0.
    struct Case {
        int day, month, year, expected;
    } cases[] = {
        {1, 3, 1996, 61}, {1, 3, 1997, 60}, {31, 12, 1996, 366}, {31, 12, 1997, 365}, {1, 1, 1997, 1},
        {15, 13, 1997, 0}, {15, 0, 1997, 0}, {15, -1, 1997, 0},  {31, 2, 1997, 62},   {0, 3, 1997, 59},
        {29, 2, 2000, 60}, {29, 2, 2100, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayOfYear(c.day, c.month, c.year), c.expected) << c.day << "." << c.month << "." << c.year;
}

TEST(Tariff, EasterSunday)
{
    struct Case {
        int year, expected;
    } cases[] = {
        {1997, 89}, {2000, 114}, {2008, 83}, {2024, 91}, {2038, 115},
        {1990, 105}, {2026, 95}, {2099, 102}, {1900, 105},
    };
    for (const Case& c : cases)
        EXPECT_EQ(easterDayOfYear(c.year), c.expected) << c.year;
}

TEST(Tariff, WorkingDays)
{
    // Whit Monday lies 50 days after Easter Sunday: in 1997 that is 89 + 50 = 139, the 19th of
    // May. Good Friday, Ascension Day and Corpus Christi count as working days in this tariff,
    // while 24 December does not.
    struct Case {
        int day, month, year, expected;
        const char* what;
    } cases[] = {
        {31, 3, 1997, 0, "Easter Monday"},
        {19, 5, 1997, 0, "Whit Monday 1997"},
        {12, 6, 2000, 0, "Whit Monday 2000"},
        {1, 1, 1997, 0, "New Year"},
        {6, 1, 1997, 0, "Epiphany"},
        {1, 5, 1997, 0, "1 May"},
        {3, 10, 1997, 0, "3 October, a Friday"},
        {24, 12, 1997, 0, "24 December, a Wednesday"},
        {25, 12, 1997, 0, "25 December"},
        {26, 12, 1997, 0, "26 December"},
        {8, 3, 1997, 0, "Saturday"},
        {9, 3, 1997, 0, "Sunday"},
        {5, 3, 1997, 1, "Wednesday"},
        {28, 3, 1997, 1, "Good Friday"},
        {8, 5, 1997, 1, "Ascension Day"},
        {29, 5, 1997, 1, "Corpus Christi"},
        {3, 11, 1997, 1, "Monday 3 November"},
        {31, 12, 1997, 1, "31 December, a Wednesday"},
        {1, 4, 1997, 1, "the day after Easter Monday"},
        {21, 12, 2026, 1, "a Monday"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWorkingDay(c.day, c.month, c.year), c.expected) << c.what;
    EXPECT_EQ(isEasterMonday(31, 3, 1997), 1);
    EXPECT_EQ(isEasterMonday(30, 3, 1997), 0);
    EXPECT_EQ(isWhitMonday(19, 5, 1997), 1);
    EXPECT_EQ(isWhitMonday(18, 5, 1997), 0);
}

TEST(Tariff, WorkingDayByItsRulesOnEveryDayOfTwoCenturies)
{
    // Days outside their month too: the calendar counts them on into the
    // next month or year, and the movable feasts are compared by day of year.
    for (int year = 1899; year <= 2101; ++year) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = -1; day <= 33; ++day) {
                // Fixed holidays are compared by day and month as given, so 32 December does not
                // count as New Year even though the calendar carries it over.
                const bool fixedHoliday = (month == 1 && (day == 1 || day == 6)) || (month == 5 && day == 1) ||
                                          (month == 10 && day == 3) ||
                                          (month == 12 && (day == 24 || day == 25 || day == 26));
                // Monday is 0, so 5 and 6 below are Saturday and Sunday.
                const int weekday = Date(year, dayOfYear(day, month, year)).dayOfWeek();
                const bool free = fixedHoliday || isEasterMonday(day, month, year) || isWhitMonday(day, month, year) ||
                                  weekday == 5 || weekday == 6;
                // Fatal, so a broken rule stops at its first date and does not report up to 99470
                // failures.
                ASSERT_EQ(isWorkingDay(day, month, year), free ? 0 : 1) << day << "." << month << "." << year;
            }
        }
    }
}

TEST(Tariff, TablesAsPrinted)
{
    // Spot checks at the edges of every merged column of the working-day table.
    EXPECT_EQ(weekdayTariff[0][4], 2400);
    EXPECT_EQ(weekdayTariff[0][5], 1500);
    EXPECT_EQ(weekdayTariff[0][9], 900);
    EXPECT_EQ(weekdayTariff[0][18], 1500);
    EXPECT_EQ(weekdayTariff[0][21], 2400);
    EXPECT_EQ(weekdayTariff[1][1], 600);
    EXPECT_EQ(weekdayTariff[1][2], 1200);
    EXPECT_EQ(weekdayTariff[1][11], 260);
    EXPECT_EQ(weekdayTariff[1][12], 300);
    EXPECT_EQ(weekdayTariff[2][2], 1200);
    EXPECT_EQ(weekdayTariff[2][13], 135);
    EXPECT_EQ(weekdayTariff[3][9], 115);
    EXPECT_EQ(weekdayTariff[4][9], 72);
    EXPECT_EQ(weekdayTariff[4][18], 90);
    EXPECT_EQ(weekdayTariff[6][2], 50);
    EXPECT_EQ(weekdayTariff[6][3], 54);
    EXPECT_EQ(weekdayTariff[6][13], 54);
    EXPECT_EQ(weekdayTariff[6][14], 50);
    // These zones have one length for the whole day, given as zone and length.
    const int flat[4][2] = {{5, 56}, {7, 30}, {8, 26}, {9, 23}};
    for (const auto& [zone, length] : flat)
        for (int hour = 0; hour < 24; ++hour)
            EXPECT_EQ(weekdayTariff[zone][hour], length) << zone << " " << hour;
    // Night length first, then day length, one pair per zone.
    const int holiday[10][2] = {{2400, 1500}, {600, 450}, {300, 215}, {250, 200}, {90, 90},
                                {56, 56},     {54, 50},   {30, 30},   {26, 26},   {23, 23}};
    for (int zone = 0; zone < 10; ++zone) {
        EXPECT_EQ(holidayTariff[zone][nightBand], holiday[zone][0]);
        EXPECT_EQ(holidayTariff[zone][dayBand], holiday[zone][1]);
    }
}

TEST(Tariff, ChargeUnits)
{
    struct Case {
        int day, month, year, hour, seconds, zone, expected;
    } cases[] = {
        {5, 3, 1997, 10, 90, 0, 1},     {5, 3, 1997, 10, 91, 0, 2},    {5, 3, 1997, 10, 0, 0, 0},
        {5, 3, 1997, 2, 121, 1, 2},     {8, 3, 1997, 4, 240, 0, 1},    {8, 3, 1997, 5, 240, 0, 2},
        {8, 3, 1997, 21, 240, 0, 1},    {8, 3, 1997, 20, 240, 0, 2},   {9, 3, 1997, 21, 100, 6, 19},
        {5, 3, 1997, 21, 100, 6, 20},   {3, 10, 1997, 10, 150, 0, 1},  {2, 10, 1997, 10, 150, 0, 2},
        {5, 3, 1997, 23, 7, 9, 4},      {5, 3, 1997, 12, 1, 2, 1},
        // 2^31 - 1 seconds times 10 needs more than 32 bits.
        {5, 3, 1997, 10, 2147483647, 9, 933688543},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chargeUnits(c.day, c.month, c.year, c.hour, c.seconds, c.zone), c.expected)
            << c.day << "." << c.month << "." << c.year << " " << c.hour << "h " << c.seconds << "s zone " << c.zone;
}

TEST(Tariff, HourOutsideTheDayIsTakenModulo24)
{
    // Wednesday 5 March 1997, zone 0: 10 o'clock has 900, 2 o'clock 2400.
    EXPECT_EQ(chargeUnits(5, 3, 1997, 34, 91, 0), chargeUnits(5, 3, 1997, 10, 91, 0));
    EXPECT_EQ(chargeUnits(5, 3, 1997, 24, 300, 0), chargeUnits(5, 3, 1997, 0, 300, 0));
    EXPECT_EQ(chargeUnits(5, 3, 1997, 99, 300, 1), chargeUnits(5, 3, 1997, 3, 300, 1));
    // The remainder of a negative number is negative in C++, so -1 has to be brought up to 23
    // before it can index a table. The date stays the same.
    EXPECT_EQ(chargeUnits(5, 3, 1997, -1, 300, 0), chargeUnits(5, 3, 1997, 23, 300, 0));
    // -9 + 24 is 15.
    EXPECT_EQ(chargeUnits(5, 3, 1997, -9, 300, 1), chargeUnits(5, 3, 1997, 15, 300, 1));
    EXPECT_EQ(chargeUnits(8, 3, 1997, 29, 240, 0), 2);  // Saturday, 5 o'clock: day band
}
