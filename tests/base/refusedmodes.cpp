// Text output on a file system like FAT, which keeps no modes of its own:
// fchmod fails there, and there are no unnamed files. Neither can be set up
// here without mounting one, so this program is linked with both calls
// wrapped, and each case says which of them refuse. ftruncate is wrapped
// too, to send a signal at the moment a file written in place is cut.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "accesslists.h"
#include "childprocess.h"
#include "temporaryfolder.h"
#include "textfile.h"

namespace fs = std::filesystem;

namespace {

int fchmodRefusedWith = 0;  // the errno of a refused fchmod; 0: it works
bool unnamedFilesRefused = false;
int unnamedFilesAskedFor = 0;
int temporariesRefusedWith = 0;  // the errno of every refused temporary; 0: made
int signalAtCut = 0;             // raised right after a file is cut; 0: none

}  // namespace

extern "C" {

int __real_fchmod(int descriptor, mode_t mode);
int __real_open(const char* path, int flags, ...);
int __real_ftruncate(int descriptor, off_t length);

int __wrap_ftruncate(int descriptor, off_t length)
{
    const int result = __real_ftruncate(descriptor, length);
    if (signalAtCut != 0)
        ::raise(signalAtCut);
    return result;
}

int __wrap_fchmod(int descriptor, mode_t mode)
{
    if (fchmodRefusedWith != 0) {
        errno = fchmodRefusedWith;
        return -1;
    }
    return __real_fchmod(descriptor, mode);
}

int __wrap_open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if ((flags & O_TMPFILE) == O_TMPFILE)
        ++unnamedFilesAskedFor;
    // By its own name: the test folders' names start the same way.
    const bool temporary = (flags & O_TMPFILE) == O_TMPFILE ||
                           ((flags & O_CREAT) != 0 && fs::path(path).filename().string().rfind("kalvento-", 0) == 0);
    if (temporariesRefusedWith != 0 && temporary) {
        errno = temporariesRefusedWith;
        return -1;
    }
    if (unnamedFilesRefused && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return __real_open(path, flags, mode);
}
}

TEST(RefusedModes, AFileSystemThatRefusesModesIsStillWritten)
{
    struct Case {
        const char* what;
        int fchmodError;
        bool unnamedFiles;
        bool withOldFile;
        mode_t oldMode;
        mode_t mode;   // afterwards
        bool inPlace;  // the same file afterwards
    } cases[] = {
        {"ENOSYS, a file whose mode the temporary cannot take", ENOSYS, true, true, 0640, 0640, true},
        {"EPERM, a file whose mode the temporary cannot take", EPERM, true, true, 0640, 0640, true},
        {"EPERM, a file of the temporary's own mode", EPERM, true, true, 0600, 0600, false},
        {"EPERM, a new file", EPERM, true, false, 0, 0644, false},
        {"EPERM and no unnamed files, an old file", EPERM, false, true, 0640, 0640, true},
        {"EPERM and no unnamed files, a file of the temporary's mode", EPERM, false, true, 0600, 0600, false},
        {"EPERM and no unnamed files, a new file", EPERM, false, false, 0, 0644, false},
        {"no unnamed files, an old file", 0, false, true, 0640, 0640, false},
        {"no unnamed files, a new file", 0, false, false, 0, 0644, false},
    };
    const mode_t mask = ::umask(022);
    for (const Case& c : cases) {
        TemporaryFolder folder("kalvento-modes");
        // The longest name: a named temporary must not take it as its stem.
        const fs::path target = folder / (std::string(251, 'n') + ".CFG");
        ino_t before = 0;
        if (c.withOldFile) {
            std::ofstream(target, std::ios::binary) << "old\r\n";
            fs::permissions(target, fs::perms(c.oldMode));
            struct stat status;
            ASSERT_EQ(::stat(target.c_str(), &status), 0);
            before = status.st_ino;
        }
        fchmodRefusedWith = c.fchmodError;
        unnamedFilesRefused = !c.unnamedFiles;
        unnamedFilesAskedFor = 0;
        TextOutputFile out;
        const bool opened = out.open(target);
        out.writeLine("new");
        const bool closed = out.close();
        fchmodRefusedWith = 0;
        unnamedFilesRefused = false;

        EXPECT_EQ(unnamedFilesAskedFor, 1) << c.what << ": the wrapped open was not called";
        EXPECT_TRUE(opened) << c.what;
        EXPECT_TRUE(closed) << c.what;
        EXPECT_EQ(contentOf(target), "new\r\n") << c.what;
        EXPECT_EQ(folder.entries(), std::vector<std::string>{target.filename().string()}) << c.what;
        struct stat status;
        ASSERT_EQ(::stat(target.c_str(), &status), 0) << c.what;
        EXPECT_EQ(status.st_mode & 07777, c.mode) << c.what;
        if (c.withOldFile) {
            EXPECT_EQ(status.st_ino == before, c.inPlace) << c.what;
        }
    }
    ::umask(mask);
}

