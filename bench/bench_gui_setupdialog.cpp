// Opening the setup dialog on a large node table: the time from the call
// until the dialog stands on screen with the first lines of its node list
// painted. The table comes in no order, so every line is sorted in.

#include <benchmark/benchmark.h>

#include <QListWidget>

#include <cstdint>
#include <string>

#include "firstpaint.h"
#include "kalvento.h"
#include "setupdialog.h"
#include "state.h"

namespace {

// Node lines as a hand-kept table has them, in a scrambled order: zones,
// nets and nodes of different lengths, a point now and then, and every
// tenth line equal to an earlier one.
void fillNodeTable(int count)
{
    NodeZoneList.removeAll();
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffffff;
    };
    std::string previous;
    for (int i = 0; i < count; ++i) {
        std::string line;
        if (i % 10 == 9 && !previous.empty()) {
            line = previous;
        } else {
            line = std::to_string(1 + next() % 6);
            line += ':';
            line += std::to_string(next() % 30000);
            line += '/';
            line += std::to_string(next() % 5000);
            if (next() % 4 == 0) {
                line += '.';
                line += std::to_string(next() % 100);
            }
            line += " - ";
            line += zoneNames[next() % 10];
        }
        NodeZoneList.addAsLast(IString(line));
        previous = line;
    }
}

void openSetupDialog(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    fillNodeTable(count);

    IFrameWindow owner(ID_DETAIL);
    int shown = 0;
    for (auto _ : state) {
        FirstPaint watch;
        watch.atPaint = [&shown](QWidget* window) {
            auto* list = window != nullptr ? window->findChild<QListWidget*>() : nullptr;
            shown = list != nullptr ? list->count() : 0;
        };
        if (!watchFirstPaint(watch, [&owner] { SetupDialog dialog(&owner); }, 120000)) {
            state.SkipWithError("the setup dialog never painted its node list");
            break;
        }
        state.SetIterationTime(watch.seconds);
    }
    state.counters["lines"] = count;
    state.counters["shown"] = shown;
    NodeZoneList.removeAll();
}

// Target: under 0.5 s for 50,000 lines.
BENCHMARK(openSetupDialog)->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runWindowBenchmarks(argc, argv); }
