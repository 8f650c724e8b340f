#pragma once

// Makes read() fail as on a bad disk, and open() for want of descriptors,
// for the tests of what a reader does with a file it could not read whole.
// For FailingReads a test program links with kalvento_failing_read (see this
// folder's CMakeLists.txt), which routes the read() calls of the program's
// own code through a wrapper.

#include <sys/resource.h>
#include <sys/types.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

// While it lives, read() on any descriptor of the file fails with error once
// the descriptor's offset has reached failFrom; a read that would cross it
// gives the bytes before it. Other files read as usual.
class FailingReads {
public:
    FailingReads(const std::string& path, off_t failFrom, int error = EIO);
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;
};

// While it lives, the limit of open descriptors stands at those open now,
// so that the next open fails with EMFILE. Meant for a child process
// (runInChild), so that nothing else of the test meets the limit.
class NoDescriptorsLeft {
public:
    NoDescriptorsLeft()
    {
        const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (probe < 0)
            return;
        ::close(probe);
        if (::getrlimit(RLIMIT_NOFILE, &old_) != 0)
            return;
        const rlimit lowered{static_cast<rlim_t>(probe), old_.rlim_max};
        active_ = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~NoDescriptorsLeft()
    {
        if (active_)
            ::setrlimit(RLIMIT_NOFILE, &old_);
    }
    NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
    NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;

    bool active() const { return active_; }

private:
    rlimit old_{};
    bool active_ = false;
};
