#pragma once

// What the layer's files share and the program never sees.

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

#include "dialogunits.h"
#include "iframewindow.h"
#include "ihandler.h"
#include "iresources.h"
#include "iwindow.h"
#include "widgetproperties.h"

struct IWindow::Data {
    QPointer<QWidget> widget;
    unsigned long id = 0;
    bool owned = false;
    std::vector<IHandler*> handlers;
};

struct IWindowAccess {
    static QWidget* widget(const IWindow& window) { return window.d_->widget.data(); }
    static void attach(IWindow& window, QWidget* widget, unsigned long id, bool owned)
    {
        window.d_->widget = widget;
        window.d_->id = id;
        window.d_->owned = owned;
    }
    static std::vector<IHandler*>& handlers(IWindow& window) { return window.d_->handlers; }
    static bool dispatch(IHandler& handler, ICommandEvent& event) { return handler.dispatchCommand(event); }
    static std::vector<IWindow*>& windows(IHandler& handler) { return handler.windows_; }
};

// The Qt widget underneath window, or nullptr once Qt has deleted it.
inline QWidget* widgetOf(const IWindow& window)
{
    return IWindowAccess::widget(window);
}

// The top-level widget that holds window's widget, or nullptr.
inline QWidget* topLevelOf(const IWindow* window)
{
    QWidget* widget = window != nullptr ? widgetOf(*window) : nullptr;
    return widget != nullptr ? widget->window() : nullptr;
}

// Gives window its widget; an owned one is deleted with the window.
inline void attachWidget(IWindow& window, QWidget* widget, unsigned long id, bool owned)
{
    IWindowAccess::attach(window, widget, id, owned);
}

// The control with id among parent's descendants; throws IException when
// there is none.
QWidget* findControl(IWindow* parent, unsigned long id);

// Sends command id to the handlers of window, the last attached first. An
// exception that a handler throws ends every run (eventrun.h).
bool sendCommand(IWindow* window, unsigned long commandId) noexcept;

// The top-level Qt widget of a frame.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(IFrameWindow* frame, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), frame_(frame)
    {
    }

    IFrameWindow* frame() const { return frame_; }
    void forgetFrame() { frame_ = nullptr; }

    std::vector<AcceleratorEntry> accelerators;
    QPointer<QWidget> client;
    bool modal = false;
    bool activateWhenShown = false;
    // A control disabled while it had the focus, and where Qt moved it.
    struct FocusReturn {
        QPointer<QWidget> control;
        QPointer<QWidget> movedTo;
    } focusReturn;

    // Puts the outer lower-left corner of the frame, the window manager's
    // title bar and border included, at corner (the point just below the
    // frame's last row), moved only as far as the screen needs. Until the
    // window manager has framed the window its frame is estimated; once the
    // real frame is known, the place is set once more.
    void placeLowerLeft(QPoint corner, const QMargins& estimatedFrame);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPlace(const QMargins& frame);

    IFrameWindow* frame_;
    std::optional<QPoint> corner_;  // set while the real frame is still to come
};

// After a modal window has gone: the window it blocked (the next modal
// window, else owner) takes the focus, as not every window manager gives
// it back (twm does not).
void activateAfterModalRun(QWidget* owner);

// Makes window the active window and, on an X server, gives it the input
// focus now.
void takeInputFocus(QWidget* window);

// On an X server: a modal window that comes, and a window that took the
// focus with takeInputFocus, keep it against a window manager that moves
// it late. Once for the application.
void watchInputFocus();

// Creates the application, which lives until the process ends. Where no
// display can be opened, says so in one line on standard error and exits
// with status 1, writing nothing.
void startApplication(int& argc, char** argv);

// Makes the Qt application object when there is none yet, and gives Qt's
// own texts in German.
void ensureApplication();

// The language of the program's windows and of Qt's dialogs in them.
QLocale germanLocale();

// The frame whose top-level widget holds widget, or nullptr.
FrameWidget* frameWidgetOf(QWidget* widget);

// The widget that takes the focus for a control (a spin button's field).
QWidget* focusTarget(QWidget* widget);

// Builds the controls of a template into frame; the place of each follows
// from scale, the dialog units of the frame's font.
void buildControls(FrameWidget* frame, const DialogTemplate& dialog, const dialogunits::Scale& scale);
