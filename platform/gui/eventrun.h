#pragma once

// Exceptions never unwind through Qt, which does not support it. Where the
// layer calls the program from a Qt event (a command of a push button or an
// accelerator key), it catches what the program throws, keeps it and ends
// every run of the layer; the run that ends rethrows it, so that it leaves
// through the program's own frames, up to the next run or to main.

#include <QEventLoop>

#include <exception>
#include <utility>

// Keeps exception (the first one, until a run rethrows it) and ends every run.
void abandonRuns(std::exception_ptr exception) noexcept;

// What a run throws once every run has been ended for good: it unwinds the
// program's frames up to the application's run, which then returns.
struct RunsEnded {};

// Ends every run for good, as the program is to end: those that go on and
// any that starts later. While the application's run goes on, a run that
// ends so throws RunsEnded; outside it, a run does not start. Message boxes
// and file dialogs, which run outside this layer's runs, end as well.
void endAllRuns() noexcept;
bool runsEnded() noexcept;

// Calls handler; an exception that leaves it ends every run. A template, so
// that nothing is allocated before the handler runs.
template <class Handler>
void callFromEvent(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        abandonRuns(std::current_exception());
    }
}

// Runs loop until it ends, then rethrows the exception that ended it, if any.
void execRun(QEventLoop& loop, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// The application's own run (QApplication::exec): ended by an exception as
// the other runs are, and rethrows it. Ended by endAllRuns, it returns.
void execApplicationRun();
