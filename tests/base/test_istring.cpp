/*
 * Pins down how IString cuts, searches, strips and converts text, mostly by comparing str() with
 * an expected value. Positions and word numbers count from 1, which leaves 0 free to mean "not
 * found". Text is handled by length, so a NUL byte is content and not an end. Number parsing takes
 * the longest usable prefix, yields 0 where there is none and does not report an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "istring.h"

using namespace std::string_literals;

TEST(IStringSubString, PadsWithBlanksAndCountsPositionZeroAsOne)
{
    // With a length given, the result has exactly that many characters: position 5 of "abcdef" for
    // 4 gives "ef" and two blanks, and a start past the end gives blanks only.
    struct Case {
        const char* text;
        std::size_t pos;
        std::size_t n;
        const char* expected;
    } cases[] = {
        {"abcdef", 1, 3, "abc"},   {"abcdef", 0, 3, "abc"},      {"abcdef", 4, 3, "def"},
        {"abcdef", 5, 4, "ef  "},  {"abcdef", 7, 2, "  "},       {"abcdef", 100, 3, "   "},
        {"", 1, 2, "  "},          {"abcdef", 2, 0, ""},
    };
    for (const Case& c : cases) {
        IString result = IString(c.text).subString(c.pos, c.n);
        EXPECT_EQ(result.str(), c.expected) << c.text << " at " << c.pos << " for " << c.n;
        EXPECT_EQ(result.length(), c.n);
    }
    // Without a length the rest of the text is taken and nothing is padded, so a start past the
    // end gives an empty string.
    EXPECT_EQ(IString("abcdef").subString(3).str(), "cdef");
    EXPECT_EQ(IString("abcdef").subString(9).str(), "");
}

TEST(IStringBytes, NulAndHighBytesAreOrdinaryCharacters)
{
    // The s suffix keeps the bytes after the NUL; a plain literal converted from const char* would
    // end at "a". The blank after \xff also ends the hex escape, which would otherwise swallow the
    // c.
    IString text("a\0b\xff c"s);
    EXPECT_EQ(text.length(), 6u);
    EXPECT_EQ(text.subString(2, 3).str(), "\0b\xff"s);
    EXPECT_EQ(text.indexOfWord(2), 6u);
    EXPECT_TRUE(text.includes(IString("\0b"s)));
    EXPECT_EQ((text + IString("\0"s)).length(), 7u);
}

TEST(IStringWords, StartOfWordCountsFromOneAndIsZeroPastTheLastWord)
{
    // Runs of mixed separators count as one gap: the two tabs at 9 and 10 put the third word at
    // 11. Vertical tab and form feed separate words too, hence x, y and z at 21, 23 and 25.
    IString line("  12 Jan\t\t10:03  \r\n x\vy\fz");
    EXPECT_EQ(line.indexOfWord(0), 0u);
    EXPECT_EQ(line.indexOfWord(1), 3u);
    EXPECT_EQ(line.indexOfWord(2), 6u);
    EXPECT_EQ(line.indexOfWord(3), 11u);
    EXPECT_EQ(line.indexOfWord(4), 21u);
    EXPECT_EQ(line.indexOfWord(5), 23u);
    EXPECT_EQ(line.indexOfWord(6), 25u);
    EXPECT_EQ(line.indexOfWord(7), 0u);
    EXPECT_EQ(line.numberOfWords(), 6u);
    EXPECT_EQ(IString("").indexOfWord(1), 0u);
    EXPECT_EQ(IString(" \t ").numberOfWords(), 0u);
}

TEST(IStringStrip, RemovesAllSixSeparatorsAtBothEndsOnly)
{
    EXPECT_EQ(IString(" \t\n\v\f\ra b\r\f\v\n\t ").strip().str(), "a b");
    EXPECT_EQ(IString("   ").strip().str(), "");
    EXPECT_EQ(IString("x").strip().str(), "x");
    EXPECT_EQ(IString("\0 a"s).strip().str(), "\0 a"s);  // NUL is no separator
}

TEST(IStringSearch, OccurrencesIncludesIndexOfAndChange)
{
    IString text("aaa Welt II Welt I");
    // Matches may overlap: "aa" is found in "aaa" at positions 1 and 2. "Welt I" likewise counts
    // inside "Welt II".
    EXPECT_EQ(text.occurrencesOf("aa"), 2u);
    EXPECT_EQ(text.occurrencesOf("Welt I"), 2u);
    // An empty pattern matches nowhere, neither for counting nor for includes().
    EXPECT_EQ(text.occurrencesOf(""), 0u);
    EXPECT_FALSE(text.includes(""));
    EXPECT_FALSE(text.includes("welt"));
    EXPECT_EQ(text.indexOf("Welt"), 5u);
    // The search starts at position 6, just past the first match's initial letter, so it finds the
    // next one at 13.
    EXPECT_EQ(text.indexOf("Welt", 6), 13u);
    EXPECT_EQ(text.indexOf("xyz"), 0u);
    EXPECT_EQ(IString("(12K)").change("(", "").change(")", "").change("K", " KB").str(), "12 KB");
    EXPECT_EQ(IString("MM").change("M", " MB").str(), " MB MB");  // the replacement is not searched again
}

TEST(IStringNumbers, IntegerReadsAsStrtolInBaseTen)
{
    // text is a std::string so that the last case can hold a NUL. That literal is written in two
    // pieces because "\034" would be read as a single octal character. Values out of range stop at
    // the nearest 32-bit limit.
    struct Case {
        std::string text;
        std::int32_t expected;
    } cases[] = {
        {"42", 42},
        {"  \t-17abc", -17},
        {"+8", 8},
        {"08", 8},          // base 10, not octal
        {"0x1A", 0},        // no hex
        {"abc", 0},
        {"", 0},
        {"- 5", 0},         // a sign must touch its digits
        {"1 2", 1},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483647 - 1},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"\n\v\f\r 7", 7},
        {"12\0" "34"s, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IString(c.text).asInt(), c.expected) << "'" << c.text << "'";
    // One past the largest value is clamped. The smallest value itself is read exactly, and one
    // below it is clamped to the same result.
    EXPECT_EQ(IString("9223372036854775808").asInt64(), INT64_MAX);
    EXPECT_EQ(IString("-9223372036854775808").asInt64(), INT64_MIN);
    EXPECT_EQ(IString("-9223372036854775809").asInt64(), INT64_MIN);
    EXPECT_EQ(IString("5000000000").asInt64(), 5000000000LL);
}

TEST(IStringNumbers, RealReadsAsStrtodReadsADecimalNumber)
{
    // Unlike strtod, asDouble() reads no "inf", "nan" or hex. An exponent without digits is
    // dropped, so "1e+" is 1, and a comma ends the number.
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"1.5", 1.5},    {"  -2.25x", -2.25}, {"1e3", 1000.0}, {"1E+2", 100.0}, {"2.5e-1", 0.25},
        {"1e", 1.0},     {"1e+", 1.0},        {".5", 0.5},     {"5.", 5.0},     {".", 0.0},
        {"abc", 0.0},    {"", 0.0},           {"inf", 0.0},    {"nan", 0.0},    {"0x10", 0.0},
        {"+7", 7.0},     {"1,5", 1.0},        {"123456789", 123456789.0},
        {"-0", -0.0},    {"000000000000000000012", 12.0},
        {"123456789012345", 123456789012345.0},
        {"12345678901234567", 12345678901234567.0},  // past 2^53: rounded as strtod rounds
        {"99999999999999999999", 1e20},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(IString(c.text).asDouble(), c.expected) << "'" << c.text << "'";
    // Too large a number becomes infinity and too small a one zero; neither is clamped to the
    // finite range.
    EXPECT_TRUE(std::isinf(IString("1e999").asDouble()));
    EXPECT_EQ(IString("1e-999").asDouble(), 0.0);
}

TEST(IStringNumbers, DecimalTextsAsPrintfWritesThem)
{
    EXPECT_EQ(IString::fromUnsigned(0).str(), "0");
    EXPECT_EQ(IString::fromUnsigned(4294967295u).str(), "4294967295");
    EXPECT_EQ(IString::fromUnsigned(static_cast<std::uint32_t>(-1)).str(), "4294967295");
    EXPECT_EQ(IString::fromLong(-12).str(), "-12");
    EXPECT_EQ(IString::fromLong(1234567).str(), "1234567");
    // The magnitude of INT64_MIN does not fit in a signed 64-bit value, so a conversion that
    // simply negates its input would overflow here.
    EXPECT_EQ(IString::fromLong(INT64_MIN).str(), "-9223372036854775808");
}
