#pragma once

#include <memory>

#include "iguitypes.h"
#include "istring.h"

class IHandler;

// Every window: frames and the controls in them. A control object wraps a
// control that its frame's template made and does not own it; the frame owns
// all of its controls. Windows are neither copied nor moved.
class IWindow {
public:
    virtual ~IWindow();
    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;

    // The parent of every frame. Passing it or nullptr as a parent is the same.
    static IWindow* desktopWindow();

    unsigned long id() const;

    IWindow& setFocus();
    IWindow& show(bool visible = true);
    IWindow& hide();
    bool isVisible() const;

    IWindow& enable(bool enabled = true);
    IWindow& disable();
    bool isEnabled() const;

    IWindow& enableTabStop(bool tabStop = true);
    bool isTabStop() const;

    // The colour of the window's text.
    IWindow& setForegroundColor(const IColor& color);
    IColor foregroundColor() const;

protected:
    // A window gets its widget from the layer (windowinternals.h).
    IWindow();

private:
    friend class IHandler;
    friend struct IWindowAccess;
    struct Data;
    std::unique_ptr<Data> d_;
};
