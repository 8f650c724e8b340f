/*
 * Checks the texts for money and byte counts, the fitting of text into a column, and the reading
 * of byte texts back into numbers. Most tests run a table of inputs against exact strings, blanks
 * included. Two go further: huge counts are formatted and parsed back to show that the text never
 * falls below the count, and ordinary counts are compared with a reference built on printf.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "amounts.h"

TEST(MoneyText, MarksPointTwoDigitPfennig)
{
    // Amounts are in hundredths, so 1234 gives 12.34. Between -99 and -1 the whole part is 0 and
    // carries no sign of its own, yet -5 must give -0.05. The last values lie at and beyond the
    // 32-bit limits.
    struct Case {
        std::int64_t amount;
        const char* expected;
    } cases[] = {
        {0, "0.00 DM"},       {5, "0.05 DM"},        {12, "0.12 DM"},         {100, "1.00 DM"},
        {1234, "12.34 DM"},   {123456, "1234.56 DM"}, {-5, "-0.05 DM"},       {-1234, "-12.34 DM"},
        {-100, "-1.00 DM"},   {-12, "-0.12 DM"},      {2147483647, "21474836.47 DM"},
        {-2147483648LL, "-21474836.48 DM"},           {25769803764LL, "257698037.64 DM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moneyText(c.amount).str(), c.expected) << c.amount;
}

TEST(FitText, CutsStripsAndPads)
{
    // Modes 0, 1 and 2 pad on the right, on both sides and on the left; an odd blank goes to the
    // right, as in " ab  ". The cut comes before the stripping: "  12345" at width 5 is cut to "
    // 123", stripped to "123" and padded again, so the digits 45 are lost. Mode 3 strips without
    // padding.
    struct Case {
        const char* text;
        unsigned width;
        int mode;
        const char* expected;
    } cases[] = {
        {"abc", 5, 0, "abc  "},      {"abc", 5, 1, " abc "},      {"abc", 5, 2, "  abc"},
        {"ab", 5, 1, " ab  "},       {"abcdefgh", 5, 0, "abcde"}, {"abcdefgh", 5, 1, "abcde"},
        {"abcdefgh", 5, 2, "abcde"}, {"  12345", 5, 2, "  123"},  {" abc ", 5, 3, "abc"},
        {"", 3, 0, "   "},           {"", 4, 1, "    "},          {"\tx\r", 3, 2, "  x"},
        {"12.03.97", 6, 1, "12.03."}, {"2:2476/1234.5 ", 13, 0, "2:2476/1234.5"},
        {"abcdefgh", 0, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitText(c.text, c.width, c.mode).str(), c.expected)
            << "'" << c.text << "' " << c.width << " mode " << c.mode;
}

TEST(FormatBytes, FiveCharactersAndAUnit)
{
    // The number is cut to five characters, not rounded: 10000 / 1024 is 9.765625 and shows as
    // 9.765, and 1048575 gives "1023.". There is no unit above MB, and negative counts stay in
    // bytes.
    struct Case {
        double count;
        const char* expected;
    } cases[] = {
        {0, "    0  B"},         {100, "  100  B"},       {1023, " 1023  B"},     {1024, "    1 KB"},
        {1536, "  1.5 KB"},      {10000, "9.765 KB"},     {1048575, "1023. KB"},  {1048576, "    1 MB"},
        {1234567, "1.177 MB"},   {1073741824, " 1024 MB"}, {1023.5, "1023.  B"},  {12288, "   12 KB"},
        {104857599999.0, "99999 MB"}, {-5, "   -5  B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatBytes(c.count).str(), c.expected) << c.count;
}

TEST(FormatBytes, HugeCountsNeverShowLessThanTheyAre)
{
    // From 100000 MB on, whole digits no longer fit into five characters, so an exponent is used
    // and the number is rounded up. 150001 becomes 1.6e5, and 1.2e10, one character too long,
    // becomes 2e10.
    struct Case {
        double megabytes;
        const char* expected;
    } cases[] = {
        {100000, "  1e5 MB"},   {150000, "1.5e5 MB"},  {150001, "1.6e5 MB"}, {999999, "  1e6 MB"},
        {123456789, "1.3e8 MB"}, {9.9e9, "9.9e9 MB"}, {1e10, " 1e10 MB"},   {1.2e10, " 2e10 MB"},
        {9.5e99, "1e100 MB"},    {1e300, "1e300 MB"},
    };
    for (const Case& c : cases) {
        double count = c.megabytes * 1048576;
        IString text = formatBytes(count);
        EXPECT_EQ(text.str(), c.expected) << c.megabytes;
        EXPECT_EQ(text.length(), 8u);
        // Rounding up guarantees this: the text read back must give at least the count it was made
        // from.
        EXPECT_GE(parseBytes(text), count) << text.str();
    }
}

TEST(ParseBytes, NumberBlanksUnit)
{
    // The first word is the number and the second the unit, so "1234B" and "17" have no unit and
    // give 0. The unit is searched for, not compared: "XMB" counts as MB, and MB beats KB in
    // "KBMB". Case matters, so "2 kb" is two bytes.
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"  100  B", 100},          {"  1.5 KB", 1536},   {"1023. KB", 1047552}, {"1.177 MB", 1234173.952},
        {"12 KB", 12288},           {"1234B", 0},         {"17", 0},             {"", 0},
        {"abc KB", 0},              {"512  B", 512},      {"1.2 MB ", 1258291.2}, {"3 XMB", 3145728},
        {"3 KBMB", 3145728},        {"2 kb", 2},
        // Words are told apart by every separator, and leading ones count for nothing.
        {"  17  ", 0},              {"\t5\vKB", 5120},   {" \r\n7 \f B", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(parseBytes(c.text), c.expected) << "'" << c.text << "'";
}

TEST(AmountTexts, IndependentOfAGermanLocale)
{
    // German writes a decimal comma, which locale-dependent conversions would put into the text or
    // stop at when reading.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
    EXPECT_EQ(formatBytes(1536).str(), "  1.5 KB");
    EXPECT_EQ(formatBytes(1234567).str(), "1.177 MB");
    EXPECT_DOUBLE_EQ(parseBytes("  1.5 KB"), 1536);
    EXPECT_EQ(formatBytes(150000.0 * 1048576).str(), "1.5e5 MB");
    EXPECT_EQ(moneyText(1234).str(), "12.34 DM");
    // The locale belongs to the whole process, so later tests would run under the German one
    // without this.
    std::setlocale(LC_ALL, "C");
}

// printf's own "%.15g", cut and justified as the byte text is, as a reference
// for the fast paths that write whole counts without a float conversion.
static std::string referenceByteText(double count)
{
    double number = count < 1024 ? count : count < 1048576 ? count / 1024 : count / 1048576;
    const char* unit = count < 1024 ? "  B" : count < 1048576 ? " KB" : " MB";
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", number);
    // Cutting after the conversion copies the expected behaviour: 1023.75 prints as "1023.75" and
    // keeps "1023.".
    std::string digits = std::string(text).substr(0, 5);
    return std::string(5 - digits.size(), ' ') + digits + unit;
}

TEST(FormatBytes, AgreesWithPrintfOnEveryKindOfCount)
{
    std::vector<double> counts;
    // Takes whole counts with every remainder of 1024, below and above the step to KB, so both
    // exact quotients and long fractions occur.
    for (double whole : {0.0, 1.0, 7.0, 99.0, 512.0, 1000.0, 1023.0})
        for (int remainder = 0; remainder < 1024; ++remainder)
            counts.push_back(whole * 1024 + remainder);
    for (double count : {0.5, 1023.75, 1024.5, 5000.25, 1048575.5, 1048577.0, 1234567.0, 99999.0 * 1048576,
                         -1.0, -2048.0, 3e10, 1e-300, -0.0})
        counts.push_back(count);
    for (double count : counts)
        EXPECT_EQ(formatBytes(count).str(), referenceByteText(count)) << count;
}
