/*
 * Keeps one process-wide plan, which the constructor arms and the destructor disarms, and checks
 * each wrapped read() against it by device and inode, so the path or descriptor used to reach the
 * file makes no difference.
 */
#include "failingreads.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

extern "C" ssize_t __real_read(int descriptor, void* buffer, size_t count);
extern "C" ssize_t __wrap_read(int descriptor, void* buffer, size_t count);

namespace {

struct Plan {
    bool armed = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t failFrom = 0;
    int error = EIO;
};

Plan plan;

}  // namespace

// The file must exist already, since its identity is taken here; a second object replaces the plan
// of the first, and the end of either disarms it.
FailingReads::FailingReads(const std::string& path, off_t failFrom, int error)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        throw std::runtime_error("no file " + path + " to fail reads on");
    plan = Plan{true, status.st_dev, status.st_ino, failFrom, error};
}

FailingReads::~FailingReads() { plan.armed = false; }

extern "C" ssize_t __wrap_read(int descriptor, void* buffer, size_t count)
{
    struct stat status;
    if (!plan.armed || ::fstat(descriptor, &status) != 0 || status.st_dev != plan.device ||
        status.st_ino != plan.inode)
        return __real_read(descriptor, buffer, count);
    const off_t offset = ::lseek(descriptor, 0, SEEK_CUR);
    if (offset >= plan.failFrom) {
        errno = plan.error;
        return -1;
    }
    // With failFrom 100 and offset 90, a read of 4096 gives at most 10 bytes; the next, at 100,
    // fails.
    const auto before = static_cast<size_t>(plan.failFrom - offset);
    return __real_read(descriptor, buffer, count < before ? count : before);
}