// A temporary refused for permission is written in place, as a plain
// rewrite would; refused for anything else, the file is left alone.
TEST(RefusedModes, OnlyATemporaryRefusedForPermissionIsWrittenInPlace)
{
    struct Case {
        int error;
        bool written;
    } cases[] = {
        {EACCES, true}, {EPERM, true}, {ENOSPC, false}, {EDQUOT, false},
        {EMFILE, false}, {ENFILE, false}, {EIO, false},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder("kalvento-refused");
        const fs::path target = folder / "KALVENTO.CFG";
        std::ofstream(target, std::ios::binary) << "old\r\n";
        struct stat before;
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
        temporariesRefusedWith = c.error;
        TextOutputFile out;
        const bool opened = out.open(target);
        out.writeLine("new");
        const bool closed = out.close();
        temporariesRefusedWith = 0;

        const std::string what = std::strerror(c.error);
        EXPECT_EQ(opened, c.written) << what;
        EXPECT_EQ(closed, c.written) << what;
        EXPECT_EQ(contentOf(target), c.written ? "new\r\n" : "old\r\n") << what;
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"KALVENTO.CFG"}) << what;
        struct stat after;
        ASSERT_EQ(::stat(target.c_str(), &after), 0) << what;
        EXPECT_EQ(after.st_ino, before.st_ino) << what;
    }
}

// A new file comes out as a plain create would make it: the umask, or the
// folder's default access list, decides its mode and list, with an unnamed
// temporary or a named one.
TEST(RefusedModes, ANewFileIsMadeAsAPlainCreateMakesIt)
{
    const std::string defaultList = listNamingTheUnprivilegedUser();
    struct Case {
        const char* what;
        mode_t umask;
        bool withDefaultList;
    } cases[] = {
        {"umask 022", 022, false},
        {"umask 027", 027, false},
        {"umask 077", 077, false},
        {"a default list, umask 022", 022, true},
    };
    for (const Case& c : cases) {
        for (const bool unnamedFiles : {true, false}) {
            const std::string what = std::string(c.what) + (unnamedFiles ? "" : ", a named temporary");
            TemporaryFolder folder("kalvento-newfile");
            if (c.withDefaultList && !setAccessList(folder.path(), defaultListAttribute, defaultList)) {
                GTEST_SKIP() << "the file system here keeps no access lists";
            }
            const mode_t mask = ::umask(c.umask);
            const fs::path plain = folder / "plain.cfg";
            const int descriptor = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            ASSERT_GE(descriptor, 0) << what;
            ::close(descriptor);
            const fs::path target = folder / "KALVENTO.CFG";
            unnamedFilesRefused = !unnamedFiles;
            TextOutputFile out;
            const bool opened = out.open(target);
            out.writeLine("new");
            const bool closed = out.close();
            unnamedFilesRefused = false;
            ::umask(mask);

            EXPECT_TRUE(opened && closed) << what;
            EXPECT_EQ(contentOf(target), "new\r\n") << what;
            struct stat expected, made;
            ASSERT_EQ(::stat(plain.c_str(), &expected), 0) << what;
            ASSERT_EQ(::stat(target.c_str(), &made), 0) << what;
            EXPECT_EQ(made.st_mode & 07777, expected.st_mode & 07777) << what;
            EXPECT_EQ(accessListOf(target, accessListAttribute), accessListOf(plain, accessListAttribute)) << what;
            if (c.withDefaultList) {
                EXPECT_FALSE(accessListOf(target, accessListAttribute).empty()) << what;
            }
        }
    }
}

// An ending signal that comes while a file written in place is cut and not
// yet written again (a second one, say, after the first reset its handler)
// takes effect only once the file is whole.
TEST(RefusedModes, ASignalWhileAFileIsWrittenInPlaceWaitsUntilItIsWhole)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        TemporaryFolder folder("kalvento-signal");
        const fs::path target = folder / "KALVENTO.CFG";
        std::ofstream(target, std::ios::binary) << "old\r\n";
        // A second name keeps it from being replaced by a rename.
        fs::create_hard_link(target, folder / "other.cfg");
        std::string content;
        for (int i = 0; i < 2000; ++i)
            content += "2:2476/" + std::to_string(i) + " - Ort/City Bereich\r\n";
        const ChildOutcome child = runInChild([&] {
            std::signal(signal, SIG_DFL);
            TextOutputFile out;
            if (!out.open(target))
                return 1;
            for (int i = 0; i < 2000; ++i)
                out.writeLine(IString("2:2476/" + std::to_string(i) + " - Ort/City Bereich"));
            signalAtCut = signal;
            return out.close() ? 0 : 2;
        });
        EXPECT_TRUE(!child.exited && child.signal == signal) << strsignal(signal) << ": " << child.describe();
        EXPECT_TRUE(contentOf(target) == content)
            << strsignal(signal) << ": the file holds " << contentOf(target).size() << " bytes";
    }
}
