#pragma once

// Numbers read straight out of the columns of a cost-log line, as
// line.subString(column, length).asInt() and .asDouble() read them, without
// making the padded copy: the blanks that padding would add past the end of
// the line only end a number, so the characters present decide.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "istring.h"

namespace logfields {

inline std::string_view columns(const IString& line, std::size_t column, std::size_t length)
{
    if (column == 0)
        column = 1;
    const std::string_view text = line.view();
    if (column > text.size())
        return {};
    return text.substr(column - 1, length);
}

// Appends line.subString(column, length): the characters, padded with blanks.
inline void appendColumns(std::string& out, const IString& line, std::size_t column, std::size_t length)
{
    const std::string_view present = columns(line, column, length);
    out.append(present);
    out.append(length - present.size(), ' ');
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtol in base 10 with a 32-bit long: saturated at the 32-bit limits.
inline int integer(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IString::isSeparator(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        return static_cast<int>(-value);
    return value >= limit ? std::numeric_limits<int>::max() : static_cast<int>(value);
}

inline int integer(const IString& line, std::size_t column, std::size_t length)
{
    return integer(columns(line, column, length));
}

// strtod. A field of plain digits, the usual case, is read here exactly;
// anything else goes through the text's own conversion.
inline double real(const IString& line, std::size_t column, std::size_t length)
{
    const std::string_view text = columns(line, column, length);
    std::size_t i = 0;
    while (i < text.size() && IString::isSeparator(text[i]))
        ++i;
    const std::size_t first = i;
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (i - first < 16)
            value = value * 10 + (text[i] - '0');
    }
    // At most 15 digits stay exact in a double.
    const bool plain = i > first && i - first <= 15 && (i == text.size() || IString::isSeparator(text[i]));
    if (plain)
        return static_cast<double>(value);
    return IString(text).asDouble();
}

}  // namespace logfields
