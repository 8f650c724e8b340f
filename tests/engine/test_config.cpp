// The configuration file KALVENTO.CFG.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "childprocess.h"
#include "configfile.h"
#include "evaluation.h"
#include "failingreads.h"
#include "scriptedui.h"
#include "sharedstate.h"
#include "nonregularfiles.h"
#include "state.h"
#include "temporaryfolder.h"
#include "textfile.h"

namespace fs = std::filesystem;

namespace {

// Sets up KALVENTO.CFG with exact bytes, file modes or file kinds, then runs readConfiguration or
// writeConfiguration and compares the outcome with what is expected. Settings travel through
// shared state: costLogName, logLayout and NodeZoneList are what a read fills and what a write
// puts into the file. The two calls are also tied by the outcome of the last read, which
// lastConfigurationRead reports: after a read that did not see the whole file, a write is refused
// and the file stays as it was. File names are relative, so the tests depend on the fixture having
// made its temporary folder the current directory.
std::string readFile(const fs::path& path) { return contentOf(path); }

// Binary mode keeps "\r\n" and Ctrl-Z as given. The stream is a temporary that closes at the end
// of the statement, so the bytes are in the file before the next call reads it.
void writeFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Runs each test in a fresh directory of its own, as the current directory,
// with the settings as the program has them at start.
class ConfigTest : public ::testing::Test {
protected:
    // The folder is entered first, because the read that follows looks for the file in the current
    // directory and has to find none.
    void SetUp() override
    {
        folder_.enter();
        // No file yet: what an earlier test read is forgotten.
        readConfiguration();
        // Has to come after the read: without a file, a read puts the default name into
        // costLogName, and that would otherwise be left for the test to start with.
        resetSharedState();
        scriptedUi().reset();
    }
    void TearDown() override { resetSharedState(); }

    std::vector<std::string> filesInDirectory() const { return folder_.entries(); }

    TemporaryFolder folder_{"kalvento-config"};
    // A reference into folder_, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path& dir_ = folder_.path();
};

}  // namespace

// The name runs to the first separator unless it is quoted, the next word must be a layout number,
// and what is left of that line is already a node line. Thus "cost.log\t2\tA - City" gives the
// name "cost.log", layout 2 and the node line "\tA - City". Without a usable number neither the
// layout nor the table is touched, but the name is still taken.
TEST_F(ConfigTest, ReadingTheFile)
{
    const int untouched = 4;  // shows that the layout was not set
    struct Case {
        const char* what;
        // A std::string and no plain pointer, since one case holds a NUL byte. Its length of 25 is
        // 10 for the name line, 3 for the layout line and 12 for the node line.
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
        // Set anew for each case, since a read leaves alone what the file does not give: for the
        // empty file the layout stays 4. "before" is no expected name, so a name that was not
        // stored shows.
        costLogName = "before";
        logLayout = untouched;
        NodeZoneList.removeAll();
        readConfiguration();
        EXPECT_EQ(costLogName.str(), c.name) << c.what;
        EXPECT_EQ(logLayout, c.layout) << c.what;
        EXPECT_EQ(nodeTableLines(), c.table) << c.what;
    }
}

// A missing file replaces the name alone; the layout and the node table set before the read stay
// as they are.
TEST_F(ConfigTest, MissingFileGivesTheDefaultName)
{
    logLayout = 2;
    setNodeTable({"A - City"});
    readConfiguration();
    EXPECT_EQ(costLogName, "D:\\BINKLEY\\LOG\\COST.LOG");
    EXPECT_EQ(logLayout, 2);
    EXPECT_EQ(nodeTableLines(), std::vector<std::string>{"A - City"});
}

// The override holds with and without a file. It concerns the name alone: layout and node lines
// still come from the file.
TEST_F(ConfigTest, CommandLineNameReplacesTheConfiguredOne)
{
    costLogOverride = "/var/log/other.log";
    costLogOverridden = 1;
    readConfiguration();
    EXPECT_EQ(costLogName, "/var/log/other.log");

    // The name in this file is passed over, yet its line must still be read to get to the layout
    // behind it.
    writeFile(configFileName, "cost.log\r\n1\r\nA - City\r\n");
    readConfiguration();
    EXPECT_EQ(costLogName, "/var/log/other.log");
    EXPECT_EQ(logLayout, 1);
    EXPECT_EQ(nodeTableLines(), std::vector<std::string>{"A - City"});

    // The given name stays in the file for later runs.
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), "/var/log/other.log\r\n1\r\nA - City\r\n");
}

