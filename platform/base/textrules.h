#pragma once

// The rules by which texts are cut and read, on plain bytes: the separators
// that part words, the digits, strip, words, and the numbers with which a
// text begins as strtol (base 10) and strtod read them in the "C" locale.
// IString applies them to its own text; the engine applies them to parts of
// a line in place, without a copy. There is one copy of each rule, here.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace textrules {

// Tab, line feed, vertical tab, form feed, carriage return (codes 9 to 13)
// and blank.
constexpr bool isSeparator(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view withoutLeadingSeparators(std::string_view text)
{
    while (!text.empty() && isSeparator(text.front()))
        text.remove_prefix(1);
    return text;
}

// The text without the separators at both ends.
constexpr std::string_view stripped(std::string_view text)
{
    text = withoutLeadingSeparators(text);
    while (!text.empty() && isSeparator(text.back()))
        text.remove_suffix(1);
    return text;
}

// The word rule: a word starts where a character that is no separator
// follows a separator or the start of the text. Reads text up to the start
// of word atMost and returns the number of words found. Before it moves on
// past a character it calls slot(found, position), found being the words
// before the character and position its 1-based place: if a word starts
// there, it is word found + 1. A caller that keeps the starts writes the
// position into its slot found every time; the next character overwrites
// it unless a word started. So the loop has no branch on the characters,
// which alternate too often to be guessed.
template <class Slot>
constexpr std::size_t scanWords(std::string_view text, std::size_t atMost, Slot&& slot)
{
    std::size_t found = 0;
    bool afterSeparator = true;
    for (std::size_t i = 0; i < text.size() && found < atMost; ++i) {
        const bool separator = isSeparator(text[i]);
        slot(found, i + 1);
        found += static_cast<std::size_t>(afterSeparator & !separator);
        afterSeparator = separator;
    }
    return found;
}

// The number of words, counted up to atMost.
constexpr std::size_t countWords(std::string_view text,
                                 std::size_t atMost = std::numeric_limits<std::size_t>::max())
{
    return scanWords(text, atMost, [](std::size_t, std::size_t) {});
}

// The 1-based position of the first character of word k (1-based), or 0
// when text has fewer than k words.
constexpr std::size_t wordStart(std::string_view text, std::size_t k)
{
    std::size_t position = 0;
    const std::size_t found = scanWords(text, k, [&position](std::size_t, std::size_t at) { position = at; });
    return k != 0 && found == k ? position : 0;
}

// An optional sign and the digits that follow it, at the very start of text.
struct WholeNumber {
    std::size_t length = 0;  // characters taken; 0 when no digit follows the sign
    std::int64_t value = 0;  // saturated at the 64-bit limits
};

constexpr WholeNumber wholeNumberAt(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    // Leading zeros add nothing; of the digits after them, nineteen always
    // fit the unsigned magnitude and a twentieth is past every limit.
    while (i < text.size() && text[i] == '0')
        ++i;
    const std::size_t significant = i;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (i - significant < 19)
            magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
        else
            overflow = true;
    }
    if (i == digits)
        return {};
    // The limit of the sign: 2^63 - 1, or 2^63 for a negative number.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + negative;
    if (overflow || magnitude > limit)
        return {i, negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max()};
    return {i, negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude)};
}

// strtol in base 10 with a 64-bit long: separators skipped, then sign and
// digits; 0 where no number begins.
constexpr std::int64_t leadingInteger(std::string_view text)
{
    return wholeNumberAt(withoutLeadingSeparators(text)).value;
}

// The same with a 32-bit long, saturated at its limits.
constexpr std::int32_t leadingInt(std::string_view text)
{
    const std::int64_t value = leadingInteger(text);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// strtod of a decimal number: separators skipped, optional sign, digits,
// optional point and fraction, optional exponent; 0 where no number begins.
double leadingRealInFull(std::string_view text);

// The same. A text of at most 15 digits that no point or exponent follows,
// the usual field of a log, is read here exactly, without a call.
inline double leadingReal(std::string_view text)
{
    text = withoutLeadingSeparators(text);
    std::size_t i = 0;
    std::int64_t whole = 0;
    for (; i < text.size() && i < 16 && isDigit(text[i]); ++i)
        whole = whole * 10 + (text[i] - '0');
    const bool plain = i > 0 && i <= 15 &&
                       (i == text.size() || (!isDigit(text[i]) && text[i] != '.' && text[i] != 'e' && text[i] != 'E'));
    return plain ? static_cast<double>(whole) : leadingRealInFull(text);
}

}  // namespace textrules
