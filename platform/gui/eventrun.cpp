#include "eventrun.h"

#include <QApplication>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::exception_ptr pending;
std::vector<QEventLoop*> runs;
int applicationRuns = 0;
bool allEnded = false;

void rethrowPending()
{
    if (allEnded && applicationRuns > 0)
        throw RunsEnded{};
    if (pending)
        std::rethrow_exception(std::exchange(pending, nullptr));
}

}  // namespace

void abandonRuns(std::exception_ptr exception) noexcept
{
    if (!pending)
        pending = std::move(exception);
    for (QEventLoop* loop : runs)
        loop->exit();
    if (applicationRuns > 0)
        QCoreApplication::exit(0);
}

void endAllRuns() noexcept
{
    allEnded = true;
    for (QEventLoop* loop : runs)
        loop->exit();
    // Every loop of the thread, the dialogs' own among them; one that starts
    // before the application's run has returned ends at once.
    QCoreApplication::exit(0);
}

bool runsEnded() noexcept
{
    return allEnded;
}

void execRun(QEventLoop& loop, QEventLoop::ProcessEventsFlags flags)
{
    // One caught while no run went on ends this one before it starts.
    rethrowPending();
    // Before or after the application's run nothing is left to unwind, and
    // nobody is to be waited for.
    if (allEnded)
        return;
    runs.push_back(&loop);
    struct Registered {
        QEventLoop* loop;
        ~Registered() { runs.erase(std::find(runs.begin(), runs.end(), loop)); }
    } registered{&loop};
    loop.exec(flags);
    rethrowPending();
}

void execApplicationRun()
{
    if (allEnded)
        return;
    rethrowPending();
    {
        struct Running {
            Running() { ++applicationRuns; }
            ~Running() { --applicationRuns; }
        } running;
        QApplication::exec();
    }
    if (allEnded) {
        // The end that was asked for is the run's normal end; an exception
        // that came before it still leaves.
        if (std::exception_ptr exception = std::exchange(pending, nullptr)) {
            try {
                std::rethrow_exception(exception);
            } catch (const RunsEnded&) {
            }
        }
        return;
    }
    rethrowPending();
}
