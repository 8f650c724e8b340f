#pragma once

#include <cstdint>
#include <string>

#include "istring.h"

// Seconds since midnight, always taken modulo 86400 (a remainder 0-86399, for
// negative values too).
class TimeOfDay {
public:
    TimeOfDay() = default;
    explicit TimeOfDay(std::int64_t seconds);
    TimeOfDay(std::int64_t hours, std::int64_t minutes, std::int64_t seconds);

    int asSeconds() const { return seconds_; }
    int hours() const { return seconds_ / 3600; }
    int minutes() const { return seconds_ / 60 % 60; }
    int seconds() const { return seconds_ % 60; }

    TimeOfDay operator+(std::int64_t seconds) const;
    TimeOfDay operator-(std::int64_t seconds) const;

    // Writes the time by a strftime format as the C locale does; knows %H, %M,
    // %S, %X (= %H:%M:%S) and %%, and copies every other character.
    IString asString(const char* format) const;
    // The same text, appended to out.
    void appendTo(std::string& out, const char* format) const;

    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;

private:
    int seconds_ = 0;
};
