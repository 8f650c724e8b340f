#pragma once

#include <vector>

class IWindow;

// The command a push button or an accelerator entry sent to its frame.
class ICommandEvent {
public:
    ICommandEvent(IWindow* window, unsigned long commandId) : window_(window), commandId_(commandId) {}
    IWindow* window() const { return window_; }
    unsigned long commandId() const { return commandId_; }

private:
    IWindow* window_;
    unsigned long commandId_;
};

// A handler attached to windows. Handlers attached later are asked first.
// A handler that is destroyed detaches itself from every window.
class IHandler {
public:
    IHandler() = default;
    IHandler(const IHandler&) = delete;
    IHandler& operator=(const IHandler&) = delete;
    virtual ~IHandler();

    IHandler& handleEventsFor(IWindow* window);
    IHandler& stopHandlingEventsFor(IWindow* window);

protected:
    // Answers whether the handler dealt with the command.
    virtual bool dispatchCommand(ICommandEvent& event);

private:
    friend struct IWindowAccess;
    std::vector<IWindow*> windows_;
};

// Receives every command of the windows it handles. A command that no handler
// answers as handled gets the frame's default processing, which does nothing.
class ICommandHandler : public IHandler {
protected:
    virtual bool handleCommand(ICommandEvent& event);

private:
    bool dispatchCommand(ICommandEvent& event) override;
};