TEST_F(ConfigTest, WritingTheFile)
{
    costLogName = "D:\\BINKLEY\\LOG\\COST.LOG";
    logLayout = 0;
    setNodeTable({"2:1/1 - Fernzone", "2:1/2 - Euro I"});
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), "D:\\BINKLEY\\LOG\\COST.LOG\r\n0\r\n2:1/1 - Fernzone\r\n2:1/2 - Euro I\r\n");

    // A shorter content replaces a longer file whole; nothing else is left.
    costLogName = "c";
    logLayout = -12;
    NodeZoneList.removeAll();
    ASSERT_TRUE(writeConfiguration());
    // These 8 bytes follow a file of 62, so any rest of the longer content would show in the
    // comparison.
    EXPECT_EQ(readFile(configFileName), "c\r\n-12\r\n");
    // A temporary file left behind by the write would appear here as a second entry.
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"KALVENTO.CFG"});
}

TEST_F(ConfigTest, WrittenFileKeepsTheModeOfTheOldOne)
{
    writeFile(configFileName, "x\r\n0\r\n");
    fs::permissions(configFileName, fs::perms(0640));
    costLogName = "y";
    ASSERT_TRUE(writeConfiguration());
    // The mask keeps the nine read, write and execute bits, so special bits such as set-group-ID
    // play no part in the comparison.
    EXPECT_EQ(fs::status(configFileName).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(readFile(configFileName), "y\r\n0\r\n");
}

TEST_F(ConfigTest, FailedWriteLeavesTheOldFileAndSaysSo)
{
    // Nothing can be renamed over a directory of that name.
    fs::create_directory(configFileName);
    // Shows that the directory was not emptied or removed to make room for the new file.
    writeFile(fs::path(configFileName) / "inside", "kept");
    costLogName = "cost.log";
    EXPECT_FALSE(writeConfiguration());
    EXPECT_EQ(readFile(fs::path(configFileName) / "inside"), "kept");
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"KALVENTO.CFG"});
}

// No temporary can be made in a folder that the user may not write; the
// file the user may write there is still written, in place, as the user
// who runs the program (not root, for whom permissions do not bind).
TEST_F(ConfigTest, AFolderTheUserMayNotWriteStillGetsTheSettings)
{
    writeFile(configFileName, "old\r\n1\r\n");
    openForOthers(dir_);
    giveToUnprivilegedUser(dir_);
    // Without write permission no entry can be made, renamed or removed in the folder, while a
    // file already in it can still be opened for writing by its own mode.
    fs::permissions(dir_, fs::perms(0555));
    costLogName = "new";
    logLayout = 2;
    NodeZoneList.addAsLast("2:2476/12 - Fernzone");
    // The settings are made before this call because the child starts from them. Its exit status
    // carries the result back: 0 for a write that succeeded.
    const ChildOutcome child = runAsUnprivilegedUser([] { return writeConfiguration() ? 0 : 1; });
    // Write permission is needed again before the entries of the folder can be removed.
    fs::permissions(dir_, fs::perms(0700));
    EXPECT_TRUE(child.succeeded()) << child.describe();
    EXPECT_EQ(readFile(configFileName), "new\r\n2\r\n2:2476/12 - Fernzone\r\n");
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"KALVENTO.CFG"});
}

// The folder itself is writable, so renaming a new file over this one would work. The refusal has
// to come from the mode of the file.
TEST_F(ConfigTest, AReadOnlyFileIsNotReplaced)
{
    writeFile(configFileName, "old\r\n1\r\n");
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
    fs::create_symlink("shared/kalvento.cfg", configFileName);
    costLogName = "new";
    ASSERT_TRUE(writeConfiguration());
    // A rename onto the link's own name would have put a regular file in the place of the link.
    EXPECT_TRUE(fs::is_symlink(configFileName));
    // The layout is 0 and not the 1 of the old file, because this test never reads that file: the
    // write takes the settings as they stand at start.
    EXPECT_EQ(readFile("shared/kalvento.cfg"), "new\r\n0\r\n");
    EXPECT_EQ(fs::status("shared/kalvento.cfg").permissions() & fs::perms::all, fs::perms(0600));
    // Looks into the folder of the target as well, where a temporary made beside the real file
    // would be left.
    std::vector<std::string> shared;
    for (const auto& entry : fs::directory_iterator("shared"))
        shared.push_back(entry.path().filename().string());
    EXPECT_EQ(shared, std::vector<std::string>{"kalvento.cfg"});
}

