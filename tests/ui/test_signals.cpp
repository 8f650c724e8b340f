// SIGTERM, SIGHUP and SIGINT end the program as closing its main window
// does: whatever modal window runs ends, the main window goes and writes
// KALVENTO.CFG, and the exit status is 0. The program runs in a child
// (signalchild), in each situation, and gets each signal there.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "temporaryfolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool ready = false;     // the child said its situation stood
    bool outlived = true;   // it went on after each signal that it is to outlive
    bool ended = false;     // it ended by itself after the last signal
    bool exited = false;
    int status = -1;
    int signal = 0;

    bool endedWithZero() const { return ready && outlived && ended && exited && status == 0; }
    std::string describe() const
    {
        if (!ready)
            return "the child never got into its situation";
        if (!outlived)
            return "the child ended on a signal that it was to outlive";
        if (!ended)
            return "the child did not end after the signal";
        return exited ? "exit status " + std::to_string(status) : "killed by signal " + std::to_string(signal);
    }
};

struct Launch {
    std::string situation;
    fs::path folder;
    std::vector<std::string> arguments;  // the program's
    // A program that starts signalchild, as nohup does; none for none.
    std::vector<std::string> launcher;
    // Sent first, one by one; the child must still run a second after each.
    std::vector<int> outlived;
    // Where the child's standard error goes; the test's own when empty.
    fs::path errors;
};

// Starts signalchild, waits for its "ready", sends it the signals to outlive
// and then sig, and waits for its end; a child that hangs is killed.
Outcome signalInSituation(const Launch& launch, int sig)
{
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    if (!launch.errors.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, launch.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    // The child starts with the three signals at their defaults, whatever
    // the test inherited (a shell in the background ignores SIGINT).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int each : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&defaults, each);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> words = launch.launcher;
    words.insert(words.end(), {SIGNALCHILD, launch.situation, launch.folder.string()});
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
        return {};
    }

    Outcome outcome;
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (said.find("ready\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{output[0], POLLIN, 0};
        if (::poll(&readable, 1, 100) <= 0)
            continue;
        char bytes[64];
        const ssize_t got = ::read(output[0], bytes, sizeof bytes);
        if (got <= 0)
            break;
        said.append(bytes, static_cast<std::size_t>(got));
    }
    ::close(output[0]);
    outcome.ready = said.find("ready\n") != std::string::npos;

    int status = 0;
    // Whether the child has ended within seconds.
    const auto endsWithin = [&](std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        do {
            if (::waitpid(child, &status, WNOHANG) == child)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < until);
        return false;
    };
    if (outcome.ready) {
        for (const int first : launch.outlived) {
            ::kill(child, first);
            if (endsWithin(std::chrono::seconds(1))) {
                outcome.outlived = false;
                break;
            }
        }
    }
    if (outcome.ready && outcome.outlived) {
        ::kill(child, sig);
        outcome.ended = endsWithin(std::chrono::seconds(20));
    }
    if (!outcome.ready || (outcome.outlived && !outcome.ended)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return outcome;
    }
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Today as the event-log layout writes a day ("31 Dec").
std::string todayInLog()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char day[8];
    std::snprintf(day, sizeof day, "%02d %s", local.tm_mday, months[local.tm_mon]);
    return day;
}

struct Situation {
    const char* name;
    // The calls of today's log: to the node of the table, or to two nodes
    // that it does not know.
    bool unknownNodes;
    // The lines that KALVENTO.CFG holds after the table's own.
    const char* added;
};

const char* const knownNode = "2:2476/12 - Ort/City Bereich\r\n";

const Situation situations[] = {
    {"main", false, ""},
    {"setup", false, ""},
    // The node added at the first question stays; the second was not answered.
    {"question", true, "2:9999/1 - Ort/City Bereich\r\n"},
    {"box", false, ""},
    {"saveas", false, ""},
};

struct Signal {
    int number;
    const char* name;
};

const Signal endingSignals[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};

TEST(EndingSignals, EndTheRunInEverySituationWritingTheConfigurationWithStatusZero)
{
    for (const Situation& situation : situations) {
        for (const Signal& sig : endingSignals) {
            SCOPED_TRACE(std::string(sig.name) + " while " + situation.name);
            TemporaryFolder folder("kalvento-signal");
            const fs::path log = folder / "cost.log";
            const std::string today = todayInLog();
            if (situation.unknownNodes)
                writeFile(log, today + " 09:02 BINK 120 sec to System: 2:9999/1\n" + today +
                                   " 10:00 BINK 60 sec to System: 2:9999/2\n");
            else
                writeFile(log, today + " 09:02 BINK 120 sec to System: 2:2476/12\n");
            writeFile(folder / "KALVENTO.CFG", std::string("old.log\r\n0\r\n") + knownNode);

            const Outcome outcome =
                signalInSituation({situation.name, folder.path(), {"-c" + log.string()}, {}, {}, {}}, sig.number);
            EXPECT_TRUE(outcome.endedWithZero()) << outcome.describe();
            if (!outcome.ready)
                continue;
            EXPECT_EQ(contentOf(folder / "KALVENTO.CFG"), log.string() + "\r\n0\r\n" + knownNode + situation.added)
                << "the name given with -c, the layout and the node table";
        }
    }
}

// A message box that would come after the signal (here: KALVENTO.CFG cannot
// be written) waits for nobody; its text goes to standard error.
TEST(EndingSignals, AConfigurationThatCannotBeWrittenIsReportedOnStandardErrorAndTheRunEnds)
{
    for (const Signal& sig : endingSignals) {
        SCOPED_TRACE(sig.name);
        TemporaryFolder folder("kalvento-signal");
        fs::create_directory(folder / "KALVENTO.CFG");
        const fs::path errors = folder / "errors.txt";
        const Outcome outcome = signalInSituation({"main", folder.path(), {"-cgiven.log"}, {}, {}, errors}, sig.number);
        EXPECT_TRUE(outcome.endedWithZero()) << outcome.describe() << "\n" << contentOf(errors);
        EXPECT_NE(contentOf(errors).find("KALVENTO.CFG"), std::string::npos) << contentOf(errors);
    }
}

// Started with a signal ignored (nohup, a shell's background job), the
// program leaves it ignored; another of the three still ends it.
TEST(EndingSignals, ASignalIgnoredAtTheStartStaysIgnored)
{
    const struct {
        const char* trapped;
        int ignored;
        int ending;
    } cases[] = {{"HUP", SIGHUP, SIGTERM}, {"INT", SIGINT, SIGTERM}, {"TERM", SIGTERM, SIGHUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trapped);
        TemporaryFolder folder("kalvento-signal");
        writeFile(folder / "KALVENTO.CFG", std::string("old.log\r\n0\r\n") + knownNode);
        const std::vector<std::string> ignoring{"/bin/sh", "-c", std::string("trap '' ") + c.trapped + "; exec \"$@\"",
                                                "sh"};
        const Outcome outcome =
            signalInSituation({"main", folder.path(), {"-cgiven.log"}, ignoring, {c.ignored}, {}}, c.ending);
        EXPECT_TRUE(outcome.endedWithZero()) << outcome.describe();
        EXPECT_EQ(contentOf(folder / "KALVENTO.CFG"), std::string("given.log\r\n0\r\n") + knownNode);
    }
}

}  // namespace
