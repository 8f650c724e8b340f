// What a text input stream tells beyond good(): why it did not open or ended,
// and whether it left out part of the file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "childprocess.h"
#include "failingreads.h"
#include "nonregularfiles.h"
#include "temporaryfolder.h"
#include "textfile.h"

namespace fs = std::filesystem;

using Failure = TextInputFile::Failure;

namespace {

// Turns a failure into text, so that EXPECT_STREQ and the message printed by a child show a word
// rather than a bare enumerator value.
const char* nameOf(Failure failure)
{
    switch (failure) {
    case Failure::none:
        return "none";
    case Failure::missing:
        return "missing";
    case Failure::notRegular:
        return "notRegular";
    case Failure::notOpened:
        return "notOpened";
    case Failure::readFailed:
        return "readFailed";
    }
    // Reached only by a value that matches no case above. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when Failure gains one.
    return "?";
}

// Reads until the stream stops being good and keeps what each call gave, the last one included. A
// text that ends in a line feed therefore yields an empty last line: "one\r\ntwo\r\n" gives "one",
// "two" and "". The expected lists below count on that.
std::vector<std::string> readLines(TextInputFile& in)
{
    std::vector<std::string> lines;
    IString line;
    while (in.good()) {
        in.readLine(line);
        lines.push_back(line.str());
    }
    return lines;
}

class TextInputTest : public testing::Test {
protected:
    // Each test gets a fixture of its own, and so a new folder. The cases within one test share it
    // and write over the same cost.log.
    TemporaryFolder folder_{"kalvento-textinput"};
};

}  // namespace

TEST_F(TextInputTest, AFileThatDoesNotOpenSaysWhy)
{
    folder_.write("cost.log", "a\n");
    // The target is never created, so the link itself exists while opening through it finds
    // nothing.
    fs::create_symlink(folder_ / "gone.log", folder_ / "dangling");
    struct Case {
        const char* what;
        fs::path path;
        Failure failure;
    };
    // A path that goes through cost.log as if it were a folder fails in the system with ENOTDIR,
    // the others that do not exist with ENOENT. Both must come out as missing.
    std::vector<Case> cases = {
        {"a readable file", folder_ / "cost.log", Failure::none},
        {"no file", folder_ / "missing.log", Failure::missing},
        {"no folder", folder_ / "missing" / "cost.log", Failure::missing},
        {"a file taken for a folder", folder_ / "cost.log" / "x", Failure::missing},
        {"a link to nothing", folder_ / "dangling", Failure::missing},
    };
    fs::create_directory(folder_ / "others");
    for (const NonRegularFile& file : makeNonRegularFiles(folder_ / "others", true))
        cases.push_back({file.what.c_str(), file.path, Failure::notRegular});
    for (const Case& c : cases) {
        TextInputFile in;
        // The result of open() and failure() have to agree: true goes with none, false with a
        // reason.
        EXPECT_EQ(in.open(c.path), c.failure == Failure::none) << c.what;
        EXPECT_STREQ(nameOf(in.failure()), nameOf(c.failure)) << c.what;
    }
}

