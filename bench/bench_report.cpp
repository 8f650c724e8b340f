/*
 * Times writing a cost report of 100,000 calls in rows per second; the call list is filled once,
 * and every pass writes to the same temporary file.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "report.h"
#include "busyyear.h"
#include "state.h"

namespace {

void reportRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    // Even-numbered calls get "Region 50km" inside fillBusyYear, so passing it here puts every row
    // in one zone.
    fillBusyYear(rows, 50, "Region 50km");
    costLogName = "/home/fido/binkley/cost.log";
    char pattern[] = "/tmp/kalvento-bench-report-XXXXXX";
    const int descriptor = mkstemp(pattern);
    if (descriptor < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    // Only the unique name is needed; write takes a name, not a descriptor.
    close(descriptor);
    const std::string fileName = pattern;

    for (auto _ : state) {
        CostReport report(DateFormat{DateOrder::dayMonthYear, '.'});
        if (!report.write(fileName, "11:06:40", "300000", "36000.00 DM"))
            state.SkipWithError("report not written");
    }
    state.SetItemsProcessed(state.iterations() * rows);
    std::remove(fileName.c_str());
    CallList.removeAll();
}

}  // namespace

BENCHMARK(reportRows)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
