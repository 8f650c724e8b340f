/*
 * Turns the date, hour, length and zone of a call into charge units. chargeUnits() asks
 * isWorkingDay() which of the two tables applies, picks the unit length there and divides the call
 * by it. The movable holidays rest on easterDayOfYear(), and dates are compared as days of the
 * year, so that a fixed distance from Easter needs no month arithmetic.
 */
#include "tariff.h"

#include <cstdint>

#include "date.h"

// Hours per column:            0     1     2     3     4     5     6     7     8     9    10    11    12    13    14    15    16    17    18    19    20    21    22    23
const int weekdayTariff[10][24] = {
    {2400, 2400, 2400, 2400, 2400, 1500, 1500, 1500, 1500,  900,  900,  900,  900,  900,  900,  900,  900,  900, 1500, 1500, 1500, 2400, 2400, 2400},
    { 600,  600, 1200, 1200, 1200,  450,  450,  450,  450,  260,  260,  260,  300,  300,  300,  300,  300,  300,  450,  450,  450,  600,  600,  600},
    { 300,  300, 1200, 1200, 1200,  215,  215,  215,  215,  120,  120,  120,  135,  135,  135,  135,  135,  135,  215,  215,  215,  300,  300,  300},
    { 250,  250,  250,  250,  250,  200,  200,  200,  200,  115,  115,  115,  125,  125,  125,  125,  125,  125,  200,  200,  200,  250,  250,  250},
    {  90,   90,   90,   90,   90,   90,   90,   90,   90,   72,   72,   72,   72,   72,   72,   72,   72,   72,   90,   90,   90,   90,   90,   90},
    {  56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56,   56},
    {  50,   50,   50,   54,   54,   54,   54,   54,   54,   54,   54,   54,   54,   54,   50,   50,   50,   50,   50,   50,   50,   50,   50,   50},
    {  30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30,   30},
    {  26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26,   26},
    {  23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23,   23},
};

// One row per zone, indexed by HolidayBand: the night length first, then the day length.
const int holidayTariff[10][2] = {
    {2400, 1500}, {600, 450}, {300, 215}, {250, 200}, {90, 90},
    {56, 56},     {54, 50},   {30, 30},   {26, 26},   {23, 23},
};

int dayOfYear(int day, int month, int year)
{
    // Must precede the lookup, since a month such as 0 or 13 would index outside daysBefore.
    if (month < 1 || month > 12)
        return 0;
    // Days before each month in a common year.
    static const int daysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int daysInYear = leap ? 366 : 365;
    if (day >= 1 && day <= 31) {
        // 1 March of a leap year gives 59 + 1 + 1 = 61. Day 31 of a shorter month simply runs on:
        // 31 April is 121 in a common year, the same as 1 May.
        const int ordinal = daysBefore[month - 1] + (leap && month > 2 ? 1 : 0) + day;
        if (ordinal <= daysInYear)
            return ordinal;
    }
    // A day outside the month that runs into another year.
    return Date(month, day, year).dayOfYear();
}

// Gregorian Easter Sunday in integer arithmetic. For 2000, h is 29, l is 3 and m is 0, so n is
// 146; 146 / 31 gives month 4 and 146 % 31 + 1 gives day 23, which is day 114 of that leap year.
int easterDayOfYear(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    // h is at most 29 and k at most 3, so the 32 keeps the dividend from going negative, where %
    // would give a negative remainder.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return dayOfYear(n % 31 + 1, n / 31, year);
}

int isEasterMonday(int day, int month, int year)
{
    return dayOfYear(day, month, year) == easterDayOfYear(year) + 1 ? 1 : 0;
}

int isWhitMonday(int day, int month, int year)
{
    // Whit Sunday is 49 days after Easter Sunday, hence 50 for the Monday: in 2000, 114 + 50 =
    // 164, which is 12 June.
    return dayOfYear(day, month, year) == easterDayOfYear(year) + 50 ? 1 : 0;
}

int isWorkingDay(int day, int month, int year)
{
    if (month == 1 && (day == 1 || day == 6))
        return 0;
    if (month == 5 && day == 1)
        return 0;
    if (month == 10 && day == 3)
        return 0;
    if (month == 12 && (day == 24 || day == 25 || day == 26))
        return 0;
    // Easter Monday and Whit Monday, from one day of the year and one Easter.
    const int ordinal = dayOfYear(day, month, year);
    const int easter = easterDayOfYear(year);
    if (ordinal == easter + 1 || ordinal == easter + 50)
        return 0;
    // The ordinal already worked out serves again to build the date; weekday numbers 5 and 6 count
    // as days off.
    int weekday = Date(year, ordinal).dayOfWeek();
    return weekday == 5 || weekday == 6 ? 0 : 1;
}

int chargeUnits(int day, int month, int year, int hour, int seconds, int zone)
{
    // A damaged log can bring any two characters as the hour; fold it into
    // the day rather than read outside the tables.
    hour %= 24;
    // The remainder keeps the sign of the hour: -3 stays -3 and becomes 21 here, while 25 has
    // already become 1. The zone gets no such folding and must arrive as 0-9.
    if (hour < 0)
        hour += 24;
    int unitLength;
    if (isWorkingDay(day, month, year))
        unitLength = weekdayTariff[zone][hour];
    else
        unitLength = holidayTariff[zone][hour <= 4 || hour >= 21 ? nightBand : dayBand];
    // Tenths of a second can pass 32 bits; the quotient never does.
    const std::int64_t tenths = static_cast<std::int64_t>(seconds) * 10;
    // A unit that has begun is charged in full. In zone 0 at 10 on a working day a unit is 900
    // tenths, so 200 seconds give 2000 / 900 = 2 with a remainder, hence 3 units; on a holiday the
    // length is 1500 and the result 2.
    std::int64_t units = tenths / unitLength;
    if (tenths % unitLength != 0)
        ++units;
    // Fits an int because each unit length in the tables is above 10 tenths, which keeps the
    // quotient below the number of seconds.
    return static_cast<int>(units);
}
