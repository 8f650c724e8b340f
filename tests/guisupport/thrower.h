#pragma once

// A command handler that throws from one command, as a program's handler
// may; attached to a frame at once or later (handleEventsFor).

#include <functional>
#include <utility>

#include "ihandler.h"

class Thrower : public ICommandHandler {
public:
    Thrower(unsigned long commandId, std::function<void()> raise) : commandId_(commandId), raise_(std::move(raise)) {}
    Thrower(IWindow* frame, unsigned long commandId, std::function<void()> raise) : Thrower(commandId, std::move(raise))
    {
        handleEventsFor(frame);
    }

protected:
    bool handleCommand(ICommandEvent& event) override
    {
        if (event.commandId() == commandId_)
            raise_();
        return false;
    }

private:
    unsigned long commandId_;
    std::function<void()> raise_;
};
