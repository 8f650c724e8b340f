#include "textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

namespace {

constexpr std::size_t chunkSize = 1 << 16;
constexpr char ctrlZ = 0x1A;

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

// Appends what the line has room for; true when a byte that counts did not
// fit. Nearly every piece fits whole, and then the check costs one
// comparison; the few bytes that reach the bound are taken one by one.
bool appendUpToTheBound(std::string& out, const char* begin, std::size_t length)
{
    if (length <= TextInputFile::lineBound - out.size()) {
        appendWithoutCarriageReturns(out, begin, length);
        return false;
    }
    const char* end = begin + length;
    for (; begin < end && out.size() < TextInputFile::lineBound; ++begin) {
        if (*begin != '\r')
            out += *begin;
    }
    while (begin < end && *begin == '\r')
        ++begin;
    return begin < end;
}

using Failure = TextInputFile::Failure;

Failure failureOfName(int error) { return error == ENOENT || error == ENOTDIR ? Failure::missing : Failure::notOpened; }

// The descriptor of a regular file opened for reading, or -1 and why not.
// Decided before the open, so that a device is not even opened, and again
// on what was opened, in case something else took the name in between;
// O_NONBLOCK keeps the open of such a FIFO from waiting for a writer.
int openRegularFile(const char* path, Failure& failure)
{
    struct stat status;
    if (::stat(path, &status) != 0) {
        failure = failureOfName(errno);
        return -1;
    }
    failure = Failure::notRegular;
    if (!S_ISREG(status.st_mode))
        return -1;
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        failure = failureOfName(errno);
        return -1;
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (!regular || flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        failure = regular ? Failure::notOpened : Failure::notRegular;
        ::close(descriptor);
        return -1;
    }
    failure = Failure::none;
    return descriptor;
}

}  // namespace

TextInputFile::~TextInputFile() { close(); }

bool TextInputFile::open(const std::string& path)
{
    close();
    descriptor_ = openRegularFile(path.c_str(), failure_);
    endedBeforeTheEnd_ = false;
    cutALine_ = false;
    good_ = descriptor_ >= 0;
    atEnd_ = !good_;
    buffer_.clear();
    next_ = 0;
    return good_;
}

bool TextInputFile::fill()
{
    if (atEnd_ || descriptor_ < 0)
        return false;
    buffer_.resize(chunkSize);
    ssize_t got;
    do
        got = ::read(descriptor_, buffer_.data(), chunkSize);
    while (got < 0 && errno == EINTR);
    // An error ends the stream as the end of the file does, but is kept.
    buffer_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    next_ = 0;
    if (got <= 0) {
        atEnd_ = true;
        if (got < 0)
            failure_ = Failure::readFailed;
        return false;
    }
    return true;
}

// Whether anything stands behind the Ctrl-Z at next_; a rest that cannot
// be read counts as one.
bool TextInputFile::anyByteFollows()
{
    if (next_ + 1 < buffer_.size())
        return true;
    char byte;
    ssize_t got;
    do
        got = ::read(descriptor_, &byte, 1);
    while (got < 0 && errno == EINTR);
    return got != 0;
}

void TextInputFile::readLine(IString& line)
{
    // The line's own storage is filled again, so that a run over a long log
    // does not allocate for every line.
    std::string& out = line.buffer();
    out.clear();
    while (good_) {
        if (next_ == buffer_.size() && !fill()) {
            // A line that a read error ends may have lost its end, and its
            // reader would take what is left for the whole line.
            if (failure_ == Failure::readFailed)
                out.clear();
            good_ = false;
            break;
        }
        const char* begin = buffer_.data() + next_;
        std::size_t available = buffer_.size() - next_;
        const char* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', available));
        std::size_t length = lineFeed ? static_cast<std::size_t>(lineFeed - begin) : available;
        if (const char* eof = static_cast<const char*>(std::memchr(begin, ctrlZ, length))) {
            // Ctrl-Z ends the file wherever it stands.
            cutALine_ |= appendUpToTheBound(out, begin, static_cast<std::size_t>(eof - begin));
            next_ = static_cast<std::size_t>(eof - buffer_.data());
            endedBeforeTheEnd_ = anyByteFollows();
            atEnd_ = true;
            good_ = false;
            buffer_.clear();
            next_ = 0;
            break;
        }
        cutALine_ |= appendUpToTheBound(out, begin, length);
        next_ += length;
        if (lineFeed) {
            ++next_;
            break;
        }
    }
}

