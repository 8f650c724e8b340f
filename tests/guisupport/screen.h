#pragma once

// Whether a window is really on screen. Offscreen, Qt's own view is all
// there is; on an X display the X server is asked, as the window manager
// reparents, maps and focuses windows in its own time.

#include <QRect>
#include <QWidget>

#include <functional>

// True when the tests run on an X server (QT_QPA_PLATFORM=xcb).
bool onXServer();

// Waits until window has come on screen: shown and exposed, and on an X
// server viewable with the input focus in it. False after timeoutMs.
bool waitUntilOnScreen(QWidget* window, int timeoutMs = 5000);

// The X server's answers for the top-level window of widget; offscreen,
// Qt's visibility and activation.
bool isViewable(QWidget* widget);
bool hasInputFocus(QWidget* widget);

// The window with its window manager's frame in screen coordinates: on an
// X server the outermost ancestor below the root, else Qt's frame geometry.
QRect outerFrame(QWidget* widget);

// Waits until condition holds, processing events; false after timeoutMs.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Clicks the middle of widget as the user does: on an X server with the
// real pointer (xdotool), so that the window manager and Qt's modality see
// it; offscreen through its window, where Qt's modality applies as well.
void clickAsTheUser(QWidget* widget);
