// Reads its input as the configuration file, writes it back and reads that
// again: the settings and the table must come back, and a second write must
// give the same bytes.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "configfile.h"
#include "state.h"

namespace {

struct Settings {
    std::string name;
    int layout = 0;
    std::vector<std::string> table;
};

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::string readFile(const char* name)
{
    std::string content;
    std::FILE* file = std::fopen(name, "rb");
    check(file != nullptr, "the written file can be read");
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        content.append(buffer, got);
    std::fclose(file);
    return content;
}

Settings load()
{
    costLogName = "";
    logLayout = 0;
    NodeZoneList.removeAll();
    readConfiguration();
    Settings settings{costLogName.str(), logLayout, {}};
    for (const IString& line : NodeZoneList)
        settings.table.push_back(line.str());
    return settings;
}

}  // namespace

// The files are rewritten for every input: a directory in memory keeps the
// disk out of the way where there is one.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static std::string dir = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                             "/kalvento-fuzz-config-XXXXXX";
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0)
        std::abort();
    std::atexit([] {
        for (const char* name : {"KALVENTO.CFG"})
            unlink(name);
        rmdir(dir.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(configFileName, "wb");
    check(file != nullptr, "the input can be written");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    costLogOverridden = 0;

    const Settings first = load();
    check(writeConfiguration(), "the file is written");
    const std::string written = readFile(configFileName);

    const Settings second = load();
    check(second.name == first.name, "the cost-log name comes back");
    check(second.layout == first.layout, "the layout comes back");
    check(second.table.size() >= first.table.size(), "no node line is lost");
    for (std::size_t i = 0; i < first.table.size(); ++i)
        check(second.table[i] == first.table[i], "the node lines come back in order");

    // What the program wrote reads back exactly, and is written the same.
    check(writeConfiguration(), "the file is written again");
    check(readFile(configFileName) == written, "a second write gives the same bytes");
    const Settings third = load();
    check(third.name == second.name && third.layout == second.layout && third.table == second.table,
          "a written file reads back to the same settings and table");
    NodeZoneList.removeAll();
    return 0;
}