// Gives the same result as a missing file: the default name, with the layout left alone.
TEST_F(ConfigTest, ADirectoryOfThatNameIsNoConfiguration)
{
    fs::create_directory(configFileName);
    logLayout = 1;
    readConfiguration();
    EXPECT_EQ(costLogName, "D:\\BINKLEY\\LOG\\COST.LOG");
    EXPECT_EQ(logLayout, 1);
}

// A FIFO would stop the start, /dev/zero would fill the memory: anything but
// a regular file is taken as no file at all.
TEST_F(ConfigTest, OnlyARegularFileIsAConfiguration)
{
    fs::create_directory("others");
    for (const NonRegularFile& file : makeNonRegularFiles(dir_ / "others", true)) {
        // Removes the link of the round before and not the file it points to. In the first round
        // there is nothing to remove, which is no error.
        fs::remove(configFileName);
        fs::create_symlink(file.path, configFileName);
        costLogName = "before";
        logLayout = 1;
        setNodeTable({"A - City"});
        readConfiguration();
        EXPECT_EQ(costLogName, "D:\\BINKLEY\\LOG\\COST.LOG") << file.what;
        EXPECT_EQ(logLayout, 1) << file.what;
        EXPECT_EQ(nodeTableLines(), std::vector<std::string>{"A - City"}) << file.what;
    }
}

TEST_F(ConfigTest, NothingButARegularFileOrNoneIsReplaced)
{
    fs::create_directory("others");
    std::vector<NonRegularFile> files = makeNonRegularFiles(dir_ / "others", false);
    // Made under another name at first, since the earlier rounds need KALVENTO.CFG for their
    // links. Its own round, the last, moves it into place.
    ASSERT_EQ(::mkfifo("fifo", 0666), 0);
    // Here the path is the configuration file's own name, which the loop takes as the sign to test
    // the file directly and not through a link.
    files.push_back({"a FIFO of that name", configFileName, fs::file_type::fifo});
    costLogName = "new";
    for (const NonRegularFile& file : files) {
        if (file.path != configFileName) {
            fs::remove(configFileName);
            fs::create_symlink(file.path, configFileName);
        } else {
            // Renaming also replaces the link that the round before left under this name.
            fs::rename("fifo", configFileName);
        }
        const bool isLink = fs::is_symlink(configFileName);
        EXPECT_FALSE(writeConfiguration()) << file.what;
        // Three things must hold after the refusal: a link is still a link, the type seen through
        // the configured name is the same, and so is the type of the file at its own path. status
        // follows links, so this first check is needed to notice a replaced link.
        EXPECT_EQ(fs::is_symlink(configFileName), isLink) << file.what;
        EXPECT_EQ(fs::status(configFileName).type(), file.type) << file.what;
        EXPECT_EQ(fs::status(file.path).type(), file.type) << file.what;
    }
    // The FIFO has been moved from "fifo" to KALVENTO.CFG by now, so a third entry could only be
    // something the writes left behind.
    EXPECT_EQ(filesInDirectory().size(), 2u) << "KALVENTO.CFG and the folder of other files alone";
}

// The target does not exist but its folder does, so the write creates the file there and keeps the
// link.
TEST_F(ConfigTest, ADanglingLinkIsWrittenThrough)
{
    fs::create_directory("shared");
    fs::create_symlink("shared/kalvento.cfg", configFileName);
    costLogName = "new";
    logLayout = 2;
    ASSERT_TRUE(writeConfiguration());
    EXPECT_TRUE(fs::is_symlink(configFileName));
    EXPECT_EQ(readFile("shared/kalvento.cfg"), "new\r\n2\r\n");

    // Into a folder that does not exist: nothing is written, the link stays.
    fs::remove(configFileName);
    fs::create_symlink("missing/kalvento.cfg", configFileName);
    EXPECT_FALSE(writeConfiguration());
    EXPECT_TRUE(fs::is_symlink(configFileName));
    EXPECT_FALSE(fs::exists("missing"));
}

