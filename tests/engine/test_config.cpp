// The node table lookup and the configuration file KALVENTO.CFG.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "configfile.h"
#include "evaluation.h"
#include "scriptedui.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {

// Copies the global table into plain strings, which can be compared with an expected list and are
// printed when they differ.
std::vector<std::string> tableLines()
{
    std::vector<std::string> lines;
    for (const IString& line : NodeZoneList)
        lines.push_back(line.str());
    return lines;
}

// Replaces the whole table, so no line of an earlier case can answer a lookup.
void setTable(const std::vector<std::string>& lines)
{
    NodeZoneList.removeAll();
    for (const std::string& line : lines)
        NodeZoneList.addAsLast(IString(line));
}

// Binary mode keeps the carriage returns visible to the comparisons. A file that cannot be opened
// gives an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's content without translating line ends. The stream closes on return, so the
// configuration can be read right afterwards.
void writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Runs each test in a fresh directory of its own, as the current directory,
// with the settings as the program has them at start.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kalvento-config-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Taken before the change of directory, since TearDown has to go back there. The
        // configuration file is named without a directory, so the current directory decides which
        // file the tests touch.
        previous_ = fs::current_path();
        fs::current_path(dir_);
        // The settings are globals that outlive a test. They are reset here as well as in
        // TearDown, so that a test does not depend on which one ran before it.
        costLogName = "";
        logLayout = 0;
        NodeZoneList.removeAll();
        costLogOverride = "";
        costLogOverridden = 0;
        lastChosenZone = 0;
        scriptedUi().reset();
    }
    void TearDown() override
    {
        // The directory is left before it is deleted, or the process would stand in a directory
        // that no longer exists.
        fs::current_path(previous_);
        std::error_code ignored;
        // A test may have taken write permission away, and without it the entries could not be
        // removed. The error code overloads keep a failure here from throwing out of the teardown.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
        NodeZoneList.removeAll();
        costLogOverride = "";
        costLogOverridden = 0;
        logLayout = 0;
    }

    // Lists every entry, so a temporary file left by a write shows up too. The order of a
    // directory listing is unspecified, and a comparison with more than one name would have to
    // sort first.
    std::vector<std::string> filesInDirectory() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
    fs::path previous_;
};

}  // namespace

TEST_F(ConfigTest, ZoneOfANodeFromTheTable)
{
    // Zones are numbered from 0 for "City" to 9 for "Welt IV". Keywords are tried in rising order
    // and a later hit replaces an earlier one, because the names contain each other: "Welt III"
    // also holds "Welt I" and "Welt II", passes 6 and 7 and ends at 8. Lines are taken in table
    // order by the same rule, so the last one that holds both node and keyword decides.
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
        setTable(c.table);
        scriptedUi().reset();
        // An answer is queued for every case, asked or not, so an unexpected question shows as a
        // wrong count of questions and not as a missing answer.
        scriptedUi().answers.push_back({ScriptedAnswer::ok, 6});
        Evaluation evaluation;
        EXPECT_EQ(evaluation.zoneOfNode(IString(c.node)), c.expected) << c.what;
        // This has to stop the test on a mismatch, because the next check reads the first
        // question.
        ASSERT_EQ(scriptedUi().questions.size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) {
            EXPECT_EQ(scriptedUi().questions[0].str(), c.node) << c.what;
        }
        // Neither a lookup nor an answer of "Ok" may change the table.
        EXPECT_EQ(tableLines(), c.table) << c.what;
    }
}

TEST_F(ConfigTest, AnswersOfTheZoneQuestion)
{
    setTable({"1:1/9 - Fernzone"});
    // One object serves all four lookups, because the second depends on what the first one
    // answered.
    Evaluation evaluation;
    // "Ok" answers for this call only: the node is asked about again.
    scriptedUi().answers = {{ScriptedAnswer::ok, 2}, {ScriptedAnswer::escape, 0}, {ScriptedAnswer::add, 4}};
    EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 2);
    // Esc leaves the last answer in force.
    EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 2);
    // "Add" appends the node's line, so the next lookup finds it.
    EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 4);
    EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 4);
    // Four lookups, three questions: the last is answered by the line that "Add" appended, made of
    // the node, " - " and the name of zone 4.
    EXPECT_EQ(scriptedUi().questions.size(), 3u);
    EXPECT_EQ(tableLines(), (std::vector<std::string>{"1:1/9 - Fernzone", "1:1/1 - Euro I"}));
}

