#pragma once

// For the benchmarks of windows that run modally inside their constructor:
// the time from the call until a view of the window has painted for the
// first time, and main() for such a benchmark program.

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <functional>

// Notes the moment after the first paint of the view, runs atPaint with the
// modal window, then closes that window.
class FirstPaint : public QObject {
public:
    QElapsedTimer clock;
    double seconds = 0.0;
    bool painted = false;
    std::function<void(QWidget* window)> atPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            // Runs once the paint event has been handled.
            QTimer::singleShot(0, this, [this] {
                seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
                QWidget* window = QApplication::activeModalWidget();
                if (atPaint)
                    atPaint(window);
                if (window != nullptr)
                    window->close();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs open(), which shows a modal window with an item view and returns when
// it has closed, and watches the view's first paint; false when it never
// painted, within limitMs.
template <class Open>
bool watchFirstPaint(FirstPaint& watch, Open open, int limitMs)
{
    // The view exists only while open() runs; catch it when the window is shown.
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
    // Safety: a window that never paints must not hang the run. The timer
    // ends with this run, so it cannot close the window of a later one.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* window = QApplication::activeModalWidget())
            window->close();
    });
    safety.start(limitMs);
    watch.clock.start();
    arm.start();
    open();
    return watch.painted;
}

// main() of a benchmark of windows: offscreen unless the caller names a
// platform.
inline int runWindowBenchmarks(int argc, char** argv)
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
