#pragma once

// Whether a window is really on screen. Offscreen, Qt's own view is all
// there is; on an X display the X server is asked, as the window manager
// reparents, maps and focuses windows in its own time.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

// True when the tests run on an X server (QT_QPA_PLATFORM=xcb).
bool onXServer();

// Waits until window has come on screen: shown and exposed, and on an X
// server viewable with the input focus in it, and Qt's active window.
// False after timeoutMs.
bool waitUntilOnScreen(QWidget* window, int timeoutMs = 5000);

// The X server's answers for the top-level window of widget; offscreen,
// Qt's visibility and activation.
bool isViewable(QWidget* widget);
bool hasInputFocus(QWidget* widget);

// The window with its window manager's frame in screen coordinates: on an
// X server the outermost ancestor below the root, else Qt's frame geometry.
QRect outerFrame(QWidget* widget);

// The icon of size x size pixels that the window hands its window manager
// (_NET_WM_ICON on an X server; offscreen, Qt's window icon), as ARGB32;
// a null image when it has none of that size.
QImage windowIconOf(QWidget* widget, int size = 32);

// What a window asks of its window manager on an X server: the Motif
// hints' functions and decorations, and its least and greatest size.
// Offscreen nothing is known.
struct WindowManagerHints {
    static constexpr unsigned all = 0x1;  // every function or decoration
    enum Function : unsigned { resize = 0x2, move = 0x4, minimizes = 0x8, maximizes = 0x10, closes = 0x20 };
    enum Decoration : unsigned {
        border = 0x2,
        resizeHandles = 0x4,
        title = 0x8,
        menu = 0x10,
        minimizeButton = 0x20,
        maximizeButton = 0x40
    };

    bool known = false;
    unsigned functions = 0;
    unsigned decorations = 0;
    QSize minimum, maximum;  // invalid when not given
};
WindowManagerHints windowManagerHints(QWidget* widget);

// Waits until condition holds, processing events; false after timeoutMs.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Clicks the middle of widget as the user does: on an X server with the
// real pointer (xdotool), so that the window manager and Qt's modality see
// it; offscreen through its window, where Qt's modality applies as well.
void clickAsTheUser(QWidget* widget);
