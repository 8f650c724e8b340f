#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "nonregularfiles.h"
#include "temporaryfolder.h"
#include "textfile.h"

namespace fs = std::filesystem;

using namespace std::string_literals;

namespace {

std::string scratchFile(const std::string& name, const std::string& content)
{
    auto path = std::filesystem::temp_directory_path() / ("kalvento_textfile_" + std::to_string(getpid()) + name);
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

// Reads as the evaluation does: while the stream is good, read a line.
std::vector<std::string> readAll(const std::string& path)
{
    TextInputFile in;
    EXPECT_TRUE(in.open(path));
    std::vector<std::string> lines;
    while (in.good()) {
        IString line;
        in.readLine(line);
        lines.push_back(line.str());
    }
    return lines;
}

void writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Each test in a fresh folder of its own.
class TextFileTest : public testing::Test {
protected:
    static std::vector<std::string> namesInFolder(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TemporaryFolder folder_{"kalvento-textfile"};
    const fs::path dir_ = folder_.path();
};

}  // namespace

TEST(TextInputFile, OneMoreEmptyReadAfterTheLastLineFeed)
{
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\nb\n", {"a", "b", ""}},
        {"a\nb", {"a", "b"}},
        {"", {""}},
        {"\n", {"", ""}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\rb\r\r\n", {"ab", ""}},          // every carriage return goes
        {"a\nb\x1A" "c\nd\n", {"a", "b"}},   // Ctrl-Z ends the file
        {"a\n\x1A", {"a", ""}},
        {"a\0b\tc\n"s, {"a\0b\tc"s, ""}},
    };
    int index = 0;
    for (const Case& c : cases) {
        std::string path = scratchFile("case" + std::to_string(index++), c.content);
        EXPECT_EQ(readAll(path), c.lines) << "content #" << index;
        std::remove(path.c_str());
    }
}

TEST(TextInputFile, LinesHaveNoLengthLimit)
{
    std::string longLine(300000, 'x');
    longLine[123456] = '\r';
    std::string path = scratchFile("long", longLine + "\nshort\n");
    std::vector<std::string> lines = readAll(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(299999, 'x'));
    EXPECT_EQ(lines[1], "short");
    std::remove(path.c_str());
}

TEST(TextInputFile, OneLineReadAgainAndAgainHoldsEachLineWhole)
{
    // The evaluation reads every line into the same text: a short line after
    // a long one, and lines across the reads from the file, must come whole.
    std::vector<std::string> lines = {std::string(70000, 'a'), "b", "", "cc\rc", std::string(65535, 'd'),
                                      std::string(65536, 'e'), "f\0f"s, std::string(3, 'g')};
    std::string content;
    for (const std::string& line : lines)
        content += line + "\n";
    content += "last";
    std::string path = scratchFile("reused", content);
    TextInputFile in;
    ASSERT_TRUE(in.open(path));
    IString line("what the text held before");
    std::vector<std::string> read;
    while (in.good()) {
        in.readLine(line);
        read.push_back(line.str());
    }
    lines[3] = "ccc";
    lines.push_back("last");
    EXPECT_EQ(read, lines);
    std::remove(path.c_str());
}

TEST(TextInputFile, MissingFileIsNotGood)
{
    TextInputFile in;
    EXPECT_FALSE(in.open(std::filesystem::temp_directory_path().string()));  // a directory is no text file
    EXPECT_FALSE(in.good());
    EXPECT_FALSE(in.open("/nonexistent/kalvento/cost.log"));
    EXPECT_FALSE(in.good());
    IString line("old");
    in.readLine(line);
    EXPECT_TRUE(line.isEmpty());
}

TEST_F(TextFileTest, OnlyARegularFileIsRead)
{
    // A FIFO would block the open, /dev/zero would never end.
    for (const NonRegularFile& file : makeNonRegularFiles(dir_, true)) {
        TextInputFile in;
        EXPECT_FALSE(in.open(file.path)) << file.what;
        EXPECT_FALSE(in.good()) << file.what;
        IString line("old");
        in.readLine(line);
        EXPECT_TRUE(line.isEmpty()) << file.what;
    }
    writeFile(dir_ / "cost.log", "a\nb");
    fs::create_symlink("cost.log", dir_ / "cost-link");
    EXPECT_EQ(readAll(dir_ / "cost-link"), (std::vector<std::string>{"a", "b"}));
}

TEST(TextInputFile, TheRestOfALineLongerThanTheBoundIsSkipped)
{
    const std::size_t bound = TextInputFile::lineBound;
    const std::string full(bound, 'x');
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"a line of the bound", full + "\nnext\n", {full, "next", ""}},
        {"one byte more", full + "y\nnext\n", {full, "next", ""}},
        {"carriage returns do not count", "\r" + full.substr(1) + "\r\rx\r\nnext", {full, "next"}},
        {"a carriage return just past the bound", full + "\r\nnext", {full, "next"}},
        {"many times the bound", "a\n" + full + std::string(16 * bound + 7, 'y') + "\nnext\n", {"a", full, "next", ""}},
        {"a long last line without a line feed", "a\n" + full + "yyy", {"a", full}},
        {"Ctrl-Z in the skipped part ends the file", full + "yy\x1A" "zz\nnext\n", {full}},
    };
    for (const Case& c : cases) {
        const std::string path = scratchFile("bound", c.content);
        TextInputFile in;
        ASSERT_TRUE(in.open(path)) << c.what;
        // One text for every line, as the evaluation reads: its storage must
        // stay near the bound however long the line in the file is.
        IString line;
        std::vector<std::string> read;
        while (in.good()) {
            in.readLine(line);
            read.push_back(line.str());
            EXPECT_LE(line.buffer().capacity(), 2 * bound) << c.what;
        }
        // Lengths on failure, not megabytes of text.
        auto lengths = [](const std::vector<std::string>& lines) {
            std::string text;
            for (const std::string& line : lines)
                text += std::to_string(line.size()) + " ";
            return text;
        };
        EXPECT_TRUE(read == c.lines) << c.what << ": lines of " << lengths(read) << "instead of " << lengths(c.lines);
        std::remove(path.c_str());
    }
}

