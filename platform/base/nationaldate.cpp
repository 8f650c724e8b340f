/*
 * Turns a strftime date format into a field order and a separator, and writes dates as eight
 * characters with them. The format comes from the user's locale or from the caller. It is first
 * freed of composite conversions, then scanned for its first three different date fields and the
 * text after the first one. Whatever the scan cannot settle stays at the defaults of DateFormat.
 */
#include "nationaldate.h"

#include <langinfo.h>
#include <locale.h>

#include <string>

#include "textrules.h"

namespace {

enum class Field { none, day, month, year };

// One conversion of a strftime format, with glibc's flags, width and E/O
// modifier skipped. Composite conversions are expanded by the caller.
struct Conversion {
    char letter = 0;
    std::size_t length = 0;  // characters from the '%' on
};

// Skips in the order flags, width, modifier, so "%-d" gives the letter d and length 3.
Conversion readConversion(std::string_view format, std::size_t percent)
{
    std::size_t i = percent + 1;
    while (i < format.size() && (format[i] == '_' || format[i] == '-' || format[i] == '0' ||
                                 format[i] == '^' || format[i] == '#'))
        ++i;
    while (i < format.size() && textrules::isDigit(format[i]))
        ++i;
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O'))
        ++i;
    // A conversion cut off by the end of the format has letter 0 and a length that reaches the
    // end, so the callers' loops stop there.
    if (i >= format.size())
        return {0, format.size() - percent};
    return {format[i], i + 1 - percent};
}

Field fieldOf(char letter)
{
    switch (letter) {
    case 'd':
    case 'e':
        return Field::day;
    case 'm':
    case 'b':
    case 'B':
    case 'h':
        return Field::month;
    case 'y':
    case 'Y':
    case 'C':
    case 'g':
    case 'G':
        return Field::year;
    default:
        return Field::none;
    }
}

// %D and %F stand for whole dates.
std::string expandComposites(std::string_view format)
{
    std::string result;
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            result += format[i++];
            continue;
        }
        // Reading whole conversions keeps "%%D" intact: its "%%" is copied as one piece and the D
        // stays a literal. Flags and width of a %D or %F are dropped.
        Conversion conversion = readConversion(format, i);
        if (conversion.letter == 'D')
            result += "%m/%d/%y";
        else if (conversion.letter == 'F')
            result += "%Y-%m-%d";
        else
            result.append(format, i, conversion.length);
        i += conversion.length;
    }
    return result;
}

bool isUsableSeparator(char c)
{
    auto byte = static_cast<unsigned char>(c);
    bool letterOrDigit =
        textrules::isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return byte >= 0x20 && byte <= 0x7e && !letterOrDigit;
}

// Holds for values from 0 to 99 only; a larger or negative one would give characters that are not
// digits.
void appendTwoDigits(std::string& text, int value)
{
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

}  // namespace

DateFormat dateFormatFromText(std::string_view dateFormatText)
{
    const std::string format = expandComposites(dateFormatText);

    Field fields[3] = {Field::none, Field::none, Field::none};
    int found = 0;
    // For "%d.%m.%Y" this becomes "." and the fields become day, month, year.
    std::string between;  // literal text after the first field, up to the second
    for (std::size_t i = 0; i < format.size() && found < 3;) {
        if (format[i] != '%') {
            if (found == 1)
                between += format[i];
            ++i;
            continue;
        }
        Conversion conversion = readConversion(format, i);
        i += conversion.length;
        if (conversion.letter == '%') {
            if (found == 1)
                between += '%';
            continue;
        }
        Field field = fieldOf(conversion.letter);
        // Conversions that are no date field, such as a weekday name, take no place in the order
        // and add nothing to the separator.
        if (field == Field::none)
            continue;
        // A repeated field counts once, so three found fields are always day, month and year in
        // some order.
        bool seen = false;
        for (int k = 0; k < found; ++k)
            seen = seen || fields[k] == field;
        if (!seen)
            fields[found++] = field;
    }

    DateFormat result;
    // With three different fields the first two settle the third. Other orders, such as day, year,
    // month, keep the default.
    if (found == 3) {
        if (fields[0] == Field::day && fields[1] == Field::month)
            result.order = DateOrder::dayMonthYear;
        else if (fields[0] == Field::year && fields[1] == Field::month)
            result.order = DateOrder::yearMonthDay;
    }
    // Two fields are enough for a separator, and just its first character counts: "%d. %m. %Y"
    // gives the point without the blank.
    if (found >= 2 && !between.empty() && isUsableSeparator(between.front()))
        result.separator = between.front();
    return result;
}

DateFormat userDateFormat()
{
    // A locale object of its own leaves the process locale untouched; the empty name takes the
    // settings from the environment. This fails when they name a locale that is not installed, and
    // "C" is tried next.
    locale_t settings = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (settings == static_cast<locale_t>(nullptr))
        settings = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    if (settings == static_cast<locale_t>(nullptr))
        return DateFormat{};
    // The format text belongs to the locale object, so it must be evaluated before freelocale.
    DateFormat result = dateFormatFromText(nl_langinfo_l(D_FMT, settings));
    freelocale(settings);
    return result;
}

IString nationalShortDate(const Date& date, const DateFormat& format)
{
    const int day = date.dayOfMonth();
    const int month = date.monthOfYear();
    // The remainder of a negative year is negative in C++: -5 gives -5, then 95, which keeps
    // appendTwoDigits within its range.
    const int year = ((date.year() % 100) + 100) % 100;

    // Month, day, year is the order when neither branch below applies. With day first and a point,
    // 5 March 1997 becomes "05.03.97".
    int first = month, second = day, third = year;
    if (format.order == DateOrder::dayMonthYear) {
        first = day;
        second = month;
    } else if (format.order == DateOrder::yearMonthDay) {
        first = year;
        second = month;
        third = day;
    }
    std::string text;
    text.reserve(8);
    appendTwoDigits(text, first);
    text += format.separator;
    appendTwoDigits(text, second);
    text += format.separator;
    appendTwoDigits(text, third);
    return IString(std::move(text));
}

// Looks up the locale anew on each call; a caller with many dates can fetch the format once and
// pass it.
IString nationalShortDate(const Date& date) { return nationalShortDate(date, userDateFormat()); }
