// The zone of a node from the node table, and the question when the table
// names none.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "configfile.h"
#include "evaluation.h"
#include "nodetable.h"
#include "scriptedui.h"
#include "sharedstate.h"
#include "state.h"
#include "temporaryfolder.h"

namespace {

// The rule as written, with the plain search of IString.
int plainZone(const IString& node)
{
    int zone = -1;
    for (const IString& line : NodeZoneList) {
        if (line.occurrencesOf(node) == 0)
            continue;
        for (int keyword = 0; keyword < 10; ++keyword) {
            if (line.occurrencesOf(zoneKeywords[keyword]) > 0)
                zone = keyword;
        }
    }
    return zone;
}

class NodeTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        scriptedUi().reset();
    }
    void TearDown() override
    {
        resetSharedState();
        scriptedUi().reset();
    }
};

}  // namespace

TEST_F(NodeTableTest, ZoneOfANodeFromTheTable)
{
    struct Case {
        const char* what;
        std::vector<std::string> table;
        std::string node;
        int expected;
        bool asked;
    } cases[] = {
        {"one line", {"2:2476/12 - Region 50km"}, "2:2476/12", 1, false},
        {"Euro II holds Euro I", {"1:1/1 - Euro II"}, "1:1/1", 5, false},
        {"Welt II holds Welt I", {"1:1/1 - Welt II"}, "1:1/1", 7, false},
        {"Welt III holds Welt I and II", {"1:1/1 - Welt III"}, "1:1/1", 8, false},
        {"Welt IV holds Welt I", {"1:1/1 - Welt IV"}, "1:1/1", 9, false},
        {"the later keyword in one line wins", {"1:1/1 - City Fern"}, "1:1/1", 3, false},
        {"the order of testing, not of the line", {"1:1/1 - Fern City"}, "1:1/1", 3, false},
        {"the last line naming a zone decides", {"1:1/1 - Fernzone", "1:1/1 - Euro I"}, "1:1/1", 4, false},
        {"a later line without a keyword changes nothing", {"1:1/1 - Fernzone", "1:1/1 - nowhere"}, "1:1/1", 3,
         false},
        {"lines of other nodes change nothing", {"1:1/1 - Fernzone", "1:1/2 - Euro I"}, "1:1/1", 3, false},
        {"the address is found inside a longer one", {"1:1/1 - Ort/City Bereich", "1:1/10 - Welt IV"}, "1:1/1", 9,
         false},
        {"a trailing blank keeps it to its own line", {"1:1/1 - Ort/City Bereich", "1:1/10 - Welt IV"}, "1:1/1 ",
         0, false},
        {"keywords are case-sensitive", {"1:1/1 - city"}, "1:1/1", 6, true},
        {"no line holds the node", {"1:1/2 - Fernzone"}, "1:1/1", 6, true},
        {"an empty node is in no line", {"1:1/2 - Fernzone"}, "", 6, true},
        {"an empty table", {}, "1:1/1", 6, true},
        // The search itself, on texts that trip up a shortcut.
        {"the node at the end of the line", {"Fernzone for 1:1/1"}, "1:1/1", 3, false},
        {"the node after a false start", {"aaab Fern"}, "aab", 3, false},
        {"the node after a partial repeat", {"2:2:2:2/1 Fern"}, "2:2/1", 3, false},
        {"near misses only", {"1:1/ 1:1 1/1 1:1-1 1:11 Fern"}, "1:1/1", 6, true},
        {"a node longer than the line", {"1:1 Fern"}, "1:1 Fern ", 6, true},
        {"a node equal to the line", {"1:1 Fern"}, "1:1 Fern", 3, false},
        {"bytes of any value", {std::string("x 1\0\xff/1 Fern", 12)}, std::string("1\0\xff/1", 5), 3, false},
    };
    for (const Case& c : cases) {
        setNodeTable(c.table);
        scriptedUi().reset();
        scriptedUi().answers.push_back({ScriptedAnswer::ok, 6});
        Evaluation evaluation;
        EXPECT_EQ(evaluation.zoneOfNode(IString(c.node)), c.expected) << c.what;
        ASSERT_EQ(scriptedUi().questions.size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) {
            EXPECT_EQ(scriptedUi().questions[0].str(), c.node) << c.what;
        }
        EXPECT_EQ(nodeTableLines(), c.table) << c.what;
    }
}

TEST_F(NodeTableTest, AnswersOfTheZoneQuestion)
{
    setNodeTable({"1:1/9 - Fernzone"});
    Evaluation evaluation;
    // "Ok" answers for this call only: the node is asked about again.
    scriptedUi().answers = {{ScriptedAnswer::ok, 2}, {ScriptedAnswer::escape, 0}, {ScriptedAnswer::add, 4}};
    EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 2);
    // Esc leaves the last answer in force.
    EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 2);
    // "Add" appends the node's line, so the next lookup finds it.
    EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 4);
    EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 4);
    EXPECT_EQ(scriptedUi().questions.size(), 3u);
    EXPECT_EQ(nodeTableLines(), (std::vector<std::string>{"1:1/9 - Fernzone", "1:1/1 - Euro I"}));
}