void TextInputFile::close()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    good_ = false;
}

namespace {

constexpr int linkHops = 40;  // as the kernel allows before ELOOP

// The file a name stands for, links followed; the name of a missing file is
// where it will be created. Empty when the links cannot be followed.
std::string followLinks(std::string path)
{
    for (int hop = 0; hop <= linkHops; ++hop) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0)
            return errno == ENOENT ? path : std::string();
        if (!S_ISLNK(status.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return std::string();
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the folder that holds the link.
        const std::size_t slash = path.rfind('/');
        path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    return std::string();
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t modeForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The unnamed file as a name that linkat can take it by.
std::string descriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

std::string randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(6, '\0');
    for (char& c : suffix)
        c = letters[pick(generator)];
    return suffix;
}

void syncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        // The new name is in place already; a folder that cannot be synced
        // does not undo it.
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

TextOutputFile::~TextOutputFile() { discard(); }

bool TextOutputFile::open(const std::string& path)
{
    discard();
    failed_ = false;
    buffer_.clear();
    target_ = followLinks(path);
    if (target_.empty())
        return false;
    struct stat old;
    if (::lstat(target_.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode) || ::access(target_.c_str(), W_OK) != 0 ||
            (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return false;
        mode_ = old.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode_ = modeForNewFile();
    } else {
        return false;
    }
    folder_ = folderOf(target_);

    // An unnamed file leaves nothing behind when the program is killed; it
    // gets a name only just before the rename.
    descriptor_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor_ >= 0 && ::access(descriptorPath(descriptor_).c_str(), F_OK) != 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (descriptor_ < 0) {
        // A file system without unnamed files, or no /proc to name one by.
        temporary_ = target_ + ".XXXXXX";
        descriptor_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
        if (descriptor_ < 0) {
            temporary_.clear();
            return false;
        }
    }
    return true;
}

void TextOutputFile::write(const IString& text)
{
    if (!good())
        return;
    buffer_ += text.view();
    if (buffer_.size() >= chunkSize)
        flush();
}

void TextOutputFile::writeLine(const IString& text)
{
    write(text);
    if (good()) {
        buffer_ += "\r\n";
        if (buffer_.size() >= chunkSize)
            flush();
    }
}

void TextOutputFile::flush()
{
    std::size_t done = 0;
    while (done < buffer_.size() && !failed_) {
        const ssize_t wrote = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
        if (wrote > 0)
            done += static_cast<std::size_t>(wrote);
        else if (wrote == 0 || errno != EINTR)
            failed_ = true;
    }
    buffer_.clear();
}

bool TextOutputFile::close()
{
    if (descriptor_ < 0)
        return false;
    flush();
    // The data must be on the disk before the new name points at it.
    bool written = !failed_ && ::fchmod(descriptor_, mode_) == 0 && ::fsync(descriptor_) == 0;
    if (written && temporary_.empty()) {
        const std::string source = descriptorPath(descriptor_);
        written = false;
        for (int attempt = 0; attempt < 100 && !written; ++attempt) {
            std::string name = target_ + "." + randomSuffix();
            if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                temporary_ = std::move(name);
                written = true;
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    // Something other than a file may have taken the name since the open.
    struct stat now;
    if (written && ::lstat(target_.c_str(), &now) == 0 && !S_ISREG(now.st_mode))
        written = false;
    written = written && ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!written) {
        discard();
        return false;
    }
    temporary_.clear();
    ::close(descriptor_);
    descriptor_ = -1;
    syncFolder(folder_);
    return true;
}

void TextOutputFile::discard()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    buffer_.clear();
}
