#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "textrules.h"

// A text of bytes with 1-based positions. Every byte value, NUL included, is an
// ordinary character. Conversions behave as in the "C" locale whatever the
// process locale is.
class IString {
public:
    IString() = default;
    IString(const char* text);
    IString(const char* text, std::size_t length);
    IString(std::string text);
    IString(std::string_view text);

    // Decimal texts as printf's "%lu" (32-bit unsigned) and "%ld" write them.
    static IString fromUnsigned(std::uint32_t value);
    static IString fromLong(std::int64_t value);

    std::size_t length() const { return text_.size(); }
    std::size_t size() const { return text_.size(); }
    bool isEmpty() const { return text_.empty(); }

    // Exactly n characters from position pos; position 0 counts as 1 and
    // places beyond the end give blanks.
    IString subString(std::size_t pos, std::size_t n) const;
    // The rest of the text from position pos on (empty past the end).
    IString subString(std::size_t pos) const;

    // Position of the first character of word k (1-based), or 0 when the text
    // has fewer than k words. Separators: tab, LF, VT, FF, CR and blank.
    std::size_t indexOfWord(std::size_t k) const;
    std::size_t numberOfWords() const;

    // Removes the separators above at both ends.
    IString strip() const;

    // Number of (possibly overlapping) places where other begins; 0 for an
    // empty other.
    std::size_t occurrencesOf(const IString& other) const;
    bool includes(const IString& other) const;
    // 1-based position of the first occurrence at or after startPos, 0 if none.
    std::size_t indexOf(const IString& other, std::size_t startPos = 1) const;

    // Every occurrence of from replaced by to, scanning left to right.
    IString change(const IString& from, const IString& to) const;

    // The number with which the text begins, as strtol (base 10) reads it with
    // a 32-bit long: separators skipped, optional sign, digits; 0 when no
    // number begins; saturated at the 32-bit limits.
    std::int32_t asInt() const;
    // The same without the 32-bit limit (saturated at the 64-bit limits).
    std::int64_t asInt64() const;
    // As strtod reads a decimal number: optional sign, digits, optional point
    // and fraction, optional exponent; 0 when no number begins.
    double asDouble() const;

    const std::string& str() const { return text_; }
    std::string_view view() const { return text_; }
    // The bytes themselves, for code that fills a text in place and keeps
    // its storage from one use to the next.
    std::string& buffer() { return text_; }
    void assign(std::string_view text) { text_.assign(text.data(), text.size()); }
    char operator[](std::size_t index0) const { return text_[index0]; }

    IString& operator+=(const IString& other);
    friend IString operator+(const IString& a, const IString& b);
    friend bool operator==(const IString& a, const IString& b) { return a.text_ == b.text_; }
    friend auto operator<=>(const IString& a, const IString& b) { return a.text_ <=> b.text_; }

    static bool isSeparator(char c) { return textrules::isSeparator(c); }

private:
    std::string text_;
};