TEST_F(NodeTableTest, AnswerOutsideTheZonesIsTakenAsTheFirstZone)
{
    Evaluation evaluation;
    for (int answer : {10, -1, INT_MAX}) {
        scriptedUi().answers = {{ScriptedAnswer::ok, answer}};
        EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 0) << answer;
    }
}


// The remembered zones answer as the walk over the whole table does, also
// right after the table changed. Node texts come from families in which one
// is the start of the next, so that one line often holds several of them,
// and lines are added for nodes already looked up, so that a later line
// decides again.
TEST_F(NodeTableTest, RememberedZonesAgreeWithTheWholeWalk)
{
    const std::vector<std::string> nodes = {"2:24/1",  "2:24/10", "2:24/100", "2:24/1 ", "2:24/1.5", "2:2",
                                            "1:1/1",   "1:1/11",  "2:24/",    "",        "x",        "Welt"};
    const std::vector<std::string> tails = {" - Ort/City Bereich", " - Region 50km", " - Euro II", " - Welt III",
                                            " - nowhere",          " - city",        " Fern City", ""};
    std::mt19937 random(2026);
    const auto someLine = [&] { return nodes[random() % nodes.size()] + tails[random() % tails.size()]; };
    int changes = 0;
    // Lookups whose answer differs from a zone found for the node before:
    // a zone remembered too long would give the old one.
    int changedAnswers = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> lines(random() % 12);
        for (std::string& line : lines)
            line = someLine();
        setNodeTable(lines);
        std::map<std::string, int> before;
        for (int step = 0; step < 60; ++step) {
            const IString node(nodes[random() % nodes.size()]);
            const int expected = zoneFromWholeTable(node);
            ASSERT_EQ(expected, plainZone(node)) << '"' << node.str() << "\" in round " << round;
            ASSERT_EQ(zoneFromTable(node), expected) << '"' << node.str() << "\" in round " << round;
            const auto found = before.find(node.str());
            changedAnswers += found != before.end() && found->second >= 0 && found->second != expected;
            before[node.str()] = expected;
            switch (random() % 6) {
            case 0:
                // A later line for the same node, often with another zone.
                NodeZoneList.addAsLast(node + tails[random() % tails.size()]);
                ++changes;
                break;
            case 1: {
                ISequence<IString> other;
                other.addAsLast(IString(someLine()));
                NodeZoneList = other;
                ++changes;
                break;
            }
            case 2:
                NodeZoneList.removeAll();
                ++changes;
                break;
            default:
                break;
            }
        }
    }
    // The cases above must have been met often enough to mean something.
    EXPECT_GT(changes, 2000);
    EXPECT_GT(changedAnswers, 500);
}

// Whatever changes the table, the next lookup sees it.
TEST_F(NodeTableTest, EveryChangeOfTheTableIsSeenByTheNextLookup)
{
    TemporaryFolder folder("kalvento-nodetable");
    folder.enter();
    struct Case {
        const char* what;
        void (*change)();
    } cases[] = {
        {"a line appended", [] { NodeZoneList.addAsLast("1:1/10 - Welt IV"); }},
        {"the table replaced, as the setup dialog stores it",
         [] {
             NodeZoneList.removeAll();
             NodeZoneList.addAsLast("1:1/1 - Fernzone");
             NodeZoneList.addAsLast("1:1/10 - Welt IV");
         }},
        {"the table assigned whole",
         [] {
             ISequence<IString> other;
             other.addAsLast("1:1/10 - Welt IV");
             NodeZoneList = other;
         }},
        {"the configuration read",
         [] {
             TemporaryFolder::writeHere(configFileName, "cost.log\r\n0\r\n1:1/10 - Welt IV\r\n");
             readConfiguration();
         }},
        {"\"Add\" of the zone question for another node",
         [] {
             // 1:1/10 is in no line; its new line holds 1:1/1 as well.
             scriptedUi().answers = {{ScriptedAnswer::add, 9}};
             EXPECT_EQ(Evaluation().zoneOfNode("1:1/10"), 9);
             EXPECT_EQ(scriptedUi().questions.size(), 1u);
         }},
    };
    for (const Case& c : cases) {
        setNodeTable({"1:1/1 - Fernzone"});
        scriptedUi().reset();
        Evaluation evaluation;
        ASSERT_EQ(evaluation.zoneOfNode("1:1/1"), 3) << c.what;
        ASSERT_EQ(evaluation.zoneOfNode("1:1/1"), 3) << c.what;
        c.change();
        EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 9) << c.what;
        EXPECT_TRUE(scriptedUi().answers.empty()) << c.what;
    }
}
