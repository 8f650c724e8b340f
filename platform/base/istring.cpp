/*
 * Implements a byte string whose positions start at 1, on top of a std::string whose positions
 * start at 0. Searches therefore add 1 to what they find, which leaves 0 free to mean "not found",
 * and methods taking a position subtract 1 after treating 0 as 1. Word handling, stripping and
 * number parsing share isSeparator, so they agree on what counts as white space. The number
 * parsers read as far as the text makes sense and ignore the rest, without reporting an error.
 */
#include "istring.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

// Compares character codes instead of calling the C library's isdigit, which keeps it independent
// of the locale and valid for negative char values.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtod_l with a "C" locale object, so that the user's locale never turns the
// decimal point into something else.
locale_t cLocale()
{
    // Created at the first call and kept for the life of the process, so conversions do not build
    // a locale each time.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

// A null pointer becomes an empty text; constructing std::string from it directly would be
// undefined.
IString::IString(const char* text) : text_(text ? text : "") {}

// The length alone decides where the text ends, so NUL bytes within it are kept.
IString::IString(const char* text, std::size_t length) : text_(text, length) {}

IString::IString(std::string text) : text_(std::move(text)) {}

IString::IString(std::string_view text) : text_(text) {}

IString IString::fromUnsigned(std::uint32_t value)
{
    // Ten digits are the most a 32-bit value needs, so the conversion cannot run out of room.
    // to_chars writes no terminating NUL, hence the length taken from result.ptr.
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return IString(digits, static_cast<std::size_t>(result.ptr - digits));
}

IString IString::fromLong(std::int64_t value)
{
    // The longest result is the lowest value, with a sign and 19 digits.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return IString(digits, static_cast<std::size_t>(result.ptr - digits));
}

IString IString::subString(std::size_t pos, std::size_t n) const
{
    if (pos == 0)
        pos = 1;
    std::string result;
    result.reserve(n);
    // append throws when its start lies beyond the text, which the test prevents; it takes fewer
    // than n characters when the text ends early.
    if (pos <= text_.size())
        result.append(text_, pos - 1, n);
    // Pads with blanks: positions 4 to 8 of "abcde" give "de" and three blanks.
    result.resize(n, ' ');
    return IString(std::move(result));
}

IString IString::subString(std::size_t pos) const
{
    if (pos == 0)
        pos = 1;
    // substr would throw for a start beyond the end.
    if (pos > text_.size())
        return IString();
    return IString(text_.substr(pos - 1));
}

std::size_t IString::indexOfWord(std::size_t k) const
{
    if (k == 0)
        return 0;
    std::size_t word = 0;
    bool inWord = false;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (isSeparator(text_[i])) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            // A word is counted at its first character, so its position is known without looking
            // for its end.
            if (++word == k)
                return i + 1;
        }
    }
    return 0;
}

