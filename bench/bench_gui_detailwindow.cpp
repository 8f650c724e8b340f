// Opening the detail window on a long list: the time from the call until the
// window stands on screen with its first rows painted, and the heap that the
// window holds beyond the records of CallList.

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <malloc.h>

#include <cstddef>

#include "busyyear.h"
#include "detailwindow.h"
#include "kalvento.h"
#include "state.h"

namespace {

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Notes the moment after the first paint of the rows, then closes the window.
class FirstPaint : public QObject {
public:
    QElapsedTimer clock;
    double seconds = 0.0;
    std::size_t heapShown = 0;
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            // Runs once the paint event has been handled.
            QTimer::singleShot(0, this, [this] {
                seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                heapShown = heapInUse();
                if (QWidget* window = QApplication::activeModalWidget())
                    window->close();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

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
        // The viewport of the container exists only inside the constructor;
        // catch it when the window is shown.
        QTimer arm;
        arm.setInterval(0);
        QObject::connect(&arm, &QTimer::timeout, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr)
                return;
            if (auto* view = window->findChild<QAbstractItemView*>()) {
                view->viewport()->installEventFilter(&watch);
                arm.stop();
            }
        });
        // Safety: a window that never paints must not hang the run.
        QTimer::singleShot(10000, [] {
            if (QWidget* window = QApplication::activeModalWidget())
                window->close();
        });
        const std::size_t heapBefore = heapInUse();
        watch.clock.start();
        arm.start();
        {
            DetailWindow window(&owner);
        }
        if (!watch.painted) {
            state.SkipWithError("the detail window never painted its rows");
            break;
        }
        state.SetIterationTime(watch.seconds);
        windowBytes = static_cast<double>(watch.heapShown - heapBefore);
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
