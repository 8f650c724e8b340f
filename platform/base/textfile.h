#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "istring.h"

// Text file input as the program's runtime did it: carriage returns are
// dropped and Ctrl-Z (0x1A) ends the file. Only a regular file is read (after
// links): a FIFO would block the open and a device such as /dev/zero would
// never end, so anything else counts as a file that cannot be opened.
//
// Beyond good(), the stream tells why it ended or never opened, and whether
// it left out part of the file, so that a reader can tell a file it has seen
// whole from one it has not.
class TextInputFile {
public:
    // The bytes a line keeps; the rest of a longer line is skipped up to its
    // line feed, so that no file can make a line take more memory than this.
    static constexpr std::size_t lineBound = std::size_t{1} << 20;

    enum class Failure {
        none,        // open, or ended at the end of the file or at a Ctrl-Z
        missing,     // nothing stands at the name, or a link to nothing
        notRegular,  // a folder, FIFO, socket or device
        notOpened,   // there (or not to be told, in a folder that may not
                     // be searched), but could not be opened
        readFailed,  // a read failed; the whole lines before it were given
    };

    TextInputFile() = default;
    ~TextInputFile();
    TextInputFile(const TextInputFile&) = delete;
    TextInputFile& operator=(const TextInputFile&) = delete;

    bool open(const std::string& path);
    // True while the last read met neither the end of the file nor an error.
    // After the last line feed the stream is still good; one more read then
    // gives an empty line and leaves it no longer good.
    bool good() const { return good_; }
    // Reads up to the next line feed (dropped) into line. A line that a read
    // error ends before its line feed comes back empty.
    void readLine(IString& line);
    void close();

    // These stay as they are after close(), until the next open().
    Failure failure() const { return failure_; }
    // True when the stream ended at a Ctrl-Z that more bytes follow.
    bool endedBeforeTheEnd() const { return endedBeforeTheEnd_; }
    // True when a line was longer than lineBound and lost its rest.
    bool cutALine() const { return cutALine_; }

private:
    bool fill();
    bool anyByteFollows();

    int descriptor_ = -1;
    bool good_ = false;
    bool atEnd_ = false;
    Failure failure_ = Failure::none;
    bool endedBeforeTheEnd_ = false;
    bool cutALine_ = false;
    std::string buffer_;
    std::size_t next_ = 0;
};

// Text file output that replaces a file only once it is complete: the lines
// go to a temporary file in the target's folder, which close() renames over
// the target, so a failed or interrupted write leaves the old file (or none)
// as it was. Every line ends with CR LF.
//
// A link is written through, to its target, which is created when missing.
// Only a regular file, or none, is replaced: a device, FIFO, socket or folder
// of that name is left alone. So is a file that the user may not write, or
// that nobody may write: a rename would replace even that, for root too.
// The new file keeps the old one's owner, group and mode, and takes no
// access list from the folder's default; a file with an access list is
// written in place, which keeps the list. A file that was
// not there is made as a plain create makes one: the umask, or the
// folder's default access list, decides its mode.
//
// Where no temporary can be made beside the file (a folder the user may not
// write), the temporary cannot take the old file's owner, group or mode
// (another user's file, a file system that keeps no modes), or no rename can
// replace the file without changing what it is (one mounted over its name,
// one of several names), the file is rewritten in place instead, as a plain
// rewrite would: the lines are kept until close(), which cuts the file and
// writes them, holding back SIGTERM, SIGHUP and SIGINT until the file is
// whole. A failed write then leaves the file cut, holding what was
// written up to the failure. A temporary refused for any other reason than
// permission (a full disk or quota, no descriptor left) fails the open and
// leaves the file as it was.
class TextOutputFile {
public:
    TextOutputFile() = default;
    ~TextOutputFile();  // a file not closed is left as it was
    TextOutputFile(const TextOutputFile&) = delete;
    TextOutputFile& operator=(const TextOutputFile&) = delete;

    // False when the file may not be written or cannot be opened.
    bool open(const std::string& path);
    bool good() const { return descriptor_ >= 0 && !failed_; }
    void write(const IString& text);
    void writeLine(const IString& text);  // text, then CR LF
    // Puts the new content in place; true when it was open, every byte
    // reached the disk and the file was replaced. Otherwise the target stays
    // as it was (cut, when written in place) and no temporary remains.
    bool close();

private:
    int openTemporary(bool replaces);
    bool takeAttributes(const struct stat* old);
    bool openInPlace(const struct stat* old);
    bool closeInPlace();
    void append(std::string_view text);
    void flush();
    void discard();

    int descriptor_ = -1;
    bool failed_ = false;
    bool inPlace_ = false;
    bool createdInPlace_ = false;  // there was no file to keep
    std::string target_;
    std::string folder_;
    std::string temporary_;  // empty while the temporary has no name
    std::string buffer_;
};
