/*
 * Builds, searches, cuts and converts texts held in one std::string. Positions count from 1 here
 * and from 0 in std::string, so the methods subtract one on the way in and add one on the way out,
 * which leaves 0 free to mean not found. The rules for words, separators and leading numbers come
 * from textrules.
 */
#include "istring.h"

#include <charconv>

#include "textrules.h"

// A null pointer becomes the empty text, since std::string may not be built from one.
IString::IString(const char* text) : text_(text ? text : "") {}

IString::IString(const char* text, std::size_t length) : text_(text, length) {}

IString::IString(std::string text) : text_(std::move(text)) {}

IString::IString(std::string_view text) : text_(text) {}

IString IString::fromUnsigned(std::uint32_t value)
{
    // A 32-bit value has at most ten digits, so to_chars cannot run out of room and its error code
    // is not looked at.
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return IString(digits, static_cast<std::size_t>(result.ptr - digits));
}

IString IString::fromLong(std::int64_t value)
{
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
    // append throws when its start lies beyond the end, hence the test. For "abc", position 3 and
    // length 4, it adds "c" and the resize below adds three blanks.
    if (pos <= text_.size())
        result.append(text_, pos - 1, n);
    result.resize(n, ' ');
    return IString(std::move(result));
}

IString IString::subString(std::size_t pos) const
{
    if (pos == 0)
        pos = 1;
    if (pos > text_.size())
        return IString();
    return IString(text_.substr(pos - 1));
}

std::size_t IString::indexOfWord(std::size_t k) const { return textrules::wordStart(text_, k); }

std::size_t IString::numberOfWords() const { return textrules::countWords(text_); }

IString IString::strip() const { return IString(textrules::stripped(text_)); }

std::size_t IString::occurrencesOf(const IString& other) const
{
    if (other.text_.empty())
        return 0;
    std::size_t count = 0;
    // Moving on by one character, not by the length of other, finds overlaps: "aa" occurs twice in
    // "aaa".
    for (std::size_t at = text_.find(other.text_); at != std::string::npos;
         at = text_.find(other.text_, at + 1))
        ++count;
    return count;
}

bool IString::includes(const IString& other) const
{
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
    // An empty from would match at done without moving it, and the loop below would not end.
    if (from.text_.empty())
        return *this;
    std::string result;
    result.reserve(text_.size());
    std::size_t done = 0;
    for (std::size_t at = text_.find(from.text_); at != std::string::npos;
         at = text_.find(from.text_, done)) {
        result.append(text_, done, at - done);
        result.append(to.text_);
        // The search resumes behind the replaced place and never looks into to, so "aaa" with "aa"
        // changed to "b" gives "ba", and a to that contains from cannot loop.
        done = at + from.text_.size();
    }
    result.append(text_, done, std::string::npos);
    return IString(std::move(result));
}

std::int64_t IString::asInt64() const { return textrules::leadingInteger(text_); }

std::int32_t IString::asInt() const { return textrules::leadingInt(text_); }

double IString::asDouble() const { return textrules::leadingReal(text_); }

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
