/*
 * Backs window objects with Qt widgets and routes commands to their handlers. Qt may delete a
 * widget before its window object, so methods that use it fetch it through widgetOf and do
 * nothing, or return a plain default, when it is gone. Windows and handlers point at each other
 * from two lists that must change together, and both destructors clear the other side. A command
 * goes from sendCommand through dispatchCommand to handleCommand until a handler returns true.
 */
#include "iwindow.h"

#include <QPalette>
#include <QVariant>

#include <algorithm>

#include "eventrun.h"
#include "iexception.h"
#include "ihandler.h"
#include "windowinternals.h"

IColor::IColor(Color color)
{
    switch (color) {
    case red:
        red_ = 255;
        break;
    }
}

IWindow::IWindow() : d_(std::make_unique<Data>()) {}

IWindow::~IWindow()
{
    // A handler may outlive the window; a pointer left in its list would make ~IHandler reach into
    // a destroyed window.
    for (IHandler* handler : d_->handlers) {
        auto& windows = IWindowAccess::windows(*handler);
        windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    }
    // The widget is held by a QPointer, which is null if a Qt parent has already deleted it, so
    // nothing is deleted twice.
    if (d_->owned && d_->widget)
        delete d_->widget.data();
}

IWindow* IWindow::desktopWindow()
{
    return nullptr;
}

QWidget* findControl(IWindow* parent, unsigned long id)
{
    if (parent == nullptr || widgetOf(*parent) == nullptr)
        throw IException("no parent window for control " + IString::fromUnsigned(static_cast<std::uint32_t>(id)));
    const auto children = widgetOf(*parent)->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QVariant value = child->property(idProperty);
        // A widget without the property, such as the line inside a spin field, gives an invalid
        // value that would convert to 0 and match id 0. If an id occurs twice, the first match
        // wins.
        if (value.isValid() && value.toULongLong() == id)
            return child;
    }
    throw IException("no control with id " + IString::fromUnsigned(static_cast<std::uint32_t>(id)));
}

unsigned long IWindow::id() const
{
    return d_->id;
}

QWidget* focusTarget(QWidget* widget)
{
    // For a SpinField this gives its inner line. Null passes through, which enableTabStop and
    // isTabStop rely on.
    if (widget != nullptr && widget->focusProxy() != nullptr)
        return widget->focusProxy();
    return widget;
}

IWindow& IWindow::setFocus()
{
    QWidget* w = widgetOf(*this);
    if (w == nullptr)
        return *this;
    if (w->isWindow()) {
        w->raise();
        w->activateWindow();
        // Qt activates only a window on screen; a frame still to be shown
        // takes the focus when it comes.
        if (auto* frame = dynamic_cast<FrameWidget*>(w); frame != nullptr && !w->isVisible())
            frame->activateWhenShown = true;
        // A control that already holds the frame's focus keeps it. The search follows the order of
        // findChildren, not the tab chain.
        if (w->focusWidget() == nullptr) {
            // Like a dialog manager: the first control that takes Tab.
            const auto children = w->findChildren<QWidget*>();
            for (QWidget* child : children) {
                if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled()) {
                    child->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
    } else {
        focusTarget(w)->setFocus(Qt::OtherFocusReason);
    }
    return *this;
}

IWindow& IWindow::show(bool visible)
{
    if (widgetOf(*this) != nullptr)
        widgetOf(*this)->setVisible(visible);
    return *this;
}

IWindow& IWindow::hide()
{
    return show(false);
}

bool IWindow::isVisible() const
{
    // Qt counts a control as visible only while its ancestors are shown too, so this can be false
    // right after show(true).
    return widgetOf(*this) != nullptr && widgetOf(*this)->isVisible();
}

IWindow& IWindow::enable(bool enabled)
{
    QWidget* w = widgetOf(*this);
    if (w == nullptr)
        return *this;
    FrameWidget* frame = w->isWindow() ? nullptr : frameWidgetOf(w);
    QWidget* target = focusTarget(w);
    // Must be read before setEnabled, which moves the focus away and would make this false.
    const bool hadFocus = frame != nullptr && frame->focusWidget() == target;
    w->setEnabled(enabled);
    if (frame == nullptr)
        return *this;
    // Qt hands the focus of a disabled control to the next one (a button
    // disabled while its dialog runs gave it to the cost-log field, where
    // typing went afterwards); enabled again, the control takes it back,
    // unless it has been given elsewhere meanwhile.
    if (!enabled && hadFocus) {
        frame->focusReturn = {target, frame->focusWidget()};
    } else if (enabled && frame->focusReturn.control == target) {
        // Example: A is disabled and the focus moves to B. Enabling A takes it back if B still has
        // it; if the user went on to C, C keeps it. The record is cleared either way.
        if (frame->focusWidget() == frame->focusReturn.movedTo)
            target->setFocus(Qt::OtherFocusReason);
        frame->focusReturn = {};
    }
    return *this;
}

IWindow& IWindow::disable()
{
    return enable(false);
}

bool IWindow::isEnabled() const
{
    return widgetOf(*this) != nullptr && widgetOf(*this)->isEnabled();
}

IWindow& IWindow::enableTabStop(bool tabStop)
{
    if (QWidget* target = focusTarget(widgetOf(*this))) {
        const Qt::FocusPolicy policy = target->focusPolicy();
        // Turning the stop on also lets a click give the focus; turning it off clears the Tab bit
        // alone, so Qt::StrongFocus, 11, becomes 10 and a click still works.
        if (tabStop)
            target->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy | Qt::TabFocus | Qt::ClickFocus));
        else
            target->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy & ~Qt::TabFocus));
    }
    return *this;
}