TEST_F(ConfigTest, AnswerOutsideTheZonesIsTakenAsTheFirstZone)
{
    Evaluation evaluation;
    // Zones run from 0 to 9, so 10 and -1 are the nearest values outside. An answer used as an
    // index unchecked would reach past the zone names.
    for (int answer : {10, -1, INT_MAX}) {
        scriptedUi().answers = {{ScriptedAnswer::ok, answer}};
        EXPECT_EQ(evaluation.zoneOfNode("1:1/1"), 0) << answer;
    }
}

TEST_F(ConfigTest, ReadingTheFile)
{
    const int untouched = 4;  // shows that the layout was not set
    // The name is one word, the layout a number after any separators, and what follows the number
    // is table lines. So "1 A - City" leaves " A - City" with its blank, and in "my cost.log" the
    // name is "my" and the number is looked for at "cost.log". Without a number the layout stays
    // as it was and no line is taken. Quotes around a name are removed where they enclose a blank;
    // "\"odd\"" keeps them.
    struct Case {
        const char* what;
        std::string content;
        std::string name;
        int layout;
        std::vector<std::string> table;
    } cases[] = {
        {"as written", "D:\\BINKLEY\\LOG\\COST.LOG\r\n0\r\n2:1/1 - Fernzone\r\n2:1/2 - Euro I\r\n",
         "D:\\BINKLEY\\LOG\\COST.LOG", 0, {"2:1/1 - Fernzone", "2:1/2 - Euro I"}},
        {"line feeds alone", "cost.log\n2\nA - City\nB - Fern\n", "cost.log", 2, {"A - City", "B - Fern"}},
        {"no line feed at the end", "cost.log\r\n1\r\nA - City\r\nB - Fern", "cost.log", 1, {"A - City", "B - Fern"}},
        {"empty file", "", "", untouched, {}},
        {"empty first line", "\r\n1\r\nA - City\r\n", "", 1, {"A - City"}},
        {"name alone", "cost.log\r\n", "cost.log", untouched, {}},
        {"name alone, no line feed", "cost.log", "cost.log", untouched, {}},
        {"more on the layout line", "cost.log\r\n1 A - City\r\nB - Fern\r\n", "cost.log", 1,
         {" A - City", "B - Fern"}},
        {"empty lines are no node lines", "cost.log\r\n0\r\n\r\nA - City\r\n\r\n\r\nB - Fern\r\n\r\n", "cost.log", 0,
         {"A - City", "B - Fern"}},
        {"any layout number", "cost.log\r\n7\r\n", "cost.log", 7, {}},
        {"a negative layout", "cost.log\r\n-3\r\n", "cost.log", -3, {}},
        {"separators before the layout", "cost.log\r\n\r\n \t 2\r\nA - City\r\n", "cost.log", 2, {"A - City"}},
        {"the name ends at a tab", "cost.log\t2\tA - City\r\n", "cost.log", 2, {"\tA - City"}},
        {"Ctrl-Z ends the file", "cost.log\r\n0\r\nA - City\r\n\x1A" "B - Fern\r\n", "cost.log", 0, {"A - City"}},
        {"a NUL is a character", std::string("cost.log\r\n0\r\nA\0B - City\r\n", 25), "cost.log", 0,
         {std::string("A\0B - City", 10)}},
        {"line 2 without a number", "cost.log\r\nzwei\r\nA - City\r\n", "cost.log", untouched, {}},
        {"a number too large for the layout", "cost.log\r\n99999999999\r\nA - City\r\n", "cost.log", untouched, {}},
        {"an unquoted name with a blank", "my cost.log\r\n1\r\nA - City\r\n", "my", untouched, {}},
        {"a quoted name", "\"/home/fido/my logs/cost.log\"\r\n2\r\nA - City\r\n", "/home/fido/my logs/cost.log", 2,
         {"A - City"}},
        {"a quoted name with escapes", "\"a \\\"b\\\" c\\\\\"\r\n1\r\n", "a \"b\" c\\", 1, {}},
        {"a quoted name with a plain backslash", "\"C:\\My Logs\\cost.log\"\r\n1\r\n", "C:\\My Logs\\cost.log", 1,
         {}},
        // Names that an older file may hold, read as they always were.
        {"a quote without blanks", "\"odd\"\r\n1\r\n", "\"odd\"", 1, {}},
        {"an open quote", "\"odd\r\n1\r\n", "\"odd", 1, {}},
        {"an open quote and a later one", "\"odd\r\n1\r\nA \"x\" B\r\n", "\"odd", 1, {"A \"x\" B"}},
    };
    for (const Case& c : cases) {
        writeFile(configFileName, c.content);
        // Values that no case expects as a result of reading: an empty file must replace the name
        // with an empty one, but must leave the layout alone.
        costLogName = "before";
        logLayout = untouched;
        NodeZoneList.removeAll();
        readConfiguration();
        EXPECT_EQ(costLogName.str(), c.name) << c.what;
        EXPECT_EQ(logLayout, c.layout) << c.what;
        EXPECT_EQ(tableLines(), c.table) << c.what;
    }
}

