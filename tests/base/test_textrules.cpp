// The shared text rules, checked against the C library's own strtoll and
// strtod (in the "C" locale, where isspace is exactly our separators) on
// random texts made of the characters that matter to them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <clocale>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "textrules.h"

namespace {

std::string randomText(std::mt19937& random, const std::string& alphabet, std::size_t maxLength)
{
    std::string text(random() % (maxLength + 1), ' ');
    for (char& c : text)
        c = alphabet[random() % alphabet.size()];
    return text;
}

}  // namespace

TEST(TextRules, NumbersReadAsTheCLibraryReadsThem)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    std::mt19937 random(1997);
    // No "x", "i" or "n": strtod would read hexadecimal numbers, "inf" and
    // "nan", which a decimal text never holds.
    const std::string alphabet = " \t\n\v\f\r+-.eE0123456789a\x01";
    for (int i = 0; i < 100000; ++i) {
        std::string text = randomText(random, alphabet, i % 3 == 0 ? 30 : 8);
        if (i % 100 == 0)
            text = std::string(random() % 25, '9') + text;  // past the 64-bit limits
        else if (i % 100 == 50)
            text = std::string(random() % 30, '0') + text;  // zeros that count for nothing
        const long long expectedInteger = std::strtoll(text.c_str(), nullptr, 10);
        ASSERT_EQ(textrules::leadingInteger(text), expectedInteger) << '"' << text << '"';
        // The quick path for plain whole numbers and the full reading agree
        // with strtod, each on its own.
        const double expectedReal = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(textrules::leadingReal(text), expectedReal) << '"' << text << '"';
        ASSERT_EQ(textrules::leadingRealInFull(text), expectedReal) << '"' << text << '"';
    }
}

TEST(TextRules, WholeNumberAtTheStartAndItsLength)
{
    struct Case {
        const char* text;
        std::size_t length;
        std::int64_t value;
    } cases[] = {
        {"", 0, 0},          {"+", 0, 0},         {"-", 0, 0},     {" 1", 0, 0},     {"12", 2, 12},
        {"-12x", 3, -12},    {"+7 8", 2, 7},      {"0012", 4, 12}, {"1-2", 1, 1},    {"--1", 0, 0},
        {"9223372036854775807", 19, INT64_MAX},   {"9223372036854775808", 19, INT64_MAX},
        {"-9223372036854775808", 20, INT64_MIN},  {"-99999999999999999999", 21, INT64_MIN},
        {"000000000000000000000012", 24, 12},     {"-00000000000000000000009223372036854775808", 42, INT64_MIN},
        {"00000000000000000000", 20, 0},
    };
    for (const Case& c : cases) {
        const textrules::WholeNumber number = textrules::wholeNumberAt(c.text);
        EXPECT_EQ(number.length, c.length) << '"' << c.text << '"';
        EXPECT_EQ(number.value, c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(textrules::leadingInt("2147483648"), INT32_MAX);
    EXPECT_EQ(textrules::leadingInt("-2147483649"), INT32_MIN);
    EXPECT_EQ(textrules::leadingInt("\t-2147483648"), INT32_MIN);
}

TEST(TextRules, SeparatorsStripAndWords)
{
    for (int c = -128; c < 128; ++c) {
        const char ch = static_cast<char>(c);
        EXPECT_EQ(textrules::isSeparator(ch), ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' ||
                                                  ch == '\r')
            << c;
        EXPECT_EQ(textrules::isDigit(ch), c >= '0' && c <= '9') << c;
    }
    struct Case {
        std::string text;
        std::string stripped;
        std::size_t words;
    } cases[] = {
        {"", "", 0},
        {" \t\n\v\f\r", "", 0},
        {"a", "a", 1},
        {"  a b\t", "a b", 2},
        {std::string("\ra\0b c\n", 7), std::string("a\0b c", 5), 2},
        {"x  y  z", "x  y  z", 3},
        {"\x1a" " \xff ", "\x1a" " \xff", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textrules::stripped(c.text), c.stripped) << '"' << c.text << '"';
        EXPECT_EQ(textrules::countWords(c.text), c.words) << '"' << c.text << '"';
        for (std::size_t atMost = 0; atMost <= 4; ++atMost)
            EXPECT_EQ(textrules::countWords(c.text, atMost), std::min(atMost, c.words)) << '"' << c.text << '"';
    }
}

// Where words start, against the rule read plainly: at a character that is
// no separator and follows a separator or the start of the text.
TEST(TextRules, WordStartsOnRandomTexts)
{
    const std::string separators(" \t\n\v\f\r");
    const std::string alphabet = separators + std::string("a\0\x1a\xff\x08\x0e", 6);
    std::mt19937 random(1990);
    for (int i = 0; i < 5000; ++i) {
        const std::string text = randomText(random, alphabet, 24);
        const auto separator = [&](std::size_t at) { return separators.find(text[at]) != std::string::npos; };
        std::vector<std::size_t> starts;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (!separator(at) && (at == 0 || separator(at - 1)))
                starts.push_back(at + 1);
        }
        SCOPED_TRACE(testing::PrintToString(text));
        ASSERT_EQ(textrules::countWords(text), starts.size());
        for (std::size_t atMost = 0; atMost <= starts.size() + 1; ++atMost)
            ASSERT_EQ(textrules::countWords(text, atMost), std::min(atMost, starts.size()));
        ASSERT_EQ(textrules::wordStart(text, 0), 0u);
        for (std::size_t k = 1; k <= starts.size() + 1; ++k)
            ASSERT_EQ(textrules::wordStart(text, k), k <= starts.size() ? starts[k - 1] : 0u) << "word " << k;
    }
}