TEST_F(ConfigTest, AWriteThatFailsOnAFullDiskLeavesTheOldFile)
{
    const std::string old = "old\r\n1\r\nA - City\r\n";
    writeFile(configFileName, old);
    costLogName = "new";
    // Each line takes 28 bytes and the digits of its number, about 30 KB in all, which is far
    // beyond the limit of 8192 set below. The write therefore fails after part of the content.
    for (int i = 0; i < 1000; ++i)
        NodeZoneList.addAsLast(IString("2:2476/" + std::to_string(i) + " - Ort/City Bereich"));
    {
        // Stands in for the full disk. The block ends the limit before the checks that follow.
        FileSizeLimit limit(8192);
        EXPECT_FALSE(writeConfiguration());
    }
    EXPECT_EQ(readFile(configFileName), old);
    EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"KALVENTO.CFG"});
}

TEST_F(ConfigTest, WhatIsWrittenReadsBackTheSame)
{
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
        setNodeTable(c.table);
        ASSERT_TRUE(writeConfiguration()) << c.name;
        const std::string content = readFile(configFileName);
        // Checks the form in the file on its own, since a wrong quoting that the reader happens to
        // undo would pass the comparison after reading back.
        EXPECT_EQ(content.substr(0, content.find("\r\n")), c.firstLine) << c.name;

        // Values that no case uses, so that the settings compared below can only have come from
        // the file.
        costLogName = "other";
        logLayout = 99;
        NodeZoneList.removeAll();
        readConfiguration();
        EXPECT_EQ(costLogName.str(), c.name);
        EXPECT_EQ(logLayout, c.layout) << c.name;
        EXPECT_EQ(nodeTableLines(), c.table) << c.name;
    }
}

// Holds because the content already has the form that is written: "\r\n" after every line, no
// empty node lines and a name that needs no quotes. Other files come back in that form and not in
// their own, as AFileReadWholeIsWrittenAsBefore shows.
TEST_F(ConfigTest, OlderFileIsWrittenBackByteForByte)
{
    const std::string content =
        "cost-binkley.log\r\n0\r\n2:2476/12 - Ort/City Bereich\r\n2:2410/7 - Region 50km\r\n1:396/1 - Welt I\r\n";
    writeFile(configFileName, content);
    readConfiguration();
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), content);
}

// Written as they are, a line end would split a line in two and a Ctrl-Z would end the file for
// the next read. Of the four table entries three come back, because "\r\n" is empty once its
// characters are gone.
TEST_F(ConfigTest, LineEndsAndCtrlZAreLeftOutOfWhatIsWritten)
{
    // The escape \x1A ends at the "g", which is no hexadecimal digit. Before a "B" or "C" the
    // literal has to be split in two, as other cases do.
    costLogName = IString(std::string("co\rst\n.lo\x1Ag"));
    logLayout = 1;
    setNodeTable({"A - City", std::string("B\x1A - Fern"), "\r\n", "C\n - Euro I"});
    ASSERT_TRUE(writeConfiguration());
    NodeZoneList.removeAll();
    readConfiguration();
    EXPECT_EQ(costLogName, "cost.log");
    EXPECT_EQ(logLayout, 1);
    EXPECT_EQ(nodeTableLines(), (std::vector<std::string>{"A - City", "B - Fern", "C - Euro I"}));
}