// The two ways a file that is there fails to open; each in a child, as
// uid 65534 for the permission (root reads anything) and under a lowered
// descriptor limit for EMFILE.
TEST_F(TextInputTest, AFileThatIsThereButDoesNotOpenIsNotMissing)
{
    const std::string path = folder_.write("cost.log", "a\n");
    openForOthers(folder_.path());
    // The mode set next, 0200, leaves the owner write permission alone, so reading is denied even
    // to the user who owns the file.
    giveToUnprivilegedUser(folder_.path());
    ::chmod(path.c_str(), 0200);
    // Runs in a child, where a failed EXPECT would not be counted by the parent's test. The
    // outcome travels as a return value instead, 0 for the expected failure, with the details on
    // stderr.
    const auto opensAs = [&path](Failure expected) {
        TextInputFile in;
        const bool opened = in.open(path);
        if (opened || in.failure() != expected) {
            std::fprintf(stderr, "opened %d, failure %s\n", opened, nameOf(in.failure()));
            return 1;
        }
        return 0;
    };
    struct Case {
        const char* what;
        std::function<ChildOutcome()> run;
    } cases[] = {
        {"no permission to read", [&] { return runAsUnprivilegedUser([&] { return opensAs(Failure::notOpened); }); }},
        {"no descriptor left", [&] {
             return runInChild([&] {
                 // The limit has to stay in place until opensAs has returned, which holds because
                 // the local is destroyed after the return value is computed. The 2 tells a limit
                 // that did not take hold from a wrong result of open(), which gives 1.
                 NoDescriptorsLeft limit;
                 return limit.active() ? opensAs(Failure::notOpened) : 2;
             });
         }},
    };
    for (const Case& c : cases) {
        const ChildOutcome outcome = c.run();
        EXPECT_TRUE(outcome.succeeded()) << c.what << ": " << outcome.describe();
    }
}

TEST_F(TextInputTest, AReadErrorIsNoEndOfFile)
{
    const std::string big(100000, 'x');
    const std::string tooLong(TextInputFile::lineBound + 100, 'x');
    struct Case {
        const char* what;
        std::string content;
        // Byte offset in the content from which reads fail. In "one\r\ntwo\r\n", 5 is the first
        // byte after a line feed, 7 is the last letter of "two" and 9 is the line feed after its
        // CR. 70000 falls inside big, beyond a first read of 65536 bytes.
        off_t failFrom;  // -1: no failure
        // Every list ends in an empty string: either the text ended in a line feed, or the line
        // hit by the error was given as empty.
        std::vector<std::string> lines;
        Failure failure;
    } cases[] = {
        {"read whole", "one\r\ntwo\r\n", -1, {"one", "two", ""}, Failure::none},
        {"the first read fails", "one\r\ntwo\r\n", 0, {""}, Failure::readFailed},
        // A line that a read error ends is not given: it may have lost its
        // end, and a reader would take what is left as the whole line.
        {"a read in a line fails", "one\r\ntwo\r\n", 7, {"one", ""}, Failure::readFailed},
        {"a read between CR and LF fails", "one\r\ntwo\r\n", 9, {"one", ""}, Failure::readFailed},
        {"a read after a line feed fails", "one\r\ntwo\r\n", 5, {"one", ""}, Failure::readFailed},
        // Nothing tells that the file ends there rather than that the rest
        // could not be read.
        {"a read at the end fails", "one\r\ntwo", 8, {"one", ""}, Failure::readFailed},
        {"a later read fails", "a\n" + big + "\nb\n", 70000, {"a", ""}, Failure::readFailed},
        {"a read fails in the rest of a line too long", "a\n" + tooLong + "\nb\n",
         static_cast<off_t>(TextInputFile::lineBound + 50), {"a", ""}, Failure::readFailed},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.write("cost.log", c.content);
        TextInputFile in;
        ASSERT_TRUE(in.open(path)) << c.what;
        std::vector<std::string> lines;
        if (c.failFrom >= 0) {
            // Set up after open(), so the failure strikes the reads alone. It goes out of scope
            // with this block, before the file is opened again below.
            FailingReads failing(path, c.failFrom);
            lines = readLines(in);
        } else {
            lines = readLines(in);
        }
        EXPECT_EQ(lines.size(), c.lines.size()) << c.what;
        // A plain comparison, since EXPECT_EQ on the vectors would print their lines on a
        // mismatch, and those can be very long.
        EXPECT_TRUE(lines == c.lines) << c.what;
        in.close();
        // Kept after the close, for the reader to tell; the next open starts afresh.
        EXPECT_STREQ(nameOf(in.failure()), nameOf(c.failure)) << c.what;
        ASSERT_TRUE(in.open(path)) << c.what;
        EXPECT_EQ(in.failure(), Failure::none) << c.what;
    }
}

