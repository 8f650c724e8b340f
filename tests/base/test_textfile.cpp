#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "accesslists.h"
#include "childprocess.h"
#include "nonregularfiles.h"
#include "temporaryfolder.h"
#include "textfile.h"

namespace fs = std::filesystem;

using namespace std::string_literals;

namespace {

// The files of the tests without a folder of their own: in one folder that
// goes with everything in it when the test program ends, also after a failure.
std::string scratchFile(const std::string& name, const std::string& content)
{
    static TemporaryFolder folder{"kalvento-textfile-scratch"};
    return folder.write(name, content);
}

// Reads as the evaluation does: while the stream is good, read a line.
std::vector<std::string> readAll(const std::string& path)
{
    TextInputFile in;
    EXPECT_TRUE(in.open(path));
    std::vector<std::string> lines;
    // good() is asked before the read, not after it. For "a\nb\n" it still holds after "b", so a
    // third, empty line is read; for "a\nb" reading "b" meets the end and the loop stops at two.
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
}

TEST(TextInputFile, MissingFileIsNotGood)
{
    TextInputFile in;
    EXPECT_FALSE(in.open(std::filesystem::temp_directory_path().string()));  // a directory is no text file
    EXPECT_FALSE(in.good());
    EXPECT_FALSE(in.open("/nonexistent/kalvento/cost.log"));
    EXPECT_FALSE(in.good());
    // A read from a file that is not open must still clear the text, or the caller would take the
    // old line for a new one.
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

namespace {

// What a write by one user ended with: 0 written, 1 not opened, 2 not closed.
int writeAndClose(const fs::path& target, const std::string& line)
{
    TextOutputFile out;
    if (!out.open(target))
        return 1;
    out.writeLine(line);
    return out.close() ? 0 : 2;
}

struct FileInfo {
    bool exists = false;
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
};

FileInfo infoOf(const fs::path& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0)
        return {};
    return {true, status.st_ino, status.st_uid, status.st_gid, status.st_mode & 07777};
}

}  // namespace

// A plain rewrite works in a folder that the user may not write, and on a
// file of another user's that the user may write; so must this one, and
// it must leave the file the one it was. The cases run as a user who is
// not root, for whom the permissions bind.
TEST_F(TextFileTest, WhereNoTemporaryCanTakeItsPlaceTheFileIsWrittenInPlace)
{
    constexpr uid_t root = 0;
    constexpr uid_t user = unprivilegedUser;
    struct Case {
        const char* what;
        mode_t folderMode;
        bool withFile;
        uid_t fileOwner;
        gid_t fileGroup;
        mode_t fileMode;
        int outcome;     // as writeAndClose gives it
        bool inPlace;    // the same file afterwards, not a new one
    } cases[] = {
        {"the user's file in a folder the user may not write", 0555, true, user, user, 0640, 0, true},
        {"root's file that others may write, in such a folder", 0555, true, root, root, 0666, 0, true},
        {"no file in such a folder", 0555, false, 0, 0, 0, 1, false},
        {"the user's file the user may not write", 0555, true, user, user, 0444, 1, true},
        {"root's file the user may only read", 0555, true, root, root, 0644, 1, true},
        {"the user's file in the user's folder", 0755, true, user, user, 0640, 0, false},
        {"root's file the user's group may write, in the user's folder", 0755, true, root, user, 0664, 0, true},
        {"a file the user's group may write, of a group the user is not in", 0755, true, user, root, 0666, 0,
         true},
    };
    openForOthers(dir_);
    int index = 0;
    for (const Case& c : cases) {
        const fs::path folder = dir_ / ("case" + std::to_string(index++));
        const fs::path target = folder / "KALVENTO.CFG";
        fs::create_directory(folder);
        if (c.withFile) {
            writeFile(target, "old\r\n");
            ASSERT_EQ(::chown(target.c_str(), c.fileOwner, c.fileGroup), 0) << c.what;
            ASSERT_EQ(::chmod(target.c_str(), c.fileMode), 0) << c.what;
        }
        ASSERT_EQ(::chown(folder.c_str(), user, user), 0) << c.what;
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0) << c.what;
        const FileInfo before = infoOf(target);

        const ChildOutcome child = runAsUnprivilegedUser([&] { return writeAndClose(target, "new"); });
        ASSERT_TRUE(child.exited) << c.what << ": " << child.describe();
        EXPECT_EQ(child.status, c.outcome) << c.what;

        const FileInfo after = infoOf(target);
        EXPECT_EQ(after.exists, c.withFile) << c.what;
        EXPECT_EQ(namesInFolder(folder), c.withFile ? std::vector<std::string>{"KALVENTO.CFG"}
                                                    : std::vector<std::string>{})
            << c.what;
        if (!c.withFile)
            continue;
        EXPECT_EQ(contentOf(target), c.outcome == 0 ? "new\r\n" : "old\r\n") << c.what;
        EXPECT_EQ(after.inode == before.inode, c.inPlace) << c.what;
        EXPECT_EQ(after.owner, c.fileOwner) << c.what;
        EXPECT_EQ(after.group, c.fileGroup) << c.what;
        EXPECT_EQ(after.mode, c.fileMode) << c.what;
    }
}