namespace {

// Where a case reads and writes. The last two values run in a child process, so that the other
// user or the used-up descriptors do not reach the remaining cases.
enum class Where { here, asUnprivilegedUser, withNoDescriptorLeft };

// Reads the file, changes the settings and the table as a run does, and
// writes: 0 when the read ended as expected and nothing was written.
int readChangeAndWrite(ConfigurationRead expected, off_t failFrom, bool noDescriptorLeft)
{
    {
        // The failing reads and the descriptor limit end with this block, before the write. A
        // write that is refused is then refused for what the read found, and not because it could
        // not open or read a file itself.
        std::optional<FailingReads> failing;
        if (failFrom >= 0)
            failing.emplace(configFileName, failFrom);
        std::optional<NoDescriptorsLeft> limit;
        // 4 says that the limit could not be set up. It lies outside the two result bits below, so
        // the caller's check of the other bits reports it.
        if (noDescriptorLeft && !limit.emplace().active())
            return 4;
        readConfiguration();
    }
    // With changed settings a write that does go through alters the file, and the caller's
    // comparison of the content notices it.
    costLogName = "changed.log";
    logLayout = 1;
    NodeZoneList.addAsLast("9:9/9 - Welt IV");
    // Two bits, so that one number, which can also be an exit status, tells both faults: 1 for
    // another outcome of the read, 2 for a write that was done, 3 for both.
    int result = 0;
    if (lastConfigurationRead() != expected) {
        std::fprintf(stderr, "read as %d\n", static_cast<int>(lastConfigurationRead()));
        result |= 1;
    }
    if (writeConfiguration())
        result |= 2;
    return result;
}

}  // namespace

// Writing after such a read would lose the lines that were not taken in. Each case therefore
// expects its own reason from the read, a refused write and an unchanged file.
TEST_F(ConfigTest, AFileNotReadWholeIsLeftAsItWas)
{
    using R = ConfigurationRead;
    const std::string nodes = "A - City\r\nB - Fern\r\n";
    struct Case {
        const char* what;
        std::string content;
        R read;
        Where where = Where::here;
        // The offset in the file from which reads fail; -1 stands for none. The name and layout
        // lines take 13 bytes, so 16 lies in the first node line, and 13 plus the 20 bytes of
        // nodes is the end of the file, where only the read that would find the end fails.
        off_t failFrom = -1;
    } cases[] = {
        {"no permission to read it", "cost.log\r\n2\r\n" + nodes, R::notOpened, Where::asUnprivilegedUser},
        {"no descriptor left to open it", "cost.log\r\n2\r\n" + nodes, R::notOpened, Where::withNoDescriptorLeft},
        {"the first read fails", "cost.log\r\n2\r\n" + nodes, R::readFailed, Where::here, 0},
        {"a read fails in a node line", "cost.log\r\n2\r\n" + nodes, R::readFailed, Where::here, 16},
        {"a read fails after the last line", "cost.log\r\n2\r\n" + nodes, R::readFailed, Where::here,
         static_cast<off_t>(13 + nodes.size())},
        {"a name with a blank", "my cost.log\r\n2\r\n" + nodes, R::noLayoutNumber},
        {"a word on line 2", "cost.log\r\nzwei\r\n" + nodes, R::noLayoutNumber},
        {"a layout too large for a number", "cost.log\r\n99999999999\r\n" + nodes, R::noLayoutNumber},
        {"a Ctrl-Z before the end", "cost.log\r\n2\r\nA - City\r\n\x1A" "B - Fern\r\n", R::endedAtCtrlZ},
        {"a Ctrl-Z before a line end", "cost.log\r\n2\r\n" + nodes + "\x1A\r\n", R::endedAtCtrlZ},
        {"a line longer than a line may be",
         "cost.log\r\n2\r\nA - City\r\n" + std::string(TextInputFile::lineBound + 1, 'x') + "\r\nB - Fern\r\n",
         R::lineTooLong},
    };
    openForOthers(dir_);
    for (const Case& c : cases) {
        writeFile(configFileName, c.content);
        resetSharedState();
        // The same steps serve all three places; only the process and the user around them differ.
        const auto run = [&c] {
            return readChangeAndWrite(c.read, c.failFrom, c.where == Where::withNoDescriptorLeft);
        };
        int result = 0;
        if (c.where == Where::here) {
            result = run();
        } else {
            ChildOutcome outcome;
            if (c.where == Where::asUnprivilegedUser) {
                giveToUnprivilegedUser(dir_);
                // The user may write the file but not read it. Permissions alone would let the
                // write through, so it must be the failed read that stops it.
                fs::permissions(configFileName, fs::perms(0200));
                outcome = runAsUnprivilegedUser(run);
            } else {
                outcome = runInChild(run);
            }
            // The status means something only if the child ended by itself, so a child that was
            // killed stops the test here.
            ASSERT_TRUE(outcome.exited) << c.what << ": " << outcome.describe();
            result = outcome.status;
        }
        EXPECT_EQ(result & 1, 0) << c.what << ": read otherwise";
        EXPECT_EQ(result & 2, 0) << c.what << ": written";
        // Any bit besides the two known ones, such as the 4 of a descriptor limit that did not
        // take effect.
        EXPECT_EQ(result & ~3, 0) << c.what << ": " << result;
        // Compared as a truth value, so that a failure does not print the contents, one of which
        // has a line longer than lineBound.
        EXPECT_TRUE(readFile(configFileName) == c.content) << c.what << ": changed";
        EXPECT_EQ(filesInDirectory(), std::vector<std::string>{"KALVENTO.CFG"}) << c.what;
        // Takes back the 0200 of the case without read permission, so that the next case starts
        // with a readable file.
        fs::permissions(configFileName, fs::perms(0644));
    }
}