// A regular file of its own whose first read fails, with no seam at all.
TEST(TextInputFile, AFileWhoseFirstReadFails)
{
    // On Linux this file opens like any other, but its offsets are addresses of the process.
    // Nothing is mapped at address 0, so the read there fails.
    TextInputFile in;
    ASSERT_TRUE(in.open("/proc/self/mem"));
    EXPECT_EQ(readLines(in), std::vector<std::string>{""});
    EXPECT_STREQ(nameOf(in.failure()), "readFailed");
}

TEST_F(TextInputTest, ACtrlZThatMoreBytesFollowIsTold)
{
    // 1 << 16 is the size of one read from the file.
    const std::string chunk(std::size_t{1} << 16, 'x');
    // One byte short of a full read, so an appended Ctrl-Z is byte 65536, the last of that read.
    // Whether anything follows it can then be learned only by reading again.
    const std::string chunkBeforeZ = chunk.substr(1);
    struct Case {
        const char* what;
        // A literal is split after \x1A where a "b" follows, because a hex escape takes in every
        // hex digit behind it and b is one.
        std::string content;
        bool endedBeforeTheEnd;
    } cases[] = {
        {"no Ctrl-Z", "a\r\nb\r\n", false},
        {"Ctrl-Z as the last byte", "a\r\nb\r\n\x1A", false},
        {"Ctrl-Z alone", "\x1A", false},
        {"Ctrl-Z and a line end", "a\r\n\x1A\r\n", true},
        {"Ctrl-Z inside a line", "a\x1A" "b\r\n", true},
        {"Ctrl-Z as the last byte of a read", chunkBeforeZ + "\x1A", false},
        {"Ctrl-Z as the last byte of a read, more behind", chunkBeforeZ + "\x1A" "b", true},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.write("cost.log", c.content);
        TextInputFile in;
        ASSERT_TRUE(in.open(path)) << c.what;
        // The lines themselves do not matter here; reading to the end brings the stream to the
        // Ctrl-Z.
        readLines(in);
        EXPECT_EQ(in.endedBeforeTheEnd(), c.endedBeforeTheEnd) << c.what;
        // Stopping at a Ctrl-Z counts as a normal end, even with bytes left behind it.
        EXPECT_EQ(in.failure(), Failure::none) << c.what;
    }
}

TEST_F(TextInputTest, ALineCutAtTheBoundIsTold)
{
    const std::string full(TextInputFile::lineBound, 'x');
    struct Case {
        const char* what;
        std::string content;
        // True when a byte of a line's text is lost. Carriage returns before the line feed are not
        // text: the bound plus three of them is no cut, while the bound plus one "y" is.
        bool cut;
    } cases[] = {
        {"a line of the bound", full + "\r\nnext\r\n", false},
        {"a last line of the bound", "a\n" + full, false},
        {"carriage returns past the bound", full + "\r\r\r\nnext", false},
        {"one byte more", full + "y\nnext\n", true},
        {"one byte more in the last line", full + "y", true},
        {"a later line is longer", "a\n" + full + "\n" + full + "yy\nb\n", true},
        {"a byte past the bound before a Ctrl-Z", full + "y\x1A", true},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.write("cost.log", c.content);
        TextInputFile in;
        ASSERT_TRUE(in.open(path)) << c.what;
        readLines(in);
        // Asked after the whole file was read, so the flag must outlast the line that set it: in
        // "a later line is longer", the short line "b" comes after the cut one.
        EXPECT_EQ(in.cutALine(), c.cut) << c.what;
        // The next open starts afresh.
        folder_.write("cost.log", "short\n");
        // No close() comes before this, so open() has to clear the flag on a stream that was
        // already in use.
        ASSERT_TRUE(in.open(path)) << c.what;
        readLines(in);
        EXPECT_FALSE(in.cutALine()) << c.what;
    }
}
