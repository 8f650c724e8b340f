/*
 * Answers where a widget's top-level window stands on screen, and clicks it there. Off an X server
 * the functions fall back on Qt's own state; on one they query the server over Qt's own xcb
 * connection. Those queries share a few helpers: one maps a widget to its X window, one climbs the
 * window tree a parent at a time, and one reads window properties as 32-bit items. Each xcb
 * request is paired at once with its reply, so every query is a blocking round trip, and a missing
 * reply becomes a negative or empty result.
 */
#include "screen.h"

#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Null when the platform plugin isn't xcb, so callers test it before use. The connection belongs
// to Qt and must not be closed here.
xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// xcb allocates replies with malloc and leaves them to the caller, so they need free rather than
// delete. A null reply is fine to wrap, since unique_ptr skips the deleter then.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

xcb_window_t windowOf(QWidget* widget)
{
    QWidget* top = widget->window();
    // The handle is tested first because winId() would create a native window for a widget that
    // has none yet, and a mere query would change what it looks at.
    return top->windowHandle() != nullptr ? static_cast<xcb_window_t>(top->winId()) : xcb_window_t{XCB_WINDOW_NONE};
}

// The parent of window, or none at the root.
xcb_window_t parentOf(xcb_connection_t* c, xcb_window_t window, xcb_window_t* root = nullptr)
{
    auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    // Written only after a successful query; otherwise the caller's value stays as it was.
    if (root != nullptr)
        *root = tree->root;
    // Stopping below the root lets loops end on the outermost ancestor. With root 1, frame 50 and
    // client 70, 70 gives 50 and 50 gives none.
    return tree->parent == tree->root ? xcb_window_t{XCB_WINDOW_NONE} : tree->parent;
}

}  // namespace

bool onXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

bool isViewable(QWidget* widget)
{
    if (!onXServer())
        return widget->window()->isVisible() && widget->window()->windowHandle() != nullptr &&
               widget->window()->windowHandle()->isExposed();
    xcb_connection_t* c = connection();
    const xcb_window_t window = windowOf(widget);
    if (c == nullptr || window == XCB_WINDOW_NONE)
        return false;
    auto attributes = owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped, so a window mapped inside a
    // frame that is still unmapped doesn't count.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool hasInputFocus(QWidget* widget)
{
    if (!onXServer())
        return widget->window()->isActiveWindow();
    xcb_connection_t* c = connection();
    const xcb_window_t window = windowOf(widget);
    if (c == nullptr || window == XCB_WINDOW_NONE)
        return false;
    auto focus = owned(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus || focus->focus == XCB_WINDOW_NONE)
        return false;
    xcb_window_t focused = focus->focus;
    if (focused == XCB_INPUT_FOCUS_POINTER_ROOT) {
        // The keys go to the window under the pointer (twm leaves the
        // focus so): the top-level window there must hold ours.
        xcb_window_t root = XCB_WINDOW_NONE;
        // Called only for the root it reports; the parent is not needed here.
        parentOf(c, window, &root);
        auto pointer = owned(xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr));
        if (!pointer || pointer->child == XCB_WINDOW_NONE)
            return false;
        // The pointer query names the root's direct child, which is the frame once a window
        // manager has reparented the window. So the climb starts at our window and looks for that
        // child on the way up.
        for (xcb_window_t w = window; w != XCB_WINDOW_NONE; w = parentOf(c, w)) {
            if (w == pointer->child)
                return true;
        }
        return false;
    }
    // The focus may be on the window or on a window inside it.
    for (xcb_window_t w = focused; w != XCB_WINDOW_NONE; w = parentOf(c, w)) {
        if (w == window)
            return true;
    }
    return false;
}

bool waitUntilOnScreen(QWidget* window, int timeoutMs)
{
    // On an X server Qt must have seen the focus come too: the server knows first.
    return waitUntil([window] { return isViewable(window) && hasInputFocus(window) && window->isActiveWindow(); },
                     timeoutMs);
}

QRect outerFrame(QWidget* widget)
{
    if (!onXServer())
        return widget->window()->frameGeometry();
    xcb_connection_t* c = connection();
    xcb_window_t outer = windowOf(widget);
    if (c == nullptr || outer == XCB_WINDOW_NONE)
        return {};
    xcb_window_t root = XCB_WINDOW_NONE;
    // The variable outer trails the climb by one step and so ends on the last window below the
    // root. Without a frame the loop doesn't run, and outer stays the widget's own window.
    for (xcb_window_t w = parentOf(c, outer, &root); w != XCB_WINDOW_NONE; w = parentOf(c, w))
        outer = w;
    // X gives a position relative to the parent. The parent here is the root, so x and y are
    // already screen coordinates.
    auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr));
    if (!geometry)
        return {};
    // The border of the outermost window belongs to the frame as well.
    const int border = geometry->border_width;
    // X leaves the border out of width and height but places x and y at its outer corner: a width
    // of 200 with a border of 2 gives 204, with x unchanged.
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

