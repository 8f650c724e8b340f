/*
 * Pins down how text files are read and written line by line, using real files in the temporary
 * directory. For reading, raw bytes are put on disk and lines are taken while good() holds, so the
 * state after the last line feed is part of what is tested. For writing, the bytes on disk are
 * compared, and failures have to show in the results of open, good and close.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "textfile.h"

using namespace std::string_literals;

namespace {

std::string scratchFile(const std::string& name, const std::string& content)
{
    // The process id keeps test programs running at the same time apart; within one process the
    // caller has to pass a different name for each file in use.
    auto path = std::filesystem::temp_directory_path() / ("kalvento_textfile_" + std::to_string(getpid()) + name);
    // Binary mode leaves "\r\n" and lone line feeds as given. The unnamed stream is destroyed at
    // the end of this statement, so the content is on disk before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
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

std::string fileContent(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(TextInputFile, OneMoreEmptyReadAfterTheLastLineFeed)
{
    // The literal "b\x1A" "c" is split because a hex escape would otherwise swallow the c as a
    // further digit. The s suffix keeps the text behind an embedded NUL.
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
    // One carriage return among 300000 characters is dropped, which leaves 299999.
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
    // The carriage return in "cc\rc" is dropped on reading. "last" has no line feed behind it, so
    // no empty line follows it.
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
    // A read from a file that is not open must still clear the text, or the caller would take the
    // old line for a new one.
    IString line("old");
    in.readLine(line);
    EXPECT_TRUE(line.isEmpty());
}

TEST(TextOutputFile, EveryLineEndsWithCarriageReturnAndLineFeed)
{
    // The old content is longer than the new, so a writer that did not truncate would leave its
    // tail behind.
    std::string path = scratchFile("out", "old content that is longer than the new one\n");
    TextOutputFile out;
    ASSERT_TRUE(out.open(path));
    out.writeLine("first");
    out.write("sec");
    out.writeLine("ond");
    out.writeLine("");
    EXPECT_TRUE(out.close());
    EXPECT_EQ(fileContent(path), "first\r\nsecond\r\n\r\n");
    std::remove(path.c_str());
}

TEST(TextOutputFile, FailuresAreReported)
{
    TextOutputFile missingFolder;
    EXPECT_FALSE(missingFolder.open("/nonexistent/kalvento/report.cst"));
    EXPECT_FALSE(missingFolder.good());
    EXPECT_FALSE(missingFolder.close());

    if (std::filesystem::exists("/dev/full")) {
        TextOutputFile full;
        ASSERT_TRUE(full.open("/dev/full"));
        // Opening /dev/full succeeds and writing to it fails for lack of space. The 20000 lines of
        // 54 bytes come to over a million bytes, and the failure must still be known at close.
        for (int i = 0; i < 20000; ++i)
            full.writeLine("a line that fills more than one buffer of the stream");
        EXPECT_FALSE(full.close());
    }
}
