#pragma once

// The fields of a cost-log line, read in place: the columns as
// line.subString(column, length) gives them and the numbers in them as
// .asInt() and .asDouble() read them, without making the padded copy (the
// blanks that padding would add past the end of the line only end a number,
// so the characters present decide); the kinds of an event-log line; the
// starts of its first words.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "istring.h"
#include "textrules.h"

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

// Writes line.subString(column, length) to out, which has room for length
// characters.
inline void copyColumns(char* out, const IString& line, std::size_t column, std::size_t length)
{
    const std::string_view present = columns(line, column, length);
    present.copy(out, present.size());
    for (std::size_t i = present.size(); i < length; ++i)
        out[i] = ' ';
}

// Replaces out with line.subString(column, length).
inline void assignColumns(std::string& out, const IString& line, std::size_t column, std::size_t length)
{
    out.clear();
    appendColumns(out, line, column, length);
}

// Replaces out with the decimal text of value, as IString::fromLong writes it.
inline void assignNumber(std::string& out, std::int64_t value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.assign(digits, result.ptr);
}

// Which of the three texts that mark the lines of the event log a line
// contains, found in one pass over the places where an "S" stands.
struct EventKinds {
    bool statSent = false;
    bool statReceived = false;
    bool system = false;
};

inline EventKinds eventKinds(std::string_view line)
{
    EventKinds kinds;
    const char* const end = line.data() + line.size();
    for (const char* at = line.data();
         (at = static_cast<const char*>(std::memchr(at, 'S', static_cast<std::size_t>(end - at)))) != nullptr; ++at) {
        const std::string_view rest(at, static_cast<std::size_t>(end - at));
        if (rest.starts_with("Stat ")) {
            kinds.statSent = kinds.statSent || rest.substr(5).starts_with("Sent");
            kinds.statReceived = kinds.statReceived || rest.substr(5).starts_with("Rcvd");
        } else if (rest.starts_with("System:")) {
            kinds.system = true;
        }
        if (kinds.statSent && kinds.statReceived && kinds.system)
            break;
    }
    return kinds;
}

// The positions of the first nine words of a line, as indexOfWord gives
// them, found in one pass.
class WordStarts {
public:
    explicit WordStarts(std::string_view line)
        : found_(textrules::scanWords(line, maxWords,
                                      [this](std::size_t slot, std::size_t position) { starts_[slot] = position; }))
    {
    }
    std::size_t start(std::size_t word) const { return word != 0 && word <= found_ ? starts_[word - 1] : 0; }

private:
    static constexpr std::size_t maxWords = 9;
    std::size_t starts_[maxWords] = {};
    std::size_t found_ = 0;
};

// strtol in base 10 with a 32-bit long.
inline int integer(std::string_view text) { return textrules::leadingInt(text); }

inline int integer(const IString& line, std::size_t column, std::size_t length)
{
    return integer(columns(line, column, length));
}

// strtod.
inline double real(const IString& line, std::size_t column, std::size_t length)
{
    return textrules::leadingReal(columns(line, column, length));
}

}  // namespace logfields
