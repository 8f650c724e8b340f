// Reads its input as the configuration file, writes it back and reads that
// again: the settings and the table must come back, and a second write must
// give the same bytes. An input that was not read whole must stay as it is.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "configfile.h"
#include "fuzzcheck.h"
#include "sharedstate.h"
#include "state.h"

namespace {

struct Settings {
    std::string name;
    int layout = 0;
    std::vector<std::string> table;
};

Settings load()
{
    resetSharedState();
    readConfiguration();
    return Settings{costLogName.str(), logLayout, nodeTableLines()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterWorkFolder("kalvento-fuzz-config");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(configFileName, "wb");
    check(file != nullptr, "the input can be written");
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const Settings first = load();
    if (lastConfigurationRead() != ConfigurationRead::whole) {
        // What was not read whole stays as it is.
        check(!writeConfiguration(), "a file not read whole is not written");
        check(readFile(configFileName) == std::string(reinterpret_cast<const char*>(data), size),
              "a file not read whole keeps its bytes");
        resetSharedState();
        return 0;
    }
    check(writeConfiguration(), "the file is written");
    const std::string written = readFile(configFileName);

    const Settings second = load();
    check(second.name == first.name, "the cost-log name comes back");
    check(second.layout == first.layout, "the layout comes back");
    check(second.table == first.table, "the node lines come back in order");

    // What the program wrote reads back exactly, and is written the same.
    check(writeConfiguration(), "the file is written again");
    check(readFile(configFileName) == written, "a second write gives the same bytes");
    const Settings third = load();
    check(third.name == second.name && third.layout == second.layout && third.table == second.table,
          "a written file reads back to the same settings and table");
    resetSharedState();
    return 0;
}