// Written in place, the file is cut only when the whole content is there
// to write: one not closed stays as it was; a write that fails is reported,
// and the file holds what was written up to the failure.
TEST_F(TextFileTest, AFailedWriteInPlaceIsReported)
{
    openForOthers(dir_);
    const fs::path folder = dir_ / "locked";
    const fs::path target = folder / "report.cst";
    fs::create_directory(folder);
    writeFile(target, "old\r\n");
    giveToUnprivilegedUser(folder);
    fs::permissions(folder, fs::perms(0555));
    const std::string line = "a line of the new report";

    // 0 when it was written (or, not closed, still good), 1 not opened, 2 failed.
    auto writeReport = [&](bool closeIt) {
        TextOutputFile out;
        if (!out.open(target))
            return 1;
        for (int i = 0; i < 20000; ++i)
            out.writeLine(line);
        return (closeIt ? out.close() : out.good()) ? 0 : 2;
    };
    const ChildOutcome notClosed = runAsUnprivilegedUser([&] { return writeReport(false); });
    EXPECT_TRUE(notClosed.succeeded()) << notClosed.describe();
    EXPECT_EQ(contentOf(target), "old\r\n");

    const ChildOutcome failed = runAsUnprivilegedUser([&] {
        FileSizeLimit limit(4096);
        return writeReport(true);
    });
    EXPECT_TRUE(failed.exited && failed.status == 2) << failed.describe();
    std::string written;
    while (written.size() < 4096)
        written += line + "\r\n";
    written.resize(4096);
    const std::string content = contentOf(target);
    EXPECT_TRUE(content == written) << "the file holds " << content.size() << " bytes: "
                                    << content.substr(0, 40);
    EXPECT_EQ(namesInFolder(folder), std::vector<std::string>{"report.cst"});
}

// Replaced by root, another user's file stays that user's, so that the user
// can still write it later; its mode stays too, set-id bits included.
TEST_F(TextFileTest, AFileReplacedByRootKeepsItsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t mode;
    } cases[] = {
        {unprivilegedUser, unprivilegedGroup, 0644}, {unprivilegedUser, 0, 0600}, {0, unprivilegedGroup, 0660},
        {1234, 5678, 0640},                          {1234, 5678, 06755},
    };
    const fs::path target = dir_ / "KALVENTO.CFG";
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.owner) + ":" + std::to_string(c.group) + " mode " +
                                 std::to_string(c.mode);
        writeFile(target, "old\r\n");
        ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        const FileInfo before = infoOf(target);
        ASSERT_EQ(writeAndClose(target, "new"), 0) << what;
        const FileInfo after = infoOf(target);
        EXPECT_EQ(contentOf(target), "new\r\n") << what;
        EXPECT_NE(after.inode, before.inode) << what << ": root can make a temporary the old file's";
        EXPECT_EQ(after.owner, c.owner) << what;
        EXPECT_EQ(after.group, c.group) << what;
        EXPECT_EQ(after.mode, c.mode) << what;
    }
}

