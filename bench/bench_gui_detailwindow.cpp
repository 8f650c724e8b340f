// Opening the detail window on a long list: the time from the call until the
// window stands on screen with its first rows painted, and the heap that the
// window holds beyond the records of CallList.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>

#include "busyyear.h"
#include "detailwindow.h"
#include "firstpaint.h"
#include "kalvento.h"
#include "state.h"

namespace {

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void openDetailWindow(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CallList.removeAll();
    const std::size_t heapEmpty = heapInUse();
    fillBusyYear(count, 500, "---");
    const std::size_t heapRecords = heapInUse();
    const double recordBytes = static_cast<double>(heapRecords - heapEmpty);

    IFrameWindow owner(ID_DETAIL);
    double windowBytes = 0.0;
    for (auto _ : state) {
        FirstPaint watch;
        std::size_t heapShown = 0;
        watch.atPaint = [&heapShown](QWidget*) { heapShown = heapInUse(); };
        const std::size_t heapBefore = heapInUse();
        if (!watchFirstPaint(watch, [&owner] { DetailWindow window(&owner); }, 10000)) {
            state.SkipWithError("the detail window never painted its rows");
            break;
        }
        state.SetIterationTime(watch.seconds);
        windowBytes = static_cast<double>(heapShown - heapBefore);
    }
    state.counters["records"] = count;
    state.counters["recordBytes"] = recordBytes;
    state.counters["windowBytes"] = windowBytes;
    // Target: at most 2.
    state.counters["windowPerRecordBytes"] = recordBytes > 0 ? windowBytes / recordBytes : 0.0;
    CallList.removeAll();
}

BENCHMARK(openDetailWindow)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runWindowBenchmarks(argc, argv); }