void clickAsTheUser(QWidget* widget)
{
    const QPoint middle = widget->rect().center();
    if (!onXServer()) {
        QWidget* top = widget->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, middle));
        return;
    }
    // Where the X server has the window now: Qt may not yet know of a move
    // that the window manager has just made.
    QWidget* top = widget->window();
    // Qt's answer serves as the fallback when the server can't translate the point.
    QPoint at = widget->mapToGlobal(middle);
    xcb_connection_t* c = connection();
    const xcb_window_t window = windowOf(top);
    xcb_window_t root = XCB_WINDOW_NONE;
    if (c != nullptr && window != XCB_WINDOW_NONE) {
        parentOf(c, window, &root);
        const QPoint inside = widget->mapTo(top, middle);
        auto translated = owned(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, root, static_cast<std::int16_t>(inside.x()),
                                         static_cast<std::int16_t>(inside.y())),
            nullptr));
        if (translated)
            at = QPoint(translated->dst_x, translated->dst_y);
    }
    // The --sync option holds the click back until the pointer has moved. The call blocks without
    // running the event loop, so Qt handles the click only during the wait below.
    QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    // Let the click arrive before the caller looks at what it did.
    QTest::qWait(100);
}

namespace {

// The 32-bit items of a window property; empty when the window has none.
std::vector<std::uint32_t> propertyOf(QWidget* widget, const char* name)
{
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return {};
    // The 1 asks for the atom only if it already exists, so a name unknown to the server gives
    // none and isn't registered by asking.
    auto atom = owned(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    // The length limit counts 32-bit units, so up to 1048576 items are read. The 0 after the
    // connection keeps the property in place.
    auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, windowOf(widget), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 20), nullptr));
    // A property that isn't set comes back with format 0 and ends here too.
    if (!reply || reply->format != 32)
        return {};
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so 20 bytes make 5 items. They are copied because the reply is
    // freed on return.
    return std::vector<std::uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

}  // namespace

QImage windowIconOf(QWidget* widget, int size)
{
    QWidget* top = widget->window();
    if (!onXServer()) {
        const QIcon icon = top->windowIcon();
        // The exact size is required because pixmap() could otherwise scale a larger image down
        // and hide that this size is missing.
        if (icon.isNull() || !icon.availableSizes().contains(QSize(size, size)))
            return {};
        return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    const std::vector<std::uint32_t> data = propertyOf(top, "_NET_WM_ICON");
    // Width, height and the pixels, for each size the window offers.
    for (std::size_t at = 0; at + 2 <= data.size();) {
        const std::size_t width = data[at];
        const std::size_t height = data[at + 1];
        const std::size_t pixels = width * height;
        // Stops at an entry whose pixels run past the data. The loop condition keeps the
        // subtraction from wrapping. For a 16x16 icon followed by a 32x32 one there are 1284
        // items: the second entry starts at 258 and its 1024 pixels exactly fill the rest.
        if (pixels > data.size() - at - 2)
            break;
        if (width == static_cast<std::size_t>(size) && height == static_cast<std::size_t>(size)) {
            QImage image(size, size, QImage::Format_ARGB32);
            for (int y = 0; y < size; ++y) {
                // Pixels lie row by row from the top: at size 32, x 1 and y 2 is item 65 after the
                // two size items.
                for (int x = 0; x < size; ++x)
                    image.setPixel(x, y, data[at + 2 + static_cast<std::size_t>(y * size + x)]);
            }
            return image;
        }
        at += 2 + pixels;
    }
    return {};
}

WindowManagerHints windowManagerHints(QWidget* widget)
{
    WindowManagerHints hints;
    if (!onXServer())
        return hints;
    QWidget* top = widget->window();
    // flags, functions, decorations, input mode, status
    const std::vector<std::uint32_t> motif = propertyOf(top, "_MOTIF_WM_HINTS");
    // flags, x, y, width, height, least width and height, greatest ...
    const std::vector<std::uint32_t> size = propertyOf(top, "WM_NORMAL_HINTS");
    // The highest items read below are motif[2] and size[8], hence 3 and 9. A shorter or absent
    // property leaves known false.
    if (motif.size() < 3 || size.size() < 9)
        return hints;
    constexpr std::uint32_t functionsGiven = 0x1, decorationsGiven = 0x2;
    constexpr std::uint32_t leastSizeGiven = 0x10, greatestSizeGiven = 0x20;
    hints.known = true;
    // A value counts only when its flag is set; without it the window has asked for no limit,
    // which is reported as all.
    hints.functions = (motif[0] & functionsGiven) ? motif[1] : WindowManagerHints::all;
    hints.decorations = (motif[0] & decorationsGiven) ? motif[2] : WindowManagerHints::all;
    // Flags of 0x10 alone set the minimum and leave the maximum an invalid QSize; 0x30 sets both.
    if (size[0] & leastSizeGiven)
        hints.minimum = QSize(static_cast<int>(size[5]), static_cast<int>(size[6]));
    if (size[0] & greatestSizeGiven)
        hints.maximum = QSize(static_cast<int>(size[7]), static_cast<int>(size[8]));
    return hints;
}
