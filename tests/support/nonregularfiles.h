#pragma once

// Files that are no regular file, for the tests of what the program reads
// and replaces, and a file-size limit that makes writes fail as on a full disk.

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

struct NonRegularFile {
    std::string what;
    std::filesystem::path path;
    // What stands at the path, links followed, so a test can check it stays.
    std::filesystem::file_type type;
};

// Makes in folder a FIFO, a socket, a folder, a device node and links to
// them; with reading also the devices /dev/zero and /dev/null themselves,
// which a write must never be pointed at by a test. The device node is the
// null device, made with mknod where that is allowed (as root) so that a
// write that went wrong would only replace it; elsewhere a link to /dev/null,
// which nobody but root could replace.
inline std::vector<NonRegularFile> makeNonRegularFiles(const std::filesystem::path& folder, bool forReading)
{
    namespace fs = std::filesystem;
    std::vector<NonRegularFile> files;
    const fs::path fifo = folder / "fifo";
    if (::mkfifo(fifo.c_str(), 0666) == 0)
        files.push_back({"a FIFO", fifo, fs::file_type::fifo});

    const fs::path socketPath = folder / "socket";
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (descriptor >= 0 && socketPath.string().size() < sizeof address.sun_path) {
        std::strcpy(address.sun_path, socketPath.c_str());
        if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            files.push_back({"a socket", socketPath, fs::file_type::socket});
    }
    if (descriptor >= 0)
        ::close(descriptor);

    fs::create_directory(folder / "folder");
    files.push_back({"a folder", folder / "folder", fs::file_type::directory});

    const fs::path device = folder / "device";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        files.push_back({"a device node", device, fs::file_type::character});
    else
        fs::create_symlink("/dev/null", device);

    for (const NonRegularFile& file : std::vector<NonRegularFile>(files)) {
        const fs::path link = folder / (file.path.filename().string() + "-link");
        fs::create_symlink(file.path.filename(), link);
        files.push_back({"a link to " + file.what, link, file.type});
    }
    if (!fs::is_character_file(fs::symlink_status(device)))
        files.push_back({"a link to /dev/null", device, fs::file_type::character});
    if (forReading) {
        files.push_back({"/dev/zero", "/dev/zero", fs::file_type::character});
        files.push_back({"/dev/null", "/dev/null", fs::file_type::character});
        fs::create_symlink("/dev/zero", folder / "zero-link");
        files.push_back({"a link to /dev/zero", folder / "zero-link", fs::file_type::character});
    }
    return files;
}

// While it lives, a file may grow to at most the given number of bytes: a
// write past it fails with EFBIG, as a write to a full disk fails with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t previousSignal_;
};
