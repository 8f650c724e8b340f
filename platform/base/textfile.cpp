/*
 * Reads text in 64 KiB chunks and hands it out line by line without carriage returns, and writes
 * text with CR LF line ends. On the reading side open resets the state, readLine scans from next_,
 * and fill loads the next chunk once the buffer is used up. On the writing side a short write is
 * remembered in failed_ until close reports it.
 */
#include "textfile.h"

#include <cstring>

#include <sys/stat.h>

namespace {

constexpr std::size_t chunkSize = 1 << 16;
constexpr char ctrlZ = 0x1A;

// Copies the runs between carriage returns, so "a\rb\r" adds "ab" to out; what out already holds
// stays.
void appendWithoutCarriageReturns(std::string& out, const char* begin, std::size_t length)
{
    const char* end = begin + length;
    while (begin < end) {
        const char* cr = static_cast<const char*>(std::memchr(begin, '\r', static_cast<std::size_t>(end - begin)));
        if (!cr) {
            out.append(begin, end);
            return;
        }
        out.append(begin, cr);
        begin = cr + 1;
    }
}

}  // namespace

TextInputFile::~TextInputFile() { close(); }

bool TextInputFile::open(const std::string& path)
{
    close();
    file_ = std::fopen(path.c_str(), "rb");
    // On Linux a directory opens for reading and only its first read fails;
    // it is no text file, so it counts as one that cannot be opened.
    struct stat status;
    if (file_ != nullptr && (::fstat(::fileno(file_), &status) != 0 || S_ISDIR(status.st_mode))) {
        std::fclose(file_);
        file_ = nullptr;
    }
    // An empty file opens as good too; only the first readLine finds that nothing is there.
    good_ = file_ != nullptr;
    atEnd_ = !good_;
    buffer_.clear();
    next_ = 0;
    return good_;
}

bool TextInputFile::fill()
{
    if (atEnd_ || !file_)
        return false;
    buffer_.resize(chunkSize);
    std::size_t got = std::fread(buffer_.data(), 1, chunkSize, file_);
    buffer_.resize(got);
    next_ = 0;
    // fread gives 0 at the end and on an error alike, so both end the input in the same way.
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    return true;
}

void TextInputFile::readLine(IString& line)
{
    // The line's own storage is filled again, so that a run over a long log
    // does not allocate for every line.
    std::string& out = line.buffer();
    out.clear();
    while (good_) {
        // A line cut by the chunk border goes on in the next chunk, since out keeps its first
        // part. A last line "abc" without a line feed is returned whole, with good_ already false.
        if (next_ == buffer_.size() && !fill()) {
            good_ = false;
            break;
        }
        const char* begin = buffer_.data() + next_;
        std::size_t available = buffer_.size() - next_;
        const char* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', available));
        std::size_t length = lineFeed ? static_cast<std::size_t>(lineFeed - begin) : available;
        // Only the bytes before the line feed are searched, so a Ctrl-Z in a later line leaves
        // this one alone.
        if (const char* eof = static_cast<const char*>(std::memchr(begin, ctrlZ, length))) {
            // Ctrl-Z ends the file wherever it stands.
            appendWithoutCarriageReturns(out, begin, static_cast<std::size_t>(eof - begin));
            atEnd_ = true;
            good_ = false;
            buffer_.clear();
            next_ = 0;
            break;
        }
        appendWithoutCarriageReturns(out, begin, length);
        next_ += length;
        if (lineFeed) {
            ++next_;
            break;
        }
    }
}

void TextInputFile::close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    good_ = false;
}

TextOutputFile::~TextOutputFile() { close(); }

bool TextOutputFile::open(const std::string& path)
{
    close();
    failed_ = false;
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void TextOutputFile::write(const IString& text)
{
    if (!file_)
        return;
    if (std::fwrite(text.str().data(), 1, text.length(), file_) != text.length())
        failed_ = true;
}

void TextOutputFile::writeLine(const IString& text)
{
    write(text);
    if (file_ && std::fwrite("\r\n", 1, 2, file_) != 2)
        failed_ = true;
}

bool TextOutputFile::close()
{
    if (!file_)
        return false;
    bool written = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    // fclose stands on the left so that it runs even when written is already false.
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    return written;
}
