// Evaluation of generated cost logs of 10^4 to 10^6 calls in each layout,
// with a node table of 50 lines that names every node and a period that
// takes in every call; and of 10^6 calls to the nodes of a table of 5000
// lines, which should take at most 1.5 times as long as with 50. Reports
// calls per second and the heap bytes that each call record holds. Every
// run starts with a table just filled, so with no zone remembered.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "evaluation.h"
#include "state.h"
#include "testperiod.h"

namespace {

// Call i goes to one of the nodes of the table, in turn; the addresses of
// 50 and of 5000 nodes have the same length.
std::string nodeAddress(int i, int nodes) { return "2:2426/" + std::to_string(1000 + i % nodes); }

void fillNodeTable(int nodes)
{
    NodeZoneList.removeAll();
    for (int i = 0; i < nodes; ++i)
        NodeZoneList.addAsLast(IString(nodeAddress(i, nodes) + " - " + zoneNames[i % 10]));
}

const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string eventLogCall(int i, int nodes)
{
    char text[256];
    const int day = 1 + i % 28;
    const char* month = months[i / 28 % 12];
    const int hour = i % 24;
    const int minute = i % 60;
    std::snprintf(text, sizeof text,
                  "%02d %s %02d:%02d BINK Stat Sent total: (%dK)\r\n"
                  "%02d %s %02d:%02d BINK Stat Rcvd total: (%d)\r\n"
                  "%02d %s %02d:%02d BINK %d sec to System: %s\r\n",
                  day, month, hour, minute, 1 + i % 900, day, month, hour, minute, i % 1000, day, month, hour, minute,
                  30 + i % 900, nodeAddress(i, nodes).c_str());
    return text;
}

std::string columnsCall(int i, int nodes)
{
    char text[128];
    std::snprintf(text, sizeof text, "97%02d%02d %02d%02d %02d %-15s%7s%5d%5d%5s%9d%9d\r\n", 1 + i / 28 % 12,
                  1 + i % 28, i % 24, i % 60, i % 60, nodeAddress(i, nodes).c_str(), "", 30 + i % 900, 12 + i % 300, "",
                  i % 100000, (i * 7) % 1000000);
    return text;
}

// One log per layout, size and table, written once and read from the page
// cache.
std::map<std::tuple<int, int, int>, std::string> files;

// Heap in use, the blocks that malloc maps on their own included.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

const std::string& logFile(int layout, int calls, int nodes)
{
    auto found = files.find({layout, calls, nodes});
    if (found != files.end())
        return found->second;
    char pattern[] = "/tmp/kalvento-bench-log-XXXXXX";
    const int descriptor = mkstemp(pattern);
    close(descriptor);
    std::FILE* file = std::fopen(pattern, "wb");
    for (int i = 0; i < calls; ++i) {
        const std::string call = layout == eventLog ? eventLogCall(i, nodes) : columnsCall(i, nodes);
        std::fwrite(call.data(), 1, call.size(), file);
    }
    std::fclose(file);
    return files[{layout, calls, nodes}] = pattern;
}

void evaluateLog(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const int calls = static_cast<int>(state.range(1));
    const int nodes = static_cast<int>(state.range(2));
    logLayout = layout;
    costLogName = IString(logFile(layout, calls, nodes));
    setPeriod(1, 1, 1997, 31, 12, 1997);

    std::size_t heapBefore = 0;
    std::size_t heapAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CallList.removeAll();
        fillNodeTable(nodes);
        heapBefore = heapInUse();
        state.ResumeTiming();
        Evaluation evaluation;
        evaluation.evaluate(nullptr);
        benchmark::DoNotOptimize(evaluation.unitCount);
        state.PauseTiming();
        heapAfter = heapInUse();
        if (evaluation.callCount != calls)
            state.SkipWithError("not every call was counted");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * calls);
    state.counters["bytes_per_record"] =
        static_cast<double>(heapAfter - heapBefore) / static_cast<double>(CallList.numberOfElements());
    state.counters["sizeof_record"] = sizeof(CallRecord);
    CallList.removeAll();
}

}  // namespace

BENCHMARK(evaluateLog)
    ->ArgNames({"layout", "calls", "table"})
    ->ArgsProduct({{0, 1, 2}, {10000, 100000, 1000000}, {50}})
    ->ArgsProduct({{0, 1}, {1000000}, {5000}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The generated logs are only wanted while the benchmarks run.
    for (const auto& [key, name] : files)
        std::remove(name.c_str());
    return 0;
}
