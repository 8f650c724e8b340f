#include "eventrun.h"

#include <QApplication>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::exception_ptr pending;
std::vector<QEventLoop*> runs;
int applicationRuns = 0;

void rethrowPending()
{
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

void execRun(QEventLoop& loop, QEventLoop::ProcessEventsFlags flags)
{
    // One caught while no run went on ends this one before it starts.
    rethrowPending();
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
    rethrowPending();
    struct Running {
        Running() { ++applicationRuns; }
        ~Running() { --applicationRuns; }
    } running;
    QApplication::exec();
    rethrowPending();
}
