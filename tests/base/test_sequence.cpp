#include <gtest/gtest.h>

#include <vector>

#include "istring.h"
#include "sequence.h"

namespace {

std::vector<IString> walk(const ISequence<IString>& sequence)
{
    std::vector<IString> seen;
    ISequence<IString>::Cursor cursor(sequence);
    for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext())
        seen.push_back(sequence.elementAt(cursor));
    return seen;
}

}  // namespace

TEST(Sequence, KeepsCopiesInTheOrderOfAppending)
{
    ISequence<IString> sequence;
    IString line("2:246/1 - Fernzone");
    sequence.addAsLast(line);
    sequence.addAsLast("b");
    sequence.addAsLast(line);
    line = "changed";
    EXPECT_EQ(walk(sequence), (std::vector<IString>{"2:246/1 - Fernzone", "b", "2:246/1 - Fernzone"}));
    EXPECT_EQ(sequence.numberOfElements(), 3u);
}

TEST(Sequence, RemoveAllLeavesItUsable)
{
    ISequence<IString> sequence(100);
    for (int i = 0; i < 250; ++i)  // the size hint is no limit
        sequence.addAsLast(IString::fromLong(i));
    EXPECT_EQ(sequence.numberOfElements(), 250u);
    sequence.removeAll();
    EXPECT_TRUE(sequence.isEmpty());
    EXPECT_TRUE(walk(sequence).empty());
    sequence.addAsLast("again");
    EXPECT_EQ(walk(sequence), std::vector<IString>{"again"});
}