// The counterpart of the test above: nothing that counts was missed, so the write goes through, in
// the usual form. A Ctrl-Z as the last byte cuts nothing off, and a missing layout number does no
// harm where no other text follows; the layout then stays at its start value 0.
TEST_F(ConfigTest, AFileReadWholeIsWrittenAsBefore)
{
    // Exactly the longest line still taken whole; the test above uses one character more and gets
    // lineTooLong.
    const std::string full(TextInputFile::lineBound, 'x');
    struct Case {
        const char* what;
        // No file and an empty file differ: the first gives the default name, the second an empty
        // one.
        std::optional<std::string> content;  // none: no file
        std::string written;
    } cases[] = {
        {"no file", std::nullopt, "D:\\BINKLEY\\LOG\\COST.LOG\r\n0\r\n"},
        {"an empty file", "", "\r\n0\r\n"},
        {"the name alone", "cost.log\r\n", "cost.log\r\n0\r\n"},
        {"the name alone, no line feed", "cost.log", "cost.log\r\n0\r\n"},
        {"the name and blank lines", "cost.log\r\n\r\n \t\r\n", "cost.log\r\n0\r\n"},
        {"line feeds alone", "cost.log\n1\nA - City\n", "cost.log\r\n1\r\nA - City\r\n"},
        {"a Ctrl-Z as the last byte", "cost.log\r\n1\r\nA - City\r\n\x1A", "cost.log\r\n1\r\nA - City\r\n"},
        {"more on the layout line", "cost.log\r\n1 A - City\r\n", "cost.log\r\n1\r\n A - City\r\n"},
        {"empty node lines", "cost.log\r\n1\r\n\r\nA - City\r\n\r\n", "cost.log\r\n1\r\nA - City\r\n"},
        {"an empty first line", "\r\n2\r\nA - City\r\n", "\r\n2\r\nA - City\r\n"},
        {"a line as long as a line may be", "cost.log\r\n1\r\n" + full + "\r\n", "cost.log\r\n1\r\n" + full + "\r\n"},
    };
    for (const Case& c : cases) {
        // Without this the file of the case before would remain, and a case without a file would
        // read that one.
        fs::remove(configFileName);
        if (c.content)
            writeFile(configFileName, *c.content);
        resetSharedState();
        readConfiguration();
        EXPECT_EQ(lastConfigurationRead(), ConfigurationRead::whole) << c.what;
        EXPECT_TRUE(writeConfiguration()) << c.what;
        EXPECT_TRUE(readFile(configFileName) == c.written) << c.what;
    }
}

// A later read replaces the outcome of an earlier one in both directions: a whole read allows the
// write again after a damaged file, and a damaged file forbids it after a whole read.
TEST_F(ConfigTest, TheLastReadDecidesWhetherTheFileIsWritten)
{
    writeFile(configFileName, "cost.log\r\nzwei\r\nA - City\r\n");
    readConfiguration();
    writeFile(configFileName, "cost.log\r\n1\r\nB - Fern\r\n");
    NodeZoneList.removeAll();
    readConfiguration();
    ASSERT_TRUE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), "cost.log\r\n1\r\nB - Fern\r\n");

    // Text after the Ctrl-Z makes the difference: "C - City" is not read, so a write would drop
    // it.
    const std::string damaged = "cost.log\r\n1\r\nB - Fern\r\n\x1A" "C - City\r\n";
    writeFile(configFileName, damaged);
    NodeZoneList.removeAll();
    readConfiguration();
    EXPECT_FALSE(writeConfiguration());
    EXPECT_EQ(readFile(configFileName), damaged);
}