bool IWindow::isTabStop() const
{
    QWidget* target = focusTarget(widgetOf(*this));
    return target != nullptr && (target->focusPolicy() & Qt::TabFocus);
}

IWindow& IWindow::setForegroundColor(const IColor& color)
{
    QWidget* w = widgetOf(*this);
    if (w == nullptr)
        return *this;
    const QColor qcolor(color.redMix(), color.greenMix(), color.blueMix());
    QPalette palette = w->palette();
    // Labels, fields and buttons draw their text with different roles, so all three are set;
    // foregroundColor reads back just WindowText.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, qcolor);
    w->setPalette(palette);
    return *this;
}

IColor IWindow::foregroundColor() const
{
    if (widgetOf(*this) == nullptr)
        return IColor(0, 0, 0);
    const QColor c = widgetOf(*this)->palette().color(QPalette::WindowText);
    return IColor(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                  static_cast<std::uint8_t>(c.blue()));
}

// Handlers.

IHandler::~IHandler()
{
    for (IWindow* window : windows_) {
        auto& handlers = IWindowAccess::handlers(*window);
        handlers.erase(std::remove(handlers.begin(), handlers.end(), this), handlers.end());
    }
}

IHandler& IHandler::handleEventsFor(IWindow* window)
{
    if (window == nullptr)
        throw IException("handler attached to no window");
    auto& handlers = IWindowAccess::handlers(*window);
    // Attaching twice changes nothing, so a handler is asked once per command and the two lists
    // stay in step.
    if (std::find(handlers.begin(), handlers.end(), this) == handlers.end()) {
        handlers.push_back(this);
        windows_.push_back(window);
    }
    return *this;
}

IHandler& IHandler::stopHandlingEventsFor(IWindow* window)
{
    if (window == nullptr)
        return *this;
    auto& handlers = IWindowAccess::handlers(*window);
    handlers.erase(std::remove(handlers.begin(), handlers.end(), this), handlers.end());
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    return *this;
}

bool IHandler::dispatchCommand(ICommandEvent&)
{
    return false;
}

bool ICommandHandler::handleCommand(ICommandEvent&)
{
    return false;
}

bool ICommandHandler::dispatchCommand(ICommandEvent& event)
{
    return handleCommand(event);
}

bool sendCommand(IWindow* window, unsigned long commandId) noexcept
{
    if (window == nullptr)
        return false;
    bool handled = false;
    callFromEvent([window, commandId, &handled] {
        // A handler may detach itself while it runs; ask a copy of the list.
        const std::vector<IHandler*> handlers = IWindowAccess::handlers(*window);
        ICommandEvent event(window, commandId);
        for (auto it = handlers.rbegin(); it != handlers.rend() && !handled; ++it) {
            const auto& current = IWindowAccess::handlers(*window);
            // A handler detached or destroyed by an earlier one must not be called. With A, B and
            // C attached in that order, C runs first; if it detaches B and returns false, A is
            // next.
            if (std::find(current.begin(), current.end(), *it) != current.end())
                handled = IWindowAccess::dispatch(**it, event);
        }
    });
    return handled;
}