TEST(TextOutputFile, EveryLineEndsWithCarriageReturnAndLineFeed)
{
    std::string path = scratchFile("out", "old content that is longer than the new one\n");
    TextOutputFile out;
    ASSERT_TRUE(out.open(path));
    out.writeLine("first");
    out.write("sec");
    out.writeLine("ond");
    out.writeLine("");
    EXPECT_TRUE(out.close());
    EXPECT_EQ(contentOf(path), "first\r\nsecond\r\n\r\n");
    std::remove(path.c_str());
}

TEST(TextOutputFile, FailuresAreReported)
{
    TextOutputFile missingFolder;
    EXPECT_FALSE(missingFolder.open("/nonexistent/kalvento/report.cst"));
    EXPECT_FALSE(missingFolder.good());
    EXPECT_FALSE(missingFolder.close());

    // A device is no file to replace.
    if (std::filesystem::exists("/dev/full")) {
        TextOutputFile full;
        EXPECT_FALSE(full.open("/dev/full"));
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

// Whatever the old file was and however the write ends, the target holds the
// old content or the new one, whole, and nothing else is left in its folder.
TEST_F(TextFileTest, AFailedWriteLeavesTheOldFileOrNone)
{
    const std::string line = "a line that fills more than one buffer of the stream";
    for (const bool withOldFile : {true, false}) {
        const fs::path target = dir_ / "report.cst";
        if (withOldFile)
            writeFile(target, "old\r\n");
        {
            // As on a full disk: the writes fail once the file holds 4 KB.
            FileSizeLimit limit(4096);
            TextOutputFile out;
            ASSERT_TRUE(out.open(target));
            for (int i = 0; i < 20000; ++i)
                out.writeLine(line);
            EXPECT_FALSE(out.good());
            EXPECT_FALSE(out.close());
        }
        if (withOldFile) {
            EXPECT_EQ(contentOf(target), "old\r\n");
            EXPECT_EQ(namesInFolder(dir_), std::vector<std::string>{"report.cst"});
        } else {
            EXPECT_TRUE(namesInFolder(dir_).empty());
        }
        // Not closed: the file stays as it was.
        {
            TextOutputFile out;
            ASSERT_TRUE(out.open(target));
            out.writeLine("new");
        }
        EXPECT_EQ(namesInFolder(dir_), withOldFile ? std::vector<std::string>{"report.cst"} : std::vector<std::string>{});
        fs::remove_all(target);
    }
}

TEST_F(TextFileTest, OnlyARegularFileOrNoneIsReplaced)
{
    for (const NonRegularFile& file : makeNonRegularFiles(dir_, false)) {
        const bool isLink = fs::is_symlink(file.path);
        TextOutputFile out;
        EXPECT_FALSE(out.open(file.path)) << file.what;
        out.writeLine("new");
        EXPECT_FALSE(out.close()) << file.what;
        EXPECT_EQ(fs::is_symlink(file.path), isLink) << file.what;
        EXPECT_EQ(fs::status(file.path).type(), file.type) << file.what;
    }
    // Nor a file nobody may write, root included: a rename would replace it.
    writeFile(dir_ / "locked.cst", "old\r\n");
    fs::permissions(dir_ / "locked.cst", fs::perms(0444));
    TextOutputFile out;
    EXPECT_FALSE(out.open(dir_ / "locked.cst"));
    EXPECT_EQ(contentOf(dir_ / "locked.cst"), "old\r\n");
}

TEST_F(TextFileTest, ALinkIsWrittenThroughToItsTarget)
{
    fs::create_directory(dir_ / "shared");
    writeFile(dir_ / "shared" / "old.cfg", "old\r\n");
    struct Case {
        const char* what;
        std::string link;       // the name written to, in dir_
        std::string linksTo;    // where it points
        std::string target;     // the file that gets the content, in dir_
    } cases[] = {
        {"to a file", "a", "shared/old.cfg", "shared/old.cfg"},
        {"to a missing file", "b", "shared/new.cfg", "shared/new.cfg"},
        {"through a second link", "c", "a", "shared/old.cfg"},
        {"to a link that dangles", "d", "b2", "shared/b2.cfg"},
        {"with an absolute target", "e", (dir_ / "shared" / "abs.cfg").string(), "shared/abs.cfg"},
        {"from inside a folder", "shared/f", "old.cfg", "shared/old.cfg"},
    };
    fs::create_symlink("shared/b2.cfg", dir_ / "b2");
    for (const Case& c : cases) {
        fs::create_symlink(c.linksTo, dir_ / c.link);
        TextOutputFile out;
        ASSERT_TRUE(out.open(dir_ / c.link)) << c.what;
        out.writeLine(c.what);
        ASSERT_TRUE(out.close()) << c.what;
        EXPECT_TRUE(fs::is_symlink(dir_ / c.link)) << c.what;
        EXPECT_EQ(contentOf(dir_ / c.target), std::string(c.what) + "\r\n") << c.what;
    }
    EXPECT_EQ(namesInFolder(dir_ / "shared"), (std::vector<std::string>{"abs.cfg", "b2.cfg", "f", "new.cfg",
                                                                         "old.cfg"}));
    // A link into a folder that does not exist creates nothing.
    fs::create_symlink("nowhere/x.cfg", dir_ / "g");
    TextOutputFile out;
    EXPECT_FALSE(out.open(dir_ / "g"));
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    // Links in a circle.
    fs::create_symlink("h2", dir_ / "h1");
    fs::create_symlink("h1", dir_ / "h2");
    EXPECT_FALSE(out.open(dir_ / "h1"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "h1"));
}

TEST_F(TextFileTest, TheNewFileKeepsTheOldModeOrGetsTheUsualOne)
{
    const mode_t mask = ::umask(022);
    writeFile(dir_ / "old.cfg", "old\r\n");
    fs::permissions(dir_ / "old.cfg", fs::perms(0640));
    for (const char* name : {"old.cfg", "new.cfg"}) {
        TextOutputFile out;
        ASSERT_TRUE(out.open(dir_ / name));
        out.writeLine("new");
        ASSERT_TRUE(out.close());
        EXPECT_EQ(contentOf(dir_ / name), "new\r\n");
    }
    ::umask(mask);
    EXPECT_EQ(fs::status(dir_ / "old.cfg").permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(dir_ / "new.cfg").permissions(), fs::perms(0644));
}

// A file that the kernel can make without a name leaves nothing behind when
// the program is killed while it writes.
TEST_F(TextFileTest, AKilledWriteLeavesNothingBehind)
{
    const int probe = ::open(dir_.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "the file system here has no unnamed files";
    ::close(probe);
    const fs::path target = dir_ / "KALVENTO.CFG";
    writeFile(target, "old\r\n0\r\n");

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TextOutputFile out;
        if (out.open(target)) {
            for (int i = 0; i < 100000; ++i)
                out.writeLine("2:2476/12 - Ort/City Bereich");
        }
        const char done = 1;
        if (::write(ready[1], &done, 1) == 1)
            ::pause();
        ::_exit(0);
    }
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    // The temporary holds megabytes by now and has no name.
    EXPECT_EQ(namesInFolder(dir_), std::vector<std::string>{"KALVENTO.CFG"});
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(contentOf(target), "old\r\n0\r\n");
    EXPECT_EQ(namesInFolder(dir_), std::vector<std::string>{"KALVENTO.CFG"});
}

// Killed at any moment of a run of writes, the file is always one of them, whole.
TEST_F(TextFileTest, AFileReplacedAgainAndAgainIsAlwaysWhole)
{
    const fs::path target = dir_ / "KALVENTO.CFG";
    auto roundContent = [](int round) {
        std::string content;
        for (int i = 0; i < 2000; ++i)
            content += "round " + std::to_string(round) + " line " + std::to_string(i) + "\r\n";
        return content;
    };
    writeFile(target, roundContent(0));
    for (int kill = 0; kill < 20; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int round = 1;; ++round) {
                TextOutputFile out;
                if (!out.open(target))
                    ::_exit(1);
                for (int i = 0; i < 2000; ++i)
                    out.writeLine(IString("round " + std::to_string(round) + " line " + std::to_string(i)));
                if (!out.close())
                    ::_exit(1);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 997 * kill % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writes failed";
        const std::string content = contentOf(target);
        const std::size_t space = content.find(' ', 6);
        ASSERT_NE(space, std::string::npos);
        EXPECT_EQ(content, roundContent(std::stoi(content.substr(6, space - 6)))) << "kill " << kill;
    }
}
