/*
 * Keeps a time of day as seconds since midnight and turns it into text. Both constructors here end
 * in wrap and the operators go through the first of them, so seconds_ stays in 0 to 86399.
 * appendTo does the formatting, and asString returns its result as a new string.
 */
#include "timeofday.h"

#include <string>

namespace {

constexpr std::int64_t secondsPerDay = 86400;

// The remainder takes the sign of seconds: -1 gives -1, which becomes 86399.
int wrap(std::int64_t seconds)
{
    std::int64_t rest = seconds % secondsPerDay;
    return static_cast<int>(rest < 0 ? rest + secondsPerDay : rest);
}

// Multiplications of damaged values must not overflow: reduce first.
std::int64_t reduced(std::int64_t value, std::int64_t unit)
{
    // The first remainder is below 86400 in size, so the product with 3600 stays far inside 64
    // bits. 25 hours give 90000, then 3600.
    return (value % secondsPerDay) * unit % secondsPerDay;
}

char* writeTwoDigits(char* out, int value)
{
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

}  // namespace

TimeOfDay::TimeOfDay(std::int64_t seconds) : seconds_(wrap(seconds)) {}

// Each of the three terms is below one day in size, so their sum cannot overflow. 23, 59, 60 add
// up to 86400 and wrap to 0.
TimeOfDay::TimeOfDay(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
    : seconds_(wrap(reduced(hours, 3600) + reduced(minutes, 60) + seconds % secondsPerDay))
{
}

TimeOfDay TimeOfDay::operator+(std::int64_t seconds) const
{
    // The remainder is taken before the addition, which could overflow for a very large argument.
    return TimeOfDay(seconds_ + seconds % secondsPerDay);
}

TimeOfDay TimeOfDay::operator-(std::int64_t seconds) const
{
    return TimeOfDay(seconds_ - seconds % secondsPerDay);
}

IString TimeOfDay::asString(const char* format) const
{
    std::string text;
    appendTo(text, format);
    return IString(std::move(text));
}

void TimeOfDay::appendTo(std::string& text, const char* format) const
{
    char hours[2];
    char minutes[2];
    char seconds[2];
    writeTwoDigits(hours, this->hours());
    writeTwoDigits(minutes, this->minutes());
    writeTwoDigits(seconds, this->seconds());
    // Written in pieces through a small buffer rather than a character at a
    // time; no directive writes more than eight characters.
    char piece[64];
    char* out = piece;
    for (const char* p = format; *p; ++p) {
        // At most 56 characters are in use after this check, which leaves room for the eight of
        // %X.
        if (static_cast<std::size_t>(out - piece) > sizeof piece - 8) {
            text.append(piece, out);
            out = piece;
        }
        // A lone % at the end is copied; without this test the ++p below would step onto the
        // terminator and the loop past it.
        if (*p != '%' || p[1] == '\0') {
            *out++ = *p;
            continue;
        }
        switch (*++p) {
        case 'H':
            *out++ = hours[0];
            *out++ = hours[1];
            break;
        case 'M':
            *out++ = minutes[0];
            *out++ = minutes[1];
            break;
        case 'S':
            *out++ = seconds[0];
            *out++ = seconds[1];
            break;
        case 'X':
            out[0] = hours[0];
            out[1] = hours[1];
            out[2] = ':';
            out[3] = minutes[0];
            out[4] = minutes[1];
            out[5] = ':';
            out[6] = seconds[0];
            out[7] = seconds[1];
            out += 8;
            break;
        case '%':
            *out++ = '%';
            break;
        default:
            *out++ = '%';
            *out++ = *p;
            break;
        }
    }
    text.append(piece, out);
}
