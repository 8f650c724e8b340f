#pragma once

// The national short date: day, month and two-digit year in the order and
// with the separator of the user's country settings. Only the report's header
// uses it; everything else the engine writes behaves as in the "C" locale.

#include <string_view>

#include "date.h"
#include "istring.h"

enum class DateOrder { monthDayYear, dayMonthYear, yearMonthDay };

struct DateFormat {
    DateOrder order = DateOrder::monthDayYear;
    char separator = '/';

    friend bool operator==(const DateFormat&, const DateFormat&) = default;
};

// Order and separator from a strftime date format as nl_langinfo(D_FMT) gives
// it, such as "%d.%m.%Y". The order is that in which day, month and year first
// appear; any other order, or a format without all three, gives month-day-year.
// The separator is the first character between the first and the second field;
// when that is no printable ASCII character other than a letter or digit (a
// multibyte character, or nothing at all), it is '/'.
DateFormat dateFormatFromText(std::string_view dateFormatText);

// The user's country settings: the date format of LC_TIME as the environment
// names it (LC_ALL, LC_TIME, LANG), whatever locale the process has set. A
// locale that is not installed counts as the "C" locale.
DateFormat userDateFormat();

// Day, month and year modulo 100, each two digits with a leading zero.
IString nationalShortDate(const Date& date, const DateFormat& format);
IString nationalShortDate(const Date& date);
