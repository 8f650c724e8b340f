#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "date.h"
#include "istring.h"
#include "timeofday.h"

// Under a German locale strtod reads "1.5" as 1 and "%B" writes "September"
// as "September" but "May" as "Mai": nothing here may follow the locale.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
        ASSERT_EQ(std::strtod("1.5", nullptr), 1.0);  // the locale really is in force
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(GermanLocale, NumbersReadAndWriteAsInTheCLocale)
{
    EXPECT_EQ(IString("1.5").asDouble(), 1.5);
    EXPECT_EQ(IString("1,5").asDouble(), 1.0);
    EXPECT_EQ(IString("  2.5e3 KB").asDouble(), 2500.0);
    EXPECT_EQ(IString("-17").asInt(), -17);
    EXPECT_EQ(IString::fromUnsigned(1234567).str(), "1234567");
    EXPECT_EQ(IString::fromLong(-1234567).str(), "-1234567");
}

TEST_F(GermanLocale, DatesAndTimesWriteAsInTheCLocale)
{
    EXPECT_EQ(Date(5, 1, 1997).monthName().str(), "May");
    EXPECT_EQ(Date(3, 1, 1997).monthName().str(), "March");
    EXPECT_EQ(TimeOfDay(13, 4, 5).asString("%X"), "13:04:05");
    EXPECT_EQ(TimeOfDay(13, 4, 5).asString("%H:%M.%S"), "13:04.05");
}
