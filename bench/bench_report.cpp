/*
 * Measures how fast a cost report is written. The benchmark fills the global CallList and sets
 * costLogName first, since write gets only the file name and the totals.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "report.h"
#include "state.h"

namespace {

// A list of the size an evaluation of a busy year gives, with the record forms
// of the event log and of the column layouts taking turns.
void fillCalls(int count)
{
    CallList.removeAll();
    for (int i = 0; i < count; ++i) {
        // Nodes run from 1000 to 1049. As 50 is even, a node keeps one record form: calls 1 and 51
        // both give 1001 in the column form.
        const IString node = IString("2:2426/") + IString::fromLong(1000 + i % 50);
        if (i % 2 == 0)
            CallList.addAsLast(CallRecord(node, "01 Sep", "Region 50km", "08:14", "08:17", "00:03:12",
                                          "4 (0.48 DM)", "12 KB  ", "512  B"));
        else
            CallList.addAsLast(CallRecord(node, "01.09.97", "Region 50km", "14:03.27", "14:10.05", "  398",
                                          "8 (0.96 DM)", "120.5 KB", " 1000  B"));
    }
}

void reportRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    fillCalls(rows);
    costLogName = "/home/fido/binkley/cost.log";
    char pattern[] = "/tmp/kalvento-bench-report-XXXXXX";
    // mkstemp fills in the X's in place, so pattern must be a writable array.
    const int descriptor = mkstemp(pattern);
    if (descriptor < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(descriptor);
    const std::string fileName = pattern;

    for (auto _ : state) {
        // Built anew in each pass, so its construction is timed too. The totals are fixed texts,
        // not sums over the list: 300000 units at 12 Pfennig make 36000.00 DM.
        CostReport report(DateFormat{DateOrder::dayMonthYear, '.'});
        if (!report.write(fileName, "11:06:40", "300000", "36000.00 DM"))
            state.SkipWithError("report not written");
    }
    // Makes the reported rate rows per second, not reports per second.
    state.SetItemsProcessed(state.iterations() * rows);
    std::remove(fileName.c_str());
    CallList.removeAll();
}

}  // namespace

BENCHMARK(reportRows)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