std::size_t IString::numberOfWords() const
{
    std::size_t words = 0;
    bool inWord = false;
    for (char c : text_) {
        if (isSeparator(c)) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

IString IString::strip() const
{
    std::size_t first = 0;
    std::size_t last = text_.size();
    while (first < last && isSeparator(text_[first]))
        ++first;
    while (last > first && isSeparator(text_[last - 1]))
        --last;
    return IString(text_.substr(first, last - first));
}

std::size_t IString::occurrencesOf(const IString& other) const
{
    if (other.text_.empty())
        return 0;
    std::size_t count = 0;
    // Searching resumes one character after each hit, not after the whole match, so "aa" is found
    // twice in "aaa".
    for (std::size_t at = text_.find(other.text_); at != std::string::npos;
         at = text_.find(other.text_, at + 1))
        ++count;
    return count;
}

bool IString::includes(const IString& other) const
{
    // std::string finds an empty text everywhere; here it is contained nowhere, in line with
    // occurrencesOf and indexOf.
    return !other.text_.empty() && text_.find(other.text_) != std::string::npos;
}

std::size_t IString::indexOf(const IString& other, std::size_t startPos) const
{
    if (other.text_.empty())
        return 0;
    if (startPos == 0)
        startPos = 1;
    std::size_t at = text_.find(other.text_, startPos - 1);
    return at == std::string::npos ? 0 : at + 1;
}

IString IString::change(const IString& from, const IString& to) const
{
    // An empty search text would match at done without moving it on, and the loop below would
    // never end.
    if (from.text_.empty())
        return *this;
    std::string result;
    result.reserve(text_.size());
    std::size_t done = 0;
    for (std::size_t at = text_.find(from.text_); at != std::string::npos;
         at = text_.find(from.text_, done)) {
        result.append(text_, done, at - done);
        result.append(to.text_);
        // Continues behind the matched source text, so inserted text is not searched again:
        // changing "a" to "aa" turns "aa" into "aaaa".
        done = at + from.text_.size();
    }
    result.append(text_, done, std::string::npos);
    return IString(std::move(result));
}

std::int64_t IString::asInt64() const
{
    std::size_t i = 0;
    while (i < text_.size() && isSeparator(text_[i]))
        ++i;
    bool negative = false;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) {
        negative = text_[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that the lowest value fits.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool overflow = false;
    for (; i < text_.size() && isDigit(text_[i]); ++i) {
        int digit = text_[i] - '0';
        // Tests whether value * 10 - digit would fall below the lowest value, without computing
        // it. With value -922337203685477580, digit 8 still fits and gives exactly the lowest
        // value, while digit 9 overflows. Once set, the flag decides the result, whatever later
        // digits do to value.
        if (value < (lowest + digit) / 10)
            overflow = true;
        else
            value = value * 10 - digit;
    }
    if (overflow)
        return negative ? lowest : std::numeric_limits<std::int64_t>::max();
    if (negative)
        return value;
    // The lowest value has no positive counterpart, so negating it would overflow;
    // 9223372036854775808 without a minus sign saturates instead.
    return value == lowest ? std::numeric_limits<std::int64_t>::max() : -value;
}

std::int32_t IString::asInt() const
{
    std::int64_t value = asInt64();
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Marks out the longest decimal number at the start by hand, then either converts it directly or
// passes just that piece to strtod_l. This keeps out forms strtod would also accept: "0x10" stops
// at the x and gives 0, and "inf" has no digits and gives 0.
double IString::asDouble() const
{
    std::size_t i = 0;
    while (i < text_.size() && isSeparator(text_[i]))
        ++i;
    std::size_t start = i;
    bool negative = false;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) {
        negative = text_[i] == '-';
        ++i;
    }
    std::size_t digits = 0;
    std::uint64_t whole = 0;
    while (i < text_.size() && isDigit(text_[i])) {
        // Nineteen digits always fit into 64 bits. Longer numbers leave whole incomplete, which
        // does no harm because whole is used for at most 15 digits.
        if (digits < 19)
            whole = whole * 10 + static_cast<std::uint64_t>(text_[i] - '0');
        ++i;
        ++digits;
    }
    bool exact = digits <= 15;  // every such whole number is a double
    if (i < text_.size() && text_[i] == '.') {
        ++i;
        exact = false;
        while (i < text_.size() && isDigit(text_[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point is no number; ".5" passes because fraction digits are counted too.
    if (digits == 0)
        return 0.0;
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-'))
            ++exponent;
        // An exponent counts only with at least one digit. Otherwise i stays on the letter, so
        // "5e+" reads as 5.
        if (exponent < text_.size() && isDigit(text_[exponent])) {
            exact = false;
            i = exponent;
            while (i < text_.size() && isDigit(text_[i]))
                ++i;
        }
    }
    // Plain whole numbers skip the copy and the library call; negating the double also keeps the
    // sign of "-0".
    if (exact) {
        const double value = static_cast<double>(whole);
        return negative ? -value : value;
    }
    // The prefix holds only sign, digits, point and exponent, so strtod reads
    // exactly this number, with its rounding, overflow and underflow.
    std::string number = text_.substr(start, i - start);
    return strtod_l(number.c_str(), nullptr, cLocale());
}

IString& IString::operator+=(const IString& other)
{
    text_ += other.text_;
    return *this;
}

IString operator+(const IString& a, const IString& b)
{
    std::string result;
    result.reserve(a.text_.size() + b.text_.size());
    result.append(a.text_).append(b.text_);
    return IString(std::move(result));
}
