/*
 * Checks a time of day that is held as seconds from 0 to 86399, whatever numbers it is built from.
 * Construction and arithmetic have to fold into that range even at the limits of 64 bits, and the
 * formatted texts are compared with fixed strings, both as a new text and appended to an existing
 * one.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "timeofday.h"

TEST(TimeOfDay, AlwaysARemainderOfOneDay)
{
    // C++ remainders take the sign of the dividend, so negative input needs a day added: -90000 %
    // 86400 is -3600, which becomes 82800. -86400 has remainder 0 and must stay 0, not become
    // 86400.
    struct Case {
        std::int64_t seconds;
        int expected;
    } cases[] = {
        {0, 0}, {59, 59}, {86399, 86399}, {86400, 0}, {90000, 3600}, {-1, 86399}, {-86400, 0},
        {-90000, 82800}, {INT64_MAX, static_cast<int>(INT64_MAX % 86400)}, {INT64_MIN, static_cast<int>(INT64_MIN % 86400 + 86400)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeOfDay(c.seconds).asSeconds(), c.expected) << c.seconds;
    EXPECT_EQ(TimeOfDay(25, 0, 0).asSeconds(), 3600);
    EXPECT_EQ(TimeOfDay(0, -1, 0).asSeconds(), 86340);
    EXPECT_EQ(TimeOfDay(99, 99, 99).asSeconds(), (99 * 3600 + 99 * 60 + 99) % 86400);
    // Hours and minutes have to be reduced before they are multiplied, since INT64_MAX * 3600 does
    // not fit. The expected value reduces at each step in the same way.
    EXPECT_EQ(TimeOfDay(INT64_MAX, INT64_MAX, INT64_MAX).asSeconds(),
              TimeOfDay(INT64_MAX % 86400 * 3600 % 86400 + INT64_MAX % 86400 * 60 % 86400 + INT64_MAX % 86400).asSeconds());
}

TEST(TimeOfDay, ArithmeticWrapsAroundMidnight)
{
    EXPECT_EQ((TimeOfDay(0, 0, 59) - 120).asString("%H:%M"), "23:58");
    EXPECT_EQ((TimeOfDay(12, 34, 59) - 60).asString("%H:%M"), "12:33");
    EXPECT_EQ((TimeOfDay(23, 59, 0) + 120).asString("%H:%M.%S"), "00:01.00");
    // INT64_MIN has no positive counterpart in 64 bits, so subtracting it cannot be done by adding
    // its negation. The expected side takes the remainder first.
    EXPECT_EQ((TimeOfDay(1, 0, 0) - INT64_MIN).asSeconds(), TimeOfDay(3600 - INT64_MIN % 86400).asSeconds());
}

TEST(TimeOfDay, TextsAsTheCLocaleWritesThem)
{
    TimeOfDay time(9, 5, 3);
    EXPECT_EQ(time.asString("%X"), "09:05:03");
    EXPECT_EQ(time.asString("%H:%M"), "09:05");
    EXPECT_EQ(time.asString("%H:%M.%S"), "09:05.03");
    EXPECT_EQ(time.asString("100%%"), "100%");
    EXPECT_EQ(TimeOfDay(86399).asString("%X"), "23:59:59");
}

TEST(TimeOfDay, AppendingGivesTheSameTextAfterWhatIsThere)
{
    // Formats longer than the pieces the text is written in, with every
    // directive, so that each join between pieces is crossed.
    const TimeOfDay time(23, 4, 5);
    const char* const directives[] = {"%H", "%M", "%S", "%X", "%%", "%q", ":", ".", "ab"};
    const IString one[] = {"23", "04", "05", "23:04:05", "%", "%q", ":", ".", "ab"};
    // Each round starts at another of the nine entries and runs through 40, so the directives fall
    // at different offsets. The unknown "%q" has to come out unchanged.
    for (std::size_t first = 0; first < std::size(directives); ++first) {
        std::string format;
        std::string expected = "before ";
        for (int i = 0; i < 40; ++i) {
            const std::size_t d = (first + static_cast<std::size_t>(i)) % std::size(directives);
            format += directives[d];
            expected += one[d].str();
        }
        std::string text = "before ";
        time.appendTo(text, format.c_str());
        EXPECT_EQ(text, expected) << format;
        // The first seven characters are "before ", which asString does not have.
        EXPECT_EQ(time.asString(format.c_str()).str(), expected.substr(7)) << format;
    }
    std::string text = "x";
    time.appendTo(text, "");
    EXPECT_EQ(text, "x");
    // A percent sign at the end of the format has no letter behind it and is written as it stands.
    time.appendTo(text, "%");
    EXPECT_EQ(text, "x%");
}
