/*
 * Checks the program's shared globals: their start values, the fixed texts, and that the call list
 * keeps its own copy of what is added. The start-value test expects the same global CallList to be
 * empty that the last test fills, so that test empties it again at its end. Records are made by
 * recordOf from a row of plain texts, stored in the list and read back through a cursor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "callrows.h"
#include "state.h"

TEST(SharedState, StartValues)
{
    EXPECT_EQ(logLayout, 0);
    for (int value : {startDay, startMonth, startYear, endDay, endMonth, endYear})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(lastChosenZone, 0);
    EXPECT_EQ(costLogOverridden, 0);
    EXPECT_TRUE(costLogOverride.isEmpty());
    EXPECT_TRUE(costLogName.isEmpty());
    EXPECT_TRUE(CallList.isEmpty());
    EXPECT_TRUE(NodeZoneList.isEmpty());
    // The period starts out as the single day today, so both ends are compared with the current
    // date and not with a constant.
    EXPECT_EQ(periodStart, Date::today());
    EXPECT_EQ(periodEnd, Date::today());
}

TEST(SharedState, Constants)
{
    const std::vector<std::string> names = {"Ort/City Bereich", "Region 50km", "Region 200km", "Fernzone", "Euro I",
                                            "Euro II",          "Welt I",      "Welt II",      "Welt III", "Welt IV"};
    for (int zone = 0; zone < 10; ++zone)
        EXPECT_EQ(zoneNames[zone], names[zone]);
    EXPECT_STREQ(versionText, "Kalvento 3.00");
    EXPECT_STREQ(configFileName, "KALVENTO.CFG");
    EXPECT_STREQ(defaultCostLogName, "D:\\BINKLEY\\LOG\\COST.LOG");
    EXPECT_FALSE(IString(presetNodeAddress).isEmpty());
}

TEST(SharedState, CallListStoresIndependentCopies)
{
    {
        CallRow row{"2:246/1", "12 Jan", "Fernzone", "10:00", "10:02", "00:02:00", "3 (0.36 DM)", "12 KB", "1.2 MB"};
        const CallRecord temporary = recordOf(row);
        CallList.addAsLast(temporary);
        // At the end of this block row and temporary are gone, and row was changed before that.
        // The reads below can give the old texts only if the list holds a copy.
        row.node = "changed";
    }
    CallList.addAsLast(recordOf({"2:246/2", "d", "z", "b", "e", "o", "u", "s", "r"}));
    ISequence<CallRecord>::Cursor cursor(CallList);
    cursor.setToFirst();
    ASSERT_TRUE(cursor.isValid());
    const CallRecord& first = CallList.elementAt(cursor);
    EXPECT_EQ(first.node().str(), "2:246/1");
    EXPECT_EQ(first.date().str(), "12 Jan");
    EXPECT_EQ(first.zone().str(), "Fernzone");
    EXPECT_EQ(first.begin().str(), "10:00");
    EXPECT_EQ(first.end().str(), "10:02");
    EXPECT_EQ(first.online().str(), "00:02:00");
    EXPECT_EQ(first.units().str(), "3 (0.36 DM)");
    EXPECT_EQ(first.sent().str(), "12 KB");
    EXPECT_EQ(first.received().str(), "1.2 MB");
    // The texts come back by name, as copies.
    const CallTexts texts = first.texts();
    EXPECT_EQ(texts.node, "2:246/1");
    EXPECT_EQ(texts.date, "12 Jan");
    EXPECT_EQ(texts.zone, "Fernzone");
    EXPECT_EQ(texts.begin, "10:00");
    EXPECT_EQ(texts.end, "10:02");
    EXPECT_EQ(texts.online, "00:02:00");
    EXPECT_EQ(texts.units, "3 (0.36 DM)");
    EXPECT_EQ(texts.sent, "12 KB");
    EXPECT_EQ(texts.received, "1.2 MB");
    EXPECT_NE(texts.node.str().data(), first.node().str().data());
    cursor.setToNext();
    ASSERT_TRUE(cursor.isValid());
    EXPECT_EQ(CallList.elementAt(cursor).received().str(), "r");
    // Two records were added, so the second step runs off the end and leaves the cursor invalid.
    cursor.setToNext();
    EXPECT_FALSE(cursor.isValid());
    CallList.removeAll();
    EXPECT_TRUE(CallList.isEmpty());
}
