// The input focus on an X server: the program's windows take it from
// nobody and from each other, never from a window of another program that
// the user is typing in.

#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "iframewindow.h"
#include "kalvento.h"
#include "screen.h"
#include "windowinternals.h"

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

// A window of another X client, as an editor the user switched to: its own
// connection, in the lower right corner of the screen.
class OtherClient {
public:
    static constexpr int width = 160, height = 100;

    OtherClient() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) != 0)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        x_ = screen->width_in_pixels - width - 40;
        y_ = screen->height_in_pixels - height - 40;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t values[] = {screen->white_pixel};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, static_cast<std::int16_t>(x_),
                          static_cast<std::int16_t>(y_), width, height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL, values);
        // Placed where it asks to be (user position and size), and it takes
        // the keyboard (input hint).
        const std::uint32_t normal[18] = {0x1 | 0x2, static_cast<std::uint32_t>(x_), static_cast<std::uint32_t>(y_),
                                          width, height};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, 18, normal);
        const std::uint32_t hints[9] = {0x1, 1};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                            hints);
        const char name[] = "editor";
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            sizeof name - 1, name);
    }
    ~OtherClient() { xcb_disconnect(connection_); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // Maps the window and waits until it is on screen.
    bool show()
    {
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
        return waitUntil([this] { return viewable(); });
    }

    bool viewable() const
    {
        auto attributes = owned(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window_), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    bool hasFocus() const
    {
        auto focus = owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        return focus && focus->focus == window_;
    }

    // The user points at the window and clicks into it, as every window
    // manager here hands the focus over; the client then takes it, as one
    // with the input hint does.
    bool takeFocus()
    {
        const QString middleX = QString::number(x_ + width / 2), middleY = QString::number(y_ + height / 2);
        QProcess::execute("xdotool", {"mousemove", middleX, middleY, "click", "1"});
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        return waitUntil([this] { return hasFocus(); });
    }

    QRect rect() const { return {x_, y_, width, height}; }

    // "0x…" with the focus window, for the failure message.
    std::string focusName() const
    {
        auto focus = owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        return focus ? QString::number(focus->focus, 16).toStdString() : "unknown";
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    int x_ = 0, y_ = 0;
};

// How long a modal window of ours is watched for a focus it must not take:
// past the time in which the program takes a lost focus back.
constexpr int watchMs = 2500;

}  // namespace

// A question that comes while the user types in another program leaves the
// keyboard there: an Enter meant for the editor must not answer it. When
// the other program takes the focus after the question came, the program
// does not take it back either.
TEST(InputFocus, AModalWindowTakesNoFocusFromAnotherProgram)
{
    if (!onXServer())
        GTEST_SKIP() << "only an X server has other clients";
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "the other program had the focus before" : "the other program took it after");
        // The program's main window had the focus before the user switched.
        IFrameWindow owner(ID_MAINWINDOW);
        owner.setFocus();
        owner.show();
        ASSERT_TRUE(waitUntilOnScreen(widgetOf(owner)));
        OtherClient editor;
        if (before) {
            ASSERT_TRUE(editor.show());
            ASSERT_TRUE(editor.takeFocus());
        }
        IFrameWindow dialog(ID_UNKNOWNNODE, nullptr, &owner);
        bool watched = false;
        QTimer::singleShot(0, [&] {
            QWidget* window = widgetOf(dialog);
            EXPECT_TRUE(waitUntil([&] { return isViewable(window); }));
            if (!before) {
                EXPECT_TRUE(waitUntilOnScreen(window)) << "from its main window, the question takes the focus";
                EXPECT_TRUE(editor.show());
                EXPECT_TRUE(editor.takeFocus());
            }
            for (QWidget* ours : {window, widgetOf(owner)})
                EXPECT_FALSE(outerFrame(ours).intersects(editor.rect())) << "the windows overlap: the test means nothing";
            QTest::qWait(watchMs);
            EXPECT_TRUE(editor.hasFocus()) << "the focus went to " << editor.focusName();
            EXPECT_FALSE(hasInputFocus(window));
            EXPECT_FALSE(hasInputFocus(widgetOf(owner)));
            watched = true;
            dialog.dismiss(ID_OK);
        });
        EXPECT_EQ(dialog.showModally(), ID_OK);
        EXPECT_TRUE(watched);
    }
}
