/*
 * Turns calendar dates into a single day number and back, so that comparing dates or stepping by
 * days is plain integer work. The constructors go through daysFromCivil and shift its 1970-based
 * count to the Julian day number that a Date stores. The accessors undo the shift and let
 * civilFromDays split the number again on each call, as nothing but the number is kept.
 * Constructors accept any day or month, so input that must be a real date has to pass isValid
 * first.
 */
#include "date.h"

#include <ctime>

namespace {

constexpr std::int64_t unixEpochJulianDay = 2440588;

// Days since 1 January 1970 of a proleptic Gregorian date (month 1-12).
std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    // Years are counted from March here, so January and February belong to the year before and the
    // leap day falls at the very end of a year.
    year -= month <= 2;
    // Division truncates toward zero, so a negative year is shifted first to round down: year -1
    // gives era -1 and year 399 of that era, never a negative remainder.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Yields the days before the month, counted from March: April gives (153 + 2) / 5 = 31, May
    // (306 + 2) / 5 = 61.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 1 March of year 0 and 1
    // January 1970. For 1 March 2000 this is 5 * 146097 + 0 - 719468 = 11017.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

// The inverse of daysFromCivil, with the same March-based years and 400-year eras; the constants
// of both must stay in step.
Civil civilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460, the leap day closing
    // the fourth year, gives 1459 / 365 = 3; without them it would fall into year 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

bool isGregorianLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

const char* const monthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

Date::Date(int month, int day, int year)
{
    // A month outside 1-12 runs on into the years around it.
    std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
    // Rounds down for negative totals too. Month 0 of 1997 gives 23963 months, hence year 1996 and
    // month 12.
    std::int64_t normalYear = months >= 0 ? months / 12 : (months - 11) / 12;
    int normalMonth = static_cast<int>(months - normalYear * 12) + 1;
    dayNumber_ = unixEpochJulianDay + daysFromCivil(normalYear, normalMonth, 1) + day - 1;
}

Date::Date(int year, int dayOfYear)
    : dayNumber_(unixEpochJulianDay + daysFromCivil(year, 1, 1) + dayOfYear - 1)
{
}

Date Date::today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_yday from 0, while the constructor expects 1 for 1 January.
    return Date(local.tm_year + 1900, local.tm_yday + 1);
}

bool Date::isValid(int month, int day, int year)
{
    if (month < 1 || month > 12 || year == 0 || day < 1)
        return false;
    static const int daysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = year >= 1752 ? isGregorianLeapYear(year) : year % 4 == 0;
    int last = daysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > last)
        return false;
    // In 1752 the 2nd of September was followed by the 14th, so these eleven days are refused
    // although they lie within the month's length.
    return !(year == 1752 && month == 9 && day >= 3 && day <= 13);
}

int Date::dayOfMonth() const { return civilFromDays(dayNumber_ - unixEpochJulianDay).day; }

int Date::monthOfYear() const { return civilFromDays(dayNumber_ - unixEpochJulianDay).month; }

int Date::year() const { return static_cast<int>(civilFromDays(dayNumber_ - unixEpochJulianDay).year); }

int Date::dayOfYear() const
{
    Civil civil = civilFromDays(dayNumber_ - unixEpochJulianDay);
    return static_cast<int>(dayNumber_ - unixEpochJulianDay - daysFromCivil(civil.year, 1, 1) + 1);
}

int Date::dayOfWeek() const
{
    // The remainder takes the sign of the day number, so negative ones are lifted into 0-6. Day
    // 2440588 leaves 3, a Thursday.
    std::int64_t weekday = dayNumber_ % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

IString Date::monthName() const { return monthNames[monthOfYear() - 1]; }
