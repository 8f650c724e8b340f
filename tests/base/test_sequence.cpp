/*
 * Checks ISequence, an ordered container, by comparing its contents with plain vectors. Elements
 * are read back in two ways, through a cursor in walk() and through random-access iterators, and
 * both must agree with the order of appending. Further tests cover clearing and reuse, moves,
 * independent copies, and the generation value that tells whether a sequence was changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "istring.h"
#include "sequence.h"

namespace {

// Takes the sequence as const, so reading needs no write access. On an empty sequence the cursor
// is invalid right after setToFirst, and the result is empty.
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
    // Changing the source after it was added shows that the sequence holds copies; the equal first
    // and third elements show that duplicates stay.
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

TEST(Sequence, WalksAndIndexesAcrossManyBlocks)
{
    // Enough elements to fill several blocks and part of one more, with texts
    // too long to live inside the element, so that every copy is its own.
    ISequence<IString> sequence;
    std::vector<IString> expected;
    for (int i = 0; i < 1000; ++i) {
        expected.push_back(IString("a node address of some length #") + IString::fromLong(i));
        sequence.addAsLast(expected.back());
    }
    EXPECT_EQ(walk(sequence), expected);
    std::vector<IString> ranged(sequence.begin(), sequence.end());
    EXPECT_EQ(ranged, expected);
    // An assertion, not an expectation, as the indexing below reaches 999.
    ASSERT_EQ(sequence.end() - sequence.begin(), 1000);
    // The two ends, and the neighbours of 64 and 128, where an index could slip from one block
    // into the next.
    for (long i : {0L, 63L, 64L, 65L, 127L, 128L, 999L}) {
        EXPECT_EQ(sequence.begin()[i], expected[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(*(sequence.begin() + i), expected[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ((sequence.end() - 1)->str(), expected.back().str());

    sequence.removeAll();
    EXPECT_TRUE(sequence.isEmpty());
    EXPECT_EQ(sequence.begin(), sequence.end());
    // 70 elements go past index 64 again, so the cleared sequence is refilled beyond the first
    // boundary tested above.
    for (int i = 0; i < 70; ++i)
        sequence.addAsLast(IString::fromLong(i));
    ASSERT_EQ(sequence.numberOfElements(), 70u);
    EXPECT_EQ(sequence.begin()[69], "69");
}

TEST(Sequence, TemporariesAreMovedInAndCopiesAreIndependent)
{
    ISequence<IString> sequence;
    // 100 characters are too many for a string's internal buffer, so the text lives on the heap
    // and a move can hand that storage over.
    IString longText(std::string(100, 'x'));
    const char* storage = longText.str().data();
    sequence.addAsLast(std::move(longText));
    // The same address means the text was moved; a copy would have storage of its own.
    EXPECT_EQ(sequence.begin()->str().data(), storage);
    sequence.emplaceLast("built in place");
    ISequence<IString> copy(sequence);
    // Clearing the source must leave the copy whole; further down the same is checked for
    // assignment, with the roles exchanged.
    sequence.removeAll();
    EXPECT_EQ(walk(copy), (std::vector<IString>{IString(std::string(100, 'x')), "built in place"}));
    sequence = copy;
    copy.removeAll();
    EXPECT_EQ(walk(sequence), (std::vector<IString>{IString(std::string(100, 'x')), "built in place"}));
}

TEST(Sequence, EveryChangeIsCountedAndNothingElse)
{
    ISequence<IString> sequence;
    ISequence<IString> other;
    other.addAsLast("x");
    // The operations are lambdas without captures, as only those convert to a function pointer.
    // The second sequence is used by "assign" alone.
    struct Case {
        const char* what;
        void (*operation)(ISequence<IString>&, const ISequence<IString>&);
        bool changes;
    } cases[] = {
        {"append a copy", [](ISequence<IString>& s, const ISequence<IString>&) { s.addAsLast(IString("a")); }, true},
        {"append in place", [](ISequence<IString>& s, const ISequence<IString>&) { s.emplaceLast("b"); }, true},
        {"remove all", [](ISequence<IString>& s, const ISequence<IString>&) { s.removeAll(); }, true},
        {"remove all of nothing", [](ISequence<IString>& s, const ISequence<IString>&) { s.removeAll(); }, true},
        {"assign", [](ISequence<IString>& s, const ISequence<IString>& o) { s = o; }, true},
        {"walk", [](ISequence<IString>& s, const ISequence<IString>&) { (void)walk(s); }, false},
        {"count", [](ISequence<IString>& s, const ISequence<IString>&) { (void)s.numberOfElements(); }, false},
        {"copy from it", [](ISequence<IString>& s, const ISequence<IString>&) { ISequence<IString> c(s); }, false},
    };
    // All cases run on one sequence, so their order matters: "remove all of nothing" relies on the
    // case before it having emptied the sequence, and still counts as a change.
    for (const Case& c : cases) {
        const std::uint64_t before = sequence.generation();
        c.operation(sequence, other);
        // Only a difference is asked for, so a change may raise the generation by any amount.
        EXPECT_EQ(sequence.generation() != before, c.changes) << c.what;
    }
}
