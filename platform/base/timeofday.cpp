#include "timeofday.h"

#include <string>

namespace {

constexpr std::int64_t secondsPerDay = 86400;

int wrap(std::int64_t seconds)
{
    std::int64_t rest = seconds % secondsPerDay;
    return static_cast<int>(rest < 0 ? rest + secondsPerDay : rest);
}

// Multiplications of damaged values must not overflow: reduce first.
std::int64_t reduced(std::int64_t value, std::int64_t unit)
{
    return (value % secondsPerDay) * unit % secondsPerDay;
}

void appendTwoDigits(std::string& text, int value)
{
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

}  // namespace

TimeOfDay::TimeOfDay(std::int64_t seconds) : seconds_(wrap(seconds)) {}

TimeOfDay::TimeOfDay(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
    : seconds_(wrap(reduced(hours, 3600) + reduced(minutes, 60) + seconds % secondsPerDay))
{
}

TimeOfDay TimeOfDay::operator+(std::int64_t seconds) const
{
    return TimeOfDay(seconds_ + seconds % secondsPerDay);
}

TimeOfDay TimeOfDay::operator-(std::int64_t seconds) const
{
    return TimeOfDay(seconds_ - seconds % secondsPerDay);
}

IString TimeOfDay::asString(const char* format) const
{
    std::string text;
    for (const char* p = format; *p; ++p) {
        if (*p != '%' || p[1] == '\0') {
            text += *p;
            continue;
        }
        switch (*++p) {
        case 'H':
            appendTwoDigits(text, hours());
            break;
        case 'M':
            appendTwoDigits(text, minutes());
            break;
        case 'S':
            appendTwoDigits(text, seconds());
            break;
        case 'X':
            appendTwoDigits(text, hours());
            text += ':';
            appendTwoDigits(text, minutes());
            text += ':';
            appendTwoDigits(text, seconds());
            break;
        case '%':
            text += '%';
            break;
        default:
            text += '%';
            text += *p;
            break;
        }
    }
    return IString(std::move(text));
}
