#pragma once

#include <cstdint>

#include "istring.h"

// A calendar date held as a day number (the Julian day number, so that the
// number modulo 7 is the day of the week with 0 for Monday). The proleptic
// Gregorian calendar is used for all arithmetic.
class Date {
public:
    Date() = default;
    // The day lying day - 1 days after the first of that month; the day is not
    // checked, so day 0 is the last day of the month before.
    Date(int month, int day, int year);
    // The day lying dayOfYear - 1 days after 1 January of that year, unchecked.
    Date(int year, int dayOfYear);

    static Date today();  // from the local clock

    // Month 1-12, year not 0, day within its month; 29 February in leap years
    // (Gregorian from 1752 on, every fourth year before); 3-13 September 1752
    // do not exist.
    static bool isValid(int month, int day, int year);

    int dayOfMonth() const;
    int monthOfYear() const;
    int year() const;
    int dayOfYear() const;  // 1-366 in the date's own year
    int dayOfWeek() const;  // 0 Monday ... 6 Sunday
    std::int64_t julianDayNumber() const { return dayNumber_; }
    IString monthName() const;  // English full name, as "%B" in the C locale

    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date&, const Date&) = default;

private:
    explicit Date(std::int64_t dayNumber) : dayNumber_(dayNumber) {}
    std::int64_t dayNumber_ = 2440588;  // 1 January 1970
};
