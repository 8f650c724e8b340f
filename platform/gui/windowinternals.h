#pragma once

// What the layer's files share and the program never sees.

#include <QPointer>
#include <QWidget>

#include <vector>

#include "iframewindow.h"
#include "ihandler.h"
#include "iresources.h"
#include "iwindow.h"

// Dynamic properties on the widgets the layer makes.
inline constexpr const char* idProperty = "kalventoId";
inline constexpr const char* bytesProperty = "kalventoBytes";  // QByteArray: the text last set
inline constexpr const char* shownProperty = "kalventoShown";  // QString: how it was shown
inline constexpr const char* kindProperty = "kalventoKind";    // int: ControlKind

struct IWindow::Data {
    QPointer<QWidget> widget;
    unsigned long id = 0;
    bool owned = false;
    std::vector<IHandler*> handlers;
};

struct IWindowAccess {
    static std::vector<IHandler*>& handlers(IWindow& window) { return window.d_->handlers; }
    static bool dispatch(IHandler& handler, ICommandEvent& event) { return handler.dispatchCommand(event); }
    static std::vector<IWindow*>& windows(IHandler& handler) { return handler.windows_; }
};

// Sends command id to the handlers of window, the last attached first.
bool sendCommand(IWindow* window, unsigned long commandId);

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

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    IFrameWindow* frame_;
};

// The frame whose top-level widget holds widget, or nullptr.
FrameWidget* frameWidgetOf(QWidget* widget);

// The widget that takes the focus for a control (a spin button's field).
QWidget* focusTarget(QWidget* widget);

// Builds the controls of a template into frame; the place of each follows
// from the dialog units of the frame's font.
void buildControls(FrameWidget* frame, const DialogTemplate& dialog);