// A name up to the file system's limit (255 bytes) can be written, new or
// replaced, however long the name of the temporary beside it would be.
TEST_F(TextFileTest, ANameOfUpToTheLimitIsWritten)
{
    for (const std::size_t length : {std::size_t{200}, std::size_t{248}, std::size_t{249}, std::size_t{254},
                                     std::size_t{255}}) {
        const std::string name = std::string(length - 4, 'r') + ".cst";
        const fs::path target = dir_ / name;
        for (const bool withOldFile : {false, true}) {
            if (withOldFile)
                writeFile(target, "old\r\n");
            EXPECT_EQ(writeAndClose(target, "new"), 0) << length << " bytes, old file " << withOldFile;
            EXPECT_EQ(contentOf(target), "new\r\n") << length << " bytes, old file " << withOldFile;
            EXPECT_EQ(namesInFolder(dir_), std::vector<std::string>{name}) << length;
        }
        fs::remove(target);
    }
    // One byte more is a name the file system refuses.
    EXPECT_EQ(writeAndClose(dir_ / std::string(256, 'r'), "new"), 1);
    EXPECT_TRUE(namesInFolder(dir_).empty());
}

// A file mounted over its name, as a container is given its configuration,
// cannot be renamed over; a plain rewrite writes it, so this write must too.
TEST_F(TextFileTest, AFileMountedOverItsNameIsWrittenInPlace)
{
    const fs::path target = dir_ / "KALVENTO.CFG";
    const fs::path mounted = dir_ / "mounted.cfg";
    writeFile(target, "old\r\n");
    writeFile(mounted, "mounted\r\n");
    constexpr int noMount = 3;
    const ChildOutcome child = runInChild([&] {
        // A mount of the child's own, gone with it.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(mounted.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return noMount;
        return writeAndClose(target, "new");
    });
    if (child.exited && child.status == noMount)
        GTEST_SKIP() << "no mount of a test's own can be made here";
    EXPECT_TRUE(child.succeeded()) << child.describe();
    EXPECT_EQ(contentOf(mounted), "new\r\n");
    EXPECT_EQ(contentOf(target), "old\r\n") << "the name under the mount";
    EXPECT_EQ(namesInFolder(dir_), (std::vector<std::string>{"KALVENTO.CFG", "mounted.cfg"}));
}

// A file of several names (hard links) is one file: a rename would part the
// name written from the others, which would keep the old content.
TEST_F(TextFileTest, AFileOfSeveralNamesStaysOneFile)
{
    const fs::path target = dir_ / "KALVENTO.CFG";
    writeFile(target, "old\r\n");
    fs::create_hard_link(target, dir_ / "other.cfg");
    const FileInfo before = infoOf(target);
    EXPECT_EQ(writeAndClose(target, "new"), 0);
    EXPECT_EQ(contentOf(target), "new\r\n");
    EXPECT_EQ(contentOf(dir_ / "other.cfg"), "new\r\n");
    EXPECT_EQ(infoOf(target).inode, before.inode);
    EXPECT_EQ(namesInFolder(dir_), (std::vector<std::string>{"KALVENTO.CFG", "other.cfg"}));
}