TEST_F(ConfigTest, MissingFileGivesTheDefaultName)
{
    // A missing file supplies the default name and nothing else; the layout and the table set here
    // have to survive the call.
    logLayout = 2;
    setTable({"A - City"});
    readConfiguration();
    EXPECT_EQ(costLogName, "D:\\BINKLEY\\LOG\\COST.LOG");
    EXPECT_EQ(logLayout, 2);
    EXPECT_EQ(tableLines(), std::vector<std::string>{"A - City"});
}

TEST_F(ConfigTest, CommandLineNameReplacesTheConfiguredOne)
{
    // The override is a text together with a flag, and both are set here. It applies with or
    // without a file, and it replaces the name alone: layout and table still come from the file.
    costLogOverride = "/var/log/other.log";
    costLogOverridden = 1;
    readConfiguration();
    EXPECT_EQ(costLogName, "/var/log/other.log");

    writeFile(configFileName, "cost.log\r\n1\r\nA - City\r\n");
    readConfiguration();
    EXPECT_EQ(costLogName, "/var/log/other.log");
    EXPECT_EQ(logLayout, 1);
    EXPECT_EQ(tableLines(), std::vector<std::string>{"A - City"});

    // The given name stays in the file for later runs.
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), "/var/log/other.log\r\n1\r\nA - City\r\n");
}

TEST_F(ConfigTest, WritingTheFile)
{
    // The file holds the name, the layout and then one table line per row, each ended by a
    // carriage return and a line feed.
    costLogName = "D:\\BINKLEY\\LOG\\COST.LOG";
    logLayout = 0;
    setTable({"2:1/1 - Fernzone", "2:1/2 - Euro I"});
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), "D:\\BINKLEY\\LOG\\COST.LOG\r\n0\r\n2:1/1 - Fernzone\r\n2:1/2 - Euro I\r\n");

    // A shorter content replaces a longer file whole; nothing else is left.
    costLogName = "c";
    logLayout = -12;
    NodeZoneList.removeAll();
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), "c\r\n-12\r\n");
    // The name of the configuration file must be the single entry, so anything the write used on
    // the way has to be gone.
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"KALVENTO.CFG"});
}

TEST_F(ConfigTest, WrittenFileKeepsTheModeOfTheOldOne)
{
    writeFile(configFileName, "x\r\n0\r\n");
    // Under the common umask of 022 a new file gets 0644. With 0640 a replacement that did not
    // carry the mode over would be noticed.
    fs::permissions(configFileName, fs::perms(0640));
    costLogName = "y";
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(fs::status(configFileName).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(readFile(configFileName), "y\r\n0\r\n");
}

TEST_F(ConfigTest, FailedWriteLeavesTheOldFileAndSaysSo)
{
    // Nothing can be renamed over a directory of that name.
    fs::create_directory(configFileName);
    // The file inside shows that the directory was neither removed nor emptied to make room for
    // the new file.
    writeFile(fs::path(configFileName) / "inside", "kept");
    costLogName = "cost.log";
    EXPECT_FALSE(writeConfiguration());
    EXPECT_EQ(readFile(fs::path(configFileName) / "inside"), "kept");
    // A failed write has to clean up after itself as well; a leftover temporary file would be
    // listed here.
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"KALVENTO.CFG"});
}

