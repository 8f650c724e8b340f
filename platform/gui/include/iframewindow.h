#pragma once

#include "iguitypes.h"
#include "istring.h"
#include "iwindow.h"

struct DialogTemplate;

// A top-level window. Built from a resource id: when the program's resources
// hold a dialog template of that id, the frame gets the template's title,
// place, size (the inside of the window; title bar and border lie outside)
// and controls, and shows itself at once when the template says visible.
// Otherwise it is a plain frame (title bar, system menu, minimize and
// maximize buttons, sizing border) at nextShellRect().
//
// Keys: Esc never closes a frame and Enter never presses a button; only an
// accelerator table turns keys into commands.
//
// Closing a frame from its title bar or system menu dismisses it with
// closedResult when it runs modally, and otherwise hides it and ends the
// application's run (that is how the main window ends the program).
class IFrameWindow : public IWindow {
public:
    enum FrameSource { tryToLoadDialog };
    static constexpr unsigned long closedResult = 0;

    // parent: the desktop (nullptr means the same). owner: the window over
    // which the frame stays; nullptr for none.
    explicit IFrameWindow(const IResourceId& id, IWindow* parent = nullptr, IWindow* owner = nullptr,
                          FrameSource source = tryToLoadDialog);
    ~IFrameWindow() override;

    // Shows the frame and runs it modally (no other window of the program
    // takes input meanwhile) until dismiss(); returns dismiss's result. A
    // command that throws ends the run, which rethrows its exception.
    unsigned long showModally();
    bool isModal() const;
    // Ends the modal run with result and hides the frame; a frame that does
    // not run modally is only hidden.
    IFrameWindow& dismiss(unsigned long result);

    IFrameWindow& setIcon(const IResourceId& iconId);
    // client fills the inside of the frame and follows its size; it must
    // live as long as the frame shows it.
    IFrameWindow& setClient(IWindow* client);
    IWindow* client() const;
    // The desktop's window list has no counterpart here; kept for its callers.
    IFrameWindow& addToWindowList();

    IString title() const;

    // Where the next plain frame goes: cascading over the screen.
    static IRectangle nextShellRect();

private:
    // Title, size, place and controls of the template; shows the frame when
    // the template says visible.
    void buildFromTemplate(const DialogTemplate& dialog);

    friend class ITitle;
    friend struct FrameAccess;
    struct Frame;
    std::unique_ptr<Frame> frame_;
};

// The text in a frame's title bar.
class ITitle {
public:
    explicit ITitle(IFrameWindow* frame);
    ITitle& setTitleText(const IString& text);
    IString text() const;

private:
    IFrameWindow* frame_;
};

// The accelerator table of an id, loaded from the program's resources and
// attached to a frame while this object lives (which must not outlast the
// frame). Throws IException when the resources hold no table of that id.
class IAccelerator {
public:
    IAccelerator(const IResourceId& id, IWindow* frame);
    ~IAccelerator();
    IAccelerator(const IAccelerator&) = delete;
    IAccelerator& operator=(const IAccelerator&) = delete;

private:
    IWindow* frame_;
    unsigned long id_;
};
