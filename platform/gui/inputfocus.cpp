#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "windowinternals.h"

namespace {

xcb_connection_t* xConnection()
{
    if (qGuiApp == nullptr)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Qt asks the X server with the time of the last X event it saw, which is
// old when the user's last key or click came before a window went; asked
// at the server's current time, the request is never passed over.
// False when the window is not viewable yet (its window manager's frame
// may not be mapped yet), which is no error worth Qt's report.
bool focusNow(xcb_connection_t* connection, QWidget* window)
{
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME));
    std::free(error);
    return error == nullptr;
}

// A window manager that hands the focus to the root once the window that
// had it is gone (twm), or to another window (openbox), does so in its own
// time, often after the window that follows has taken it: that window, a
// modal window that has come or one that took the focus back, takes it
// once more when the program loses it soon after to nobody or to one of
// its own windows.
struct Keeper {
    QPointer<QWidget> window;
    QElapsedTimer since;
    int retakes = 0;
};

Keeper keeper;
constexpr int keepMs = 2000;
constexpr int mostRetakes = 3;

void keep(QWidget* window)
{
    keeper.window = window;
    keeper.since.start();
    keeper.retakes = 0;
}

using TreeReply = std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)>;

TreeReply treeOf(xcb_connection_t* connection, xcb_window_t window)
{
    return {xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free};
}

// The window manager marks the windows of the programs it manages.
bool isManaged(xcb_connection_t* connection, xcb_window_t window)
{
    static const xcb_atom_t wmState = [connection] {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 8, "WM_STATE"), nullptr), &std::free);
        return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    }();
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> state(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
                               nullptr),
        &std::free);
    return state && state->type != XCB_ATOM_NONE;
}

// Who holds the input focus: the program (one of its windows, a window
// inside one, or the window manager's frame around one, which has it for a
// moment when the window in it goes), another program (a window its window
// manager manages, or one inside it), or nobody: none, the root's, where
// the keys go to whatever is under the pointer, the root itself, or a
// window of the window manager's own, where some keep the focus while no
// window has it. The program moves the focus only from nobody or from
// itself: a window of another program, the one the user is typing in,
// keeps it.
enum class Holder { nobody, program, other };

Holder focusHolder(xcb_connection_t* connection, xcb_window_t* focused = nullptr)
{
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus)
        return Holder::other;
    if (focused != nullptr)
        *focused = focus->focus;
    if (focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return Holder::nobody;
    std::vector<xcb_window_t> ours;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() != nullptr)
            ours.push_back(static_cast<xcb_window_t>(window->winId()));
    }
    // From the focus up: one of ours, a managed window, or the root.
    for (xcb_window_t window = focus->focus;;) {
        if (std::find(ours.begin(), ours.end(), window) != ours.end())
            return Holder::program;
        if (isManaged(connection, window))
            return Holder::other;
        const TreeReply tree = treeOf(connection, window);
        if (!tree)
            return Holder::other;
        if (window == tree->root)
            return Holder::nobody;
        if (tree->parent == tree->root)
            break;
        window = tree->parent;
    }
    // From ours up: a frame around one.
    for (xcb_window_t window : ours) {
        for (TreeReply tree = treeOf(connection, window); tree && tree->parent != tree->root;
             tree = treeOf(connection, tree->parent)) {
            if (tree->parent == focus->focus)
                return Holder::program;
        }
    }
    return Holder::nobody;
}

void retakeWhenLost(QWindow* now)
{
    if (now != nullptr || !keeper.window || keeper.retakes >= mostRetakes || keeper.since.elapsed() > keepMs)
        return;
    QWidget* window = keeper.window;
    QWidget* modal = QApplication::activeModalWidget();
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr || !window->isVisible() || (modal != nullptr && modal != window))
        return;
    xcb_window_t focused = XCB_NONE;
    const Holder holder = focusHolder(connection, &focused);
    if (holder == Holder::other || (holder == Holder::program && focused == static_cast<xcb_window_t>(window->winId())))
        return;
    ++keeper.retakes;
    focusNow(connection, window);
}

// Qt asks for the focus of every modal window it maps, and the window
// manager may give it too: when another program had the focus as the
// window came, the focus goes back there, unless the user clicks into
// one of the program's windows first.
struct Yielder {
    QPointer<QWidget> window;
    xcb_window_t to = XCB_NONE;
    QElapsedTimer since;
    int givenBack = 0;
};

Yielder yielder;

bool isViewable(xcb_connection_t* connection, xcb_window_t window)
{
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void giveBackWhenTaken(QWindow* now)
{
    if (now == nullptr || !yielder.window || yielder.givenBack >= mostRetakes || yielder.since.elapsed() > keepMs)
        return;
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr || focusHolder(connection) != Holder::program || !isViewable(connection, yielder.to))
        return;
    ++yielder.givenBack;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, yielder.to, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

// A modal window asks for the focus when it is mapped (Qt does so), with
// Qt's time of the last event, and perhaps before its window manager's
// frame is: once it is on screen it asks again, now, at every exposure
// until the server takes the request; only when the focus was with nobody
// or with the program as the window came.
class ModalWindowWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            yielder.window = nullptr;
        } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Before the window is mapped, the focus is where the user left it.
            xcb_connection_t* connection = xConnection();
            if (widget->isWindow() && widget->isModal() && connection != nullptr)
                comes(widget, connection);
        } else if (event->type() == QEvent::Expose && coming_ && coming_->windowHandle() == watched &&
                   coming_->windowHandle()->isExposed()) {
            QWidget* window = coming_;
            xcb_connection_t* connection = xConnection();
            if (connection == nullptr || !window->isVisible()) {
                coming_ = nullptr;
            } else if (focusNow(connection, window)) {
                coming_ = nullptr;
                keep(window);
            }
        }
        return false;
    }

private:
    void comes(QWidget* window, xcb_connection_t* connection)
    {
        xcb_window_t focused = XCB_NONE;
        if (focusHolder(connection, &focused) != Holder::other) {
            coming_ = window;
            yielder.window = nullptr;
            return;
        }
        coming_ = nullptr;
        keeper.window = nullptr;
        yielder.window = window;
        yielder.to = focused;
        yielder.since.start();
        yielder.givenBack = 0;
    }

    QPointer<QWidget> coming_;
};

}  // namespace

void watchInputFocus()
{
    static const bool watching = [] {
        if (xConnection() == nullptr)
            return false;
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &retakeWhenLost);
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &giveBackWhenTaken);
        auto* watch = new ModalWindowWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
        return true;
    }();
    (void)watching;
}

void takeInputFocus(QWidget* window)
{
    window->activateWindow();
    xcb_connection_t* connection = xConnection();
    if (connection == nullptr || window->windowHandle() == nullptr)
        return;
    watchInputFocus();
    yielder.window = nullptr;
    focusNow(connection, window);
    keep(window);
}