TEST_F(ConfigTest, UnwritableDirectoryLeavesTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    writeFile(configFileName, "old\r\n1\r\n");
    // With 0500 the directory can be read and entered, but no file can be created in it, so the
    // write fails before the old content is touched.
    fs::permissions(dir_, fs::perms(0500));
    costLogName = "new";
    EXPECT_FALSE(writeConfiguration());
    fs::permissions(dir_, fs::perms(0700));
    EXPECT_EQ(readFile(configFileName), "old\r\n1\r\n");
}

TEST_F(ConfigTest, AReadOnlyFileIsNotReplaced)
{
    writeFile(configFileName, "old\r\n1\r\n");
    // Renaming over a file needs write permission on the directory, not on the file. In this
    // writable directory the refusal therefore has to come from looking at the old file's own
    // mode.
    fs::permissions(configFileName, fs::perms(0444));
    costLogName = "new";
    EXPECT_FALSE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), "old\r\n1\r\n");
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"KALVENTO.CFG"});
}

TEST_F(ConfigTest, ALinkedFileIsWrittenThroughItsLink)
{
    fs::create_directory("shared");
    writeFile("shared/kalvento.cfg", "old\r\n1\r\n");
    fs::permissions("shared/kalvento.cfg", fs::perms(0600));
    // A relative link target is resolved from the directory of the link, which is the current
    // directory here.
    fs::create_symlink("shared/kalvento.cfg", configFileName);
    costLogName = "new";
    ASSERT_TRUE(writeConfiguration());
    // Renaming onto the link itself would replace it with a plain file and leave the shared one
    // old. Content and mode are therefore checked on the target, while the name must still be a
    // link.
    EXPECT_TRUE(fs::is_symlink(configFileName));
    EXPECT_EQ(readFile("shared/kalvento.cfg"), "new\r\n0\r\n");
    EXPECT_EQ(fs::status("shared/kalvento.cfg").permissions() & fs::perms::all, fs::perms(0600));
    // Looks beside the target, since a temporary file for it could lie there and not next to the
    // link.
    std::vector<std::string> shared;
    for (const auto& entry : fs::directory_iterator("shared"))
        shared.push_back(entry.path().filename().string());
    EXPECT_EQ(shared, std::vector<std::string>{"kalvento.cfg"});
}

TEST_F(ConfigTest, ADirectoryOfThatNameIsNoConfiguration)
{
    // Opening a directory must count as having no file: the name becomes the default and the
    // layout keeps its value.
    fs::create_directory(configFileName);
    logLayout = 1;
    readConfiguration();
    EXPECT_EQ(costLogName, "D:\\BINKLEY\\LOG\\COST.LOG");
    EXPECT_EQ(logLayout, 1);
}

TEST_F(ConfigTest, WhatIsWrittenReadsBackTheSame)
{
    // A name holding a blank or a tab is put in quotes, because reading would end it there. Inside
    // the quotes a quote and a backslash each get a backslash in front, so that an inner quote
    // does not end the name: a "quoted" part is stored as "a \"quoted\" part". A name without
    // blanks, such as D:\BINKLEY\LOG\COST.LOG, stays bare and its backslashes single.
    struct Case {
        std::string name;
        int layout;
        std::vector<std::string> table;
        std::string firstLine;  // as it stands in the file
    } cases[] = {
        {"D:\\BINKLEY\\LOG\\COST.LOG", 0, {"2:1/1 - Fernzone"}, "D:\\BINKLEY\\LOG\\COST.LOG"},
        {"", 1, {"A - City"}, ""},
        {"/home/fido/my logs/cost.log", 2, {"A - City", "B - Fern"}, "\"/home/fido/my logs/cost.log\""},
        {"tab\there", 1, {}, "\"tab\there\""},
        {" leading", 1, {"x"}, "\" leading\""},
        {"trailing ", 1, {"x"}, "\"trailing \""},
        {"a \"quoted\" part", 0, {}, "\"a \\\"quoted\\\" part\""},
        {"back\\slash end\\", 0, {}, "\"back\\\\slash end\\\\\""},
        {"\"starts with a quote", 0, {}, "\"\\\"starts with a quote\""},
        {"\"both ends\"", 0, {}, "\"\\\"both ends\\\"\""},
        {"\" a b \"", 0, {}, "\"\\\" a b \\\"\""},
        {"cost.log", 7, {" leading blank", "\ttab", "A - City \"x\""}, "cost.log"},
        {"cost.log", INT_MIN, {}, "cost.log"},
    };
    for (const Case& c : cases) {
        costLogName = IString(c.name);
        logLayout = c.layout;
        setTable(c.table);
        ASSERT_TRUE(writeConfiguration()) << c.name;
        const std::string content = readFile(configFileName);
        EXPECT_EQ(content.substr(0, content.find("\r\n")), c.firstLine) << c.name;

        // All three settings are changed before reading, so that values left from the write cannot
        // pass for values read.
        costLogName = "other";
        logLayout = 99;
        NodeZoneList.removeAll();
        readConfiguration();
        EXPECT_EQ(costLogName.str(), c.name);
        EXPECT_EQ(logLayout, c.layout) << c.name;
        EXPECT_EQ(tableLines(), c.table) << c.name;
    }
}

