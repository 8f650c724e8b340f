#include "textfile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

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

// Gives make a fresh name in folder until it takes one (true) or fails for
// another reason than the name being taken. The name is short whatever the
// target's is: the target's own name plus a suffix could pass the limit
// of the file system.
template <typename Make>
std::string takeFreshName(const std::string& folder, Make make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder + "/kalvento-" + randomSuffix();
        if (make(name))
            return name;
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

// True when something is mounted over the file's name in its folder (a
// bind mount, as a container is given a file): no rename can replace it.
bool mountedOver(const std::string& file, const std::string& folder)
{
    struct statx inFolder, ofFolder;
    if (::statx(AT_FDCWD, file.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &inFolder) != 0 ||
        ::statx(AT_FDCWD, folder.c_str(), 0, STATX_MNT_ID, &ofFolder) != 0)
        return false;
    if ((inFolder.stx_mask & ofFolder.stx_mask & STATX_MNT_ID) != 0)
        return inFolder.stx_mnt_id != ofFolder.stx_mnt_id;
    // A kernel that names no mounts still tells another file system apart.
    return inFolder.stx_dev_major != ofFolder.stx_dev_major || inFolder.stx_dev_minor != ofFolder.stx_dev_minor;
}

constexpr char accessList[] = "system.posix_acl_access";

// True when the file carries a POSIX access list, which a temporary cannot
// take over: it would get the mode alone. Other attributes (a security
// label on every file) do not count.
bool carriesAccessList(const std::string& file) { return ::getxattr(file.c_str(), accessList, nullptr, 0) >= 0; }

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
    target_ = followLinks(path);
    if (target_.empty())
        return false;
    struct stat old;
    const bool exists = ::lstat(target_.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode) || ::access(target_.c_str(), W_OK) != 0 ||
            (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    folder_ = folderOf(target_);
    // A file of several names stays one file; a rename would part them.
    const bool renameKeepsIt =
        !exists || (old.st_nlink <= 1 && !mountedOver(target_, folder_) && !carriesAccessList(target_));
    if (renameKeepsIt) {
        const int refused = openTemporary(exists);
        // Only a folder the user may not write is written in place; a full
        // disk or quota, or no descriptor left, would cut the file and then
        // fail to write it.
        if (refused != 0 && refused != EACCES && refused != EPERM)
            return false;
        if (refused == 0 && takeAttributes(exists ? &old : nullptr))
            return true;
        discard();
    }
    return openInPlace(exists ? &old : nullptr);
}

// 0, or the errno that refused the temporary. A new file's temporary is
// made as a plain create makes a file, so that the umask or the folder's
// default access list give it its mode; one that replaces a file is the
// user's alone until it takes the old file's mode.
int TextOutputFile::openTemporary(bool replaces)
{
    const mode_t mode = replaces ? 0600 : 0666;
    // An unnamed file leaves nothing behind when the program is killed; it
    // gets a name only just before the rename.
    descriptor_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor_ >= 0 && ::access(descriptorPath(descriptor_).c_str(), F_OK) != 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (descriptor_ < 0) {
        // A file system without unnamed files, or no /proc to name one by.
        temporary_ = takeFreshName(folder_, [this, mode](const std::string& name) {
            descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            return descriptor_ >= 0;
        });
    }
    return descriptor_ >= 0 ? 0 : errno;
}

// The temporary must become what the old file is; a new file's is what it
// was made as. Where it cannot (another user's file, a group the user is
// not in, a file system that refuses modes) that is no failure: the caller
// writes in place, which keeps them all.
bool TextOutputFile::takeAttributes(const struct stat* old)
{
    if (!old)
        return true;
    // The old file has no access list (one that has is written in place);
    // the folder's default list gave the temporary one, which would give a
    // user it names what the old file did not.
    static_cast<void>(::fremovexattr(descriptor_, accessList));
    // The owner first: a change of owner clears the set-id bits of the mode.
    const mode_t mode = old->st_mode & 07777;
    static_cast<void>(::fchown(descriptor_, old->st_uid, old->st_gid));
    static_cast<void>(::fchmod(descriptor_, mode));
    struct stat now;
    return ::fstat(descriptor_, &now) == 0 && (now.st_mode & 07777) == mode && now.st_uid == old->st_uid &&
           now.st_gid == old->st_gid && ::fgetxattr(descriptor_, accessList, nullptr, 0) < 0;
}

bool TextOutputFile::openInPlace(const struct stat* old)
{
    // Not cut yet: close() cuts it, once every line is there to write, so
    // that a file not closed stays as it was. O_NONBLOCK keeps a FIFO that
    // took the name since from blocking the open.
    const int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (old ? 0 : O_CREAT | O_EXCL);
    descriptor_ = ::open(target_.c_str(), flags, 0666);
    if (descriptor_ < 0)
        return false;
    createdInPlace_ = !old;
    struct stat now;
    if (::fstat(descriptor_, &now) != 0 || !S_ISREG(now.st_mode) ||
        (old && (now.st_dev != old->st_dev || now.st_ino != old->st_ino))) {
        discard();
        return false;
    }
    inPlace_ = true;
    return true;
}

void TextOutputFile::write(const IString& text)
{
    if (good())
        append(text.view());
}

void TextOutputFile::writeLine(const IString& text)
{
    write(text);
    if (good())
        append("\r\n");
}

void TextOutputFile::append(std::string_view text)
{
    buffer_ += text;
    if (buffer_.size() >= chunkSize && !inPlace_)
        flush();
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
    if (inPlace_)
        return closeInPlace();
    flush();
    // The data must be on the disk before the new name points at it.
    bool written = !failed_ && ::fsync(descriptor_) == 0;
    if (written && temporary_.empty()) {
        const std::string source = descriptorPath(descriptor_);
        temporary_ = takeFreshName(folder_, [&source](const std::string& name) {
            return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
        written = !temporary_.empty();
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

bool TextOutputFile::closeInPlace()
{
    // An ending signal between the cut and the last byte (a second one, once
    // the first has reset its handler) would leave the file empty; held back
    // until the file is whole, it ends the program then.
    sigset_t ending, previous;
    ::sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaddset(&ending, signal);
    const bool held = ::pthread_sigmask(SIG_BLOCK, &ending, &previous) == 0;
    const bool cut = ::ftruncate(descriptor_, 0) == 0;
    if (cut)
        flush();
    const bool written = cut && !failed_ && ::fsync(descriptor_) == 0;
    // A file this write created goes again, as a failed temporary would; an
    // old file stays, cut.
    if (written)
        createdInPlace_ = false;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    discard();
    if (held)
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written && closed;
}

void TextOutputFile::discard()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    if (createdInPlace_)
        ::unlink(target_.c_str());
    createdInPlace_ = false;
    inPlace_ = false;
    buffer_.clear();
}