// Only a folder the user may not write sends the write in place. A temporary
// refused for want of room (no free inode, here) is a failure to open: the
// old file stays whole rather than being cut and then not written.
TEST_F(TextFileTest, AFullFileSystemLeavesTheOldFileWhole)
{
    const fs::path mountPoint = dir_ / "full";
    fs::create_directory(mountPoint);
    const fs::path target = mountPoint / "KALVENTO.CFG";
    std::string old;
    while (old.size() < 7200)
        old += "2:2476/12 - Ort/City Bereich\r\n";
    constexpr int noMount = 3, notFilled = 4, opened = 5, unchanged = 6, changed = 7;
    const ChildOutcome child = runInChild([&] {
        // A file system of the child's own, gone with it.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("kalvento", mountPoint.c_str(), "tmpfs", 0, "size=64k,nr_inodes=16") != 0)
            return noMount;
        writeFile(target, old);
        // Every inode taken, and most of the room.
        for (int i = 0;; ++i) {
            const int descriptor = ::open((mountPoint / ("fill" + std::to_string(i))).c_str(),
                                          O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (descriptor < 0) {
                if (errno != ENOSPC)
                    return notFilled;
                break;
            }
            ::close(descriptor);
        }
        if (contentOf(target) != old)
            return notFilled;
        TextOutputFile out;
        if (out.open(target)) {
            for (int i = 0; i < 2000; ++i)
                out.writeLine("2:2476/13 - Ort/City Bereich");
            out.close();
            return opened;
        }
        return contentOf(target) == old ? unchanged : changed;
    });
    if (child.exited && child.status == noMount)
        GTEST_SKIP() << "no file system of a test's own can be mounted here";
    EXPECT_TRUE(child.exited && child.status == unchanged) << child.describe();
}

// A file with an access list keeps it: a temporary renamed over it would
// carry only the mode, so that a user named in the list lost access and the
// owning group got what the list's mask gave. Other extended attributes
// (SELinux labels are on every file there) do not keep a file from being
// replaced.
TEST_F(TextFileTest, AFileWithAnAccessListKeepsIt)
{
    const fs::path target = dir_ / "KALVENTO.CFG";
    writeFile(target, "old\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0660), 0);
    const std::string list = listNamingTheUnprivilegedUser();
    if (!setAccessList(target, accessListAttribute, list))
        GTEST_SKIP() << "the file system here keeps no access lists";
    const FileInfo before = infoOf(target);

    EXPECT_EQ(writeAndClose(target, "new"), 0);
    EXPECT_EQ(contentOf(target), "new\r\n");
    EXPECT_EQ(accessListOf(target, accessListAttribute), list);
    EXPECT_EQ(infoOf(target).mode, before.mode);
    EXPECT_EQ(infoOf(target).inode, before.inode);
    // The user the list names can still write it.
    openForOthers(dir_);
    const ChildOutcome named = runAsUnprivilegedUser([&] { return writeAndClose(target, "by the named user"); });
    EXPECT_TRUE(named.succeeded()) << named.describe();
    EXPECT_EQ(contentOf(target), "by the named user\r\n");
    EXPECT_EQ(namesInFolder(dir_), std::vector<std::string>{"KALVENTO.CFG"});

    const fs::path labelled = dir_ / "labelled.cfg";
    writeFile(labelled, "old\r\n");
    if (::setxattr(labelled.c_str(), "user.kalvento", "x", 1, 0) == 0) {
        const FileInfo labelledBefore = infoOf(labelled);
        EXPECT_EQ(writeAndClose(labelled, "new"), 0);
        EXPECT_EQ(contentOf(labelled), "new\r\n");
        EXPECT_NE(infoOf(labelled).inode, labelledBefore.inode) << "another attribute is no access list";
    }
}

// A file without an access list gets none from its folder's default list,
// which would give a user it names what the old file did not.
TEST_F(TextFileTest, AFileWithoutAnAccessListGetsNoneFromItsFolder)
{
    const fs::path folder = dir_ / "shared";
    fs::create_directory(folder);
    const std::string defaultList = listNamingTheUnprivilegedUser();
    if (!setAccessList(folder, defaultListAttribute, defaultList))
        GTEST_SKIP() << "the file system here keeps no access lists";
    const fs::path target = folder / "KALVENTO.CFG";
    writeFile(target, "old\r\n");
    // Made before the folder had its list, as it were.
    ASSERT_EQ(::removexattr(target.c_str(), accessListAttribute), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
    const FileInfo before = infoOf(target);

    EXPECT_EQ(writeAndClose(target, "new"), 0);
    EXPECT_EQ(contentOf(target), "new\r\n");
    EXPECT_EQ(accessListOf(target, accessListAttribute), "");
    EXPECT_EQ(infoOf(target).mode, 0664u);
    EXPECT_NE(infoOf(target).inode, before.inode) << "still replaced by a rename";
    openForOthers(dir_);
    const ChildOutcome named = runAsUnprivilegedUser([&] { return writeAndClose(target, "by the named user"); });
    EXPECT_TRUE(named.exited && named.status == 1) << named.describe();
    EXPECT_EQ(contentOf(target), "new\r\n");
    EXPECT_EQ(namesInFolder(folder), std::vector<std::string>{"KALVENTO.CFG"});
}