TEST_F(ConfigTest, OlderFileIsWrittenBackByteForByte)
{
    const std::string content =
        "cost-binkley.log\r\n0\r\n2:2476/12 - Ort/City Bereich\r\n2:2410/7 - Region 50km\r\n1:396/1 - Welt I\r\n";
    writeFile(configFileName, content);
    readConfiguration();
    // Reading and writing with no change between must not reorder, trim or requote anything.
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), content);
}

TEST_F(ConfigTest, LineEndsAndCtrlZAreLeftOutOfWhatIsWritten)
{
    // A carriage return or line feed inside a value would break the line structure, and Ctrl-Z
    // would end the file at the next read. They are dropped on writing: the name becomes
    // "cost.log", and the table line "\r\n" is left with nothing and disappears.
    costLogName = IString(std::string("co\rst\n.lo\x1Ag"));
    logLayout = 1;
    setTable({"A - City", std::string("B\x1A - Fern"), "\r\n", "C\n - Euro I"});
    ASSERT_TRUE(writeConfiguration());
    NodeZoneList.removeAll();
    readConfiguration();
    EXPECT_EQ(costLogName, "cost.log");
    EXPECT_EQ(logLayout, 1);
    EXPECT_EQ(tableLines(), (std::vector<std::string>{"A - City", "B - Fern", "C - Euro I"}));
}

TEST_F(ConfigTest, LinesBehindALayoutWithoutANumberSurviveTheWrite)
{
    // The layout is missing here, so the lines from "zwei" on are not taken into the table. They
    // have to be kept aside during the run, or the next write would erase the user's node lines.
    writeFile(configFileName, "cost.log\r\nzwei\r\nA - City\r\n\r\nB - Fern\r\n");
    readConfiguration();
    EXPECT_EQ(logLayout, 0);
    EXPECT_TRUE(tableLines().empty());

    // During the run the table gains a line, as by "Add".
    NodeZoneList.addAsLast("C - Euro I");
    ASSERT_TRUE(writeConfiguration());
    // The table comes first and the kept lines follow in their old order, without the empty one.
    // The layout is now a number, so the file can be read in full.
    EXPECT_EQ(readFile(configFileName), "cost.log\r\n0\r\nC - Euro I\r\nzwei\r\nA - City\r\nB - Fern\r\n");

    NodeZoneList.removeAll();
    readConfiguration();
    // "zwei" is an ordinary table line from here on.
    EXPECT_EQ(tableLines(), (std::vector<std::string>{"C - Euro I", "zwei", "A - City", "B - Fern"}));
    // Once the file is whole again, nothing is carried twice.
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), "cost.log\r\n0\r\nC - Euro I\r\nzwei\r\nA - City\r\nB - Fern\r\n");
}

TEST_F(ConfigTest, LinesAreCarriedOnlyFromTheLastRead)
{
    writeFile(configFileName, "cost.log\r\nzwei\r\nA - City\r\n");
    readConfiguration();
    // The second file is complete. Lines set aside by the first read must be forgotten with it, or
    // "zwei" and "A - City" would turn up in a file they never belonged to.
    writeFile(configFileName, "cost.log\r\n1\r\nB - Fern\r\n");
    NodeZoneList.removeAll();
    readConfiguration();
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), "cost.log\r\n1\r\nB - Fern\r\n");
}
