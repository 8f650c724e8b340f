#pragma once

// Runs a piece of a test in a child process: for what would end or harm the
// test program itself (a signal at its default, a lowered limit), and for
// what only binds a user who is not root. The tests run as root in CI, where
// file permissions do not bind, so such a case drops to an unprivileged user
// in the child instead of being skipped.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The user "nobody": owns nothing, so the permission bits decide for it.
inline constexpr uid_t unprivilegedUser = 65534;
inline constexpr gid_t unprivilegedGroup = 65534;

struct ChildOutcome {
    bool exited = false;  // by exit or return, not by a signal
    int status = -1;      // the exit status when exited
    int signal = 0;       // the signal that ended it otherwise

    bool succeeded() const { return exited && status == 0; }
    std::string describe() const
    {
        return exited ? "exit status " + std::to_string(status) : "killed by signal " + std::to_string(signal);
    }
};

struct ChildOptions {
    // Drop to this user and its group before the body runs.
    std::optional<uid_t> user;
};

// Forks, runs body in the child and ends the child with what body returns
// (0 for success); an exception ends it with status 125. Output the body
// writes to stderr shows in the test's log. The parent waits for the child.
inline ChildOutcome runInChild(const std::function<int()>& body, const ChildOptions& options = {})
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        int result = 125;
        try {
            if (options.user) {
                if (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedGroup) != 0 || ::setuid(*options.user) != 0) {
                    std::perror("dropping to the unprivileged user");
                    ::_exit(124);
                }
            }
            result = body();
        } catch (const std::exception& exception) {
            std::fprintf(stderr, "child: %s\n", exception.what());
        } catch (...) {
        }
        std::fflush(nullptr);
        ::_exit(result);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    ChildOutcome outcome;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

inline ChildOutcome runAsUnprivilegedUser(const std::function<int()>& body)
{
    return runInChild(body, ChildOptions{unprivilegedUser});
}

// Gives a folder, and the files and folders in it, to the unprivileged user,
// so that only the mode bits the test sets decide what it may do there; the
// folders above it must let that user pass (a temporary folder's do once it
// is opened with openForOthers).
inline void giveToUnprivilegedUser(const std::filesystem::path& path)
{
    std::error_code ignored;
    if (::lchown(path.c_str(), unprivilegedUser, unprivilegedGroup) != 0)
        return;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored))) {
        for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
            giveToUnprivilegedUser(entry.path());
    }
}

// Lets other users pass through a folder (and list it).
inline void openForOthers(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::others_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add, ignored);
}
