/*
 * Builds top-level windows from dialog templates or as plain frames, runs them modally and turns
 * accelerator keys into commands. An application-wide event filter looks up the frame around the
 * widget that got a key, and the first matching table entry is sent to that frame as a command. A
 * modal run is a nested event loop whose pointer sits in the frame's private state; dismissing
 * stores the result there and ends the loop, and closing the window takes the same way. The Qt
 * widget may vanish before its frame object, so the code checks for it before use.
 */
#include "iframewindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "dialogunits.h"
#include "iapplication.h"
#include "iexception.h"
#include "iresources.h"
#include "qttext.h"
#include "windowinternals.h"

namespace {

// Accelerator tables act before the focused control sees the key, as the
// keys would be translated in the message queue.
class AcceleratorFilter : public QObject {
protected:
    // Returning true swallows the key, so the focused control never sees it; false lets it go on.
    // The filter sits on the application, which also delivers events to objects that are no
    // widgets, hence the type test before the cast.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        // Null for a widget in another kind of top-level window, such as a file dialog, whose keys
        // thus pass untouched.
        FrameWidget* frame = frameWidgetOf(static_cast<QWidget*>(watched));
        if (frame == nullptr || frame->accelerators.empty() || frame->frame() == nullptr)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt marks keypad keys with a modifier of their own. It is masked out here, since
        // otherwise the keypad's Enter would count as a modified key and be refused; Shift+Esc
        // still is.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier)
            return false;
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        for (const AcceleratorEntry& entry : frame->accelerators) {
            bool matches = false;
            switch (entry.key) {
            case VirtualKey::esc:
                matches = key->key() == Qt::Key_Escape;
                break;
            case VirtualKey::enter:
                // Key_Enter is the keypad's key and Key_Return the one on the main block, so the
                // two can carry different commands.
                matches = key->key() == Qt::Key_Enter;
                break;
            case VirtualKey::newLine:
                matches = key->key() == Qt::Key_Return && !keypad;
                break;
            }
            if (matches) {
                sendCommand(frame->frame(), entry.command);
                // Leaves the loop at once: the command's handler may destroy the accelerator and
                // so clear the very table being walked.
                return true;
            }
        }
        return false;
    }
};

// One filter serves every frame. The application object must exist by now, which is why the
// constructor calls ensureApplication() first.
void installAcceleratorFilter()
{
    static AcceleratorFilter* filter = nullptr;
    if (filter == nullptr) {
        filter = new AcceleratorFilter;
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

// A frame with an owner is a dialog to the window manager, so that it stays
// above its owner and has no task-bar entry of its own.
Qt::WindowFlags flagsOf(unsigned long style, bool owned)
{
    // CustomizeWindowHint switches off Qt's default decorations, so title bar and buttons appear
    // only for the style bits tested below.
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (style & FrameStyle::titleBar)
        flags |= Qt::WindowTitleHint;
    if (style & FrameStyle::systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & FrameStyle::minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & FrameStyle::maximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

QRect desktopArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

int shellCount = 0;

}  // namespace

// The state behind a frame. The QPointer turns null by itself when Qt deletes the widget, and loop
// is set only while showModally() runs, which is what isModal() tests.
struct IFrameWindow::Frame {
    QPointer<FrameWidget> widget;
    QByteArray title;
    QEventLoop* loop = nullptr;
    unsigned long result = closedResult;
    IWindow* client = nullptr;
};

struct FrameAccess {
    static IFrameWindow::Frame& frame(IFrameWindow& window) { return *window.frame_; }
};

FrameWidget* frameWidgetOf(QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return dynamic_cast<FrameWidget*>(widget->window());
}

// While the frame object exists the event is refused and the window merely hidden, so the widget
// stays and can be shown again. Once the frame is gone, Qt closes the widget in its usual way.
void FrameWidget::closeEvent(QCloseEvent* event)
{
    if (frame_ == nullptr) {
        event->accept();
        return;
    }
    event->ignore();
    if (modal) {
        frame_->dismiss(IFrameWindow::closedResult);
    } else {
        hide();
        QCoreApplication::exit(0);
    }
}

void FrameWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (client)
        client->setGeometry(rect());
}

IFrameWindow::IFrameWindow(const IResourceId& id, IWindow* /*parent: always the desktop*/, IWindow* owner,
                           FrameSource)
    : frame_(std::make_unique<Frame>())
{
    ensureApplication();
    installAcceleratorFilter();
    QWidget* ownerWidget = owner != nullptr && owner->widget() != nullptr ? owner->widget()->window() : nullptr;
    const DialogTemplate* dialog = programResources().dialog(id);
    const QRect desktop = desktopArea();
    FrameWidget* w;
    if (dialog != nullptr) {
        w = new FrameWidget(this, ownerWidget, flagsOf(dialog->style, ownerWidget != nullptr));
        frame_->title = QByteArray(dialog->title);
        w->setWindowTitle(QString::fromLocal8Bit(frame_->title));
        // Template measures are in dialog units, which depend on the font, so the scale is taken
        // from this widget's own font.
        const dialogunits::Scale scale = dialogunits::scaleOf(w->font());
        const int width = dialogunits::toPixelsX(scale, dialog->cx);
        const int height = dialogunits::toPixelsY(scale, dialog->cy);
        if (dialog->style & FrameStyle::sizingBorder)
            w->resize(width, height);
        else
            w->setFixedSize(width, height);
        // The template's place, kept on the screen. move() places the outer
        // corner, so the title bar and border, which the window manager adds
        // around the inside, must fit as well.
        const QRect place = dialogunits::toPixels(scale, dialog->x, dialog->y, dialog->cx, dialog->cy,
                                                  desktop.height());
        const int border = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int titleBar = (dialog->style & FrameStyle::titleBar) ? w->style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
        // Example: on a desktop from 0 to 1023, a width of 400 and a border of 1 give 621 as the
        // greatest left, so a template place of 700 becomes 621. A width of 1100 would give -79;
        // max() lifts that to 0, because clamp needs an upper bound not below the lower, and the
        // window starts at the left edge.
        const int left = std::clamp(desktop.left() + place.left(), desktop.left(),
                                    std::max(desktop.left(), desktop.right() - width - 2 * border));
        const int top = std::clamp(desktop.top() + place.top(), desktop.top(),
                                   std::max(desktop.top(), desktop.bottom() - height - titleBar - 2 * border));
        w->move(left, top);
        buildControls(w, *dialog);
    } else {
        // Without an owner, plain Qt::Window already brings the usual decorations; an owned frame
        // is a Qt::Dialog and has to ask for them one by one.
        w = new FrameWidget(this, ownerWidget,
                            ownerWidget != nullptr
                                ? flagsOf(FrameStyle::titleBar | FrameStyle::systemMenu | FrameStyle::minimizeButton |
                                              FrameStyle::maximizeButton,
                                          true)
                                : Qt::Window);
        const IRectangle rect = nextShellRect();
        w->setGeometry(rect.left(), rect.top(), rect.width(), rect.height());
    }
    w->setProperty(idProperty, QVariant::fromValue<qulonglong>(id));
    frame_->widget = w;
    attachWidget(w, id, true);
    // Comes last, when the controls are built and the frame knows its widget.
    if (dialog != nullptr && (dialog->style & FrameStyle::visible))
        w->show();
}

IFrameWindow::~IFrameWindow()
{
    if (frame_->loop != nullptr)
        frame_->loop->exit();
    if (frame_->widget)
        frame_->widget->forgetFrame();
}

// Blocks in a nested event loop while the program's events go on being handled. For example, a
// handler that calls dismiss(5) hides the frame, stores 5 and ends the loop, and this call returns
// 5.
unsigned long IFrameWindow::showModally()
{
    FrameWidget* w = frame_->widget;
    if (w == nullptr)
        throw IException("frame window without its window");
    // A second run would overwrite the loop pointer, and dismiss() could no longer reach the outer
    // loop.
    if (frame_->loop != nullptr)
        throw IException("frame window runs modally already");
    // Qt takes a new modality only while the window is hidden.
    if (w->isVisible())
        w->hide();
    w->setWindowModality(Qt::ApplicationModal);
    w->modal = true;
    // Clears what an earlier run left, so a loop that ends without dismiss(), as when the
    // application quits, reports closedResult.
    frame_->result = closedResult;
    QEventLoop loop;
    frame_->loop = &loop;
    // However the run ends, an exception included, the frame no longer runs
    // modally and forgets the loop, which lives on this stack only.
    struct EndOfRun {
        Frame& frame;
        // Hides before resetting the modality, for the same reason as above. The widget is tested
        // again because it may have been deleted during the run.
        ~EndOfRun()
        {
            frame.loop = nullptr;
            if (frame.widget) {
                frame.widget->modal = false;
                frame.widget->hide();
                frame.widget->setWindowModality(Qt::NonModal);
            }
        }
    } endOfRun{*frame_};
    w->show();
    setFocus();
    loop.exec(QEventLoop::DialogExec);
    return frame_->result;
}

bool IFrameWindow::isModal() const
{
    return frame_->loop != nullptr;
}

// exit() only tells the loop to stop; showModally() returns after the calling handler has
// finished. Without a modal run the result is dropped.
IFrameWindow& IFrameWindow::dismiss(unsigned long result)
{
    if (frame_->widget)
        frame_->widget->hide();
    if (frame_->loop != nullptr) {
        frame_->result = result;
        frame_->loop->exit();
    }
    return *this;
}

IFrameWindow& IFrameWindow::setIcon(const IResourceId& iconId)
{
    const IconResource* icon = programResources().icon(iconId);
    if (icon == nullptr)
        throw IException("no icon with id " + IString::fromUnsigned(static_cast<std::uint32_t>(iconId.id())));
    if (frame_->widget)
        frame_->widget->setWindowIcon(QIcon(QPixmap(icon->xpm)));
    return *this;
}

// Two pointers are kept: the window for client() and its widget for resizeEvent(). A null client
// ends the resizing but leaves the former client's widget where it is.
IFrameWindow& IFrameWindow::setClient(IWindow* client)
{
    FrameWidget* w = frame_->widget;
    if (w == nullptr)
        return *this;
    frame_->client = client;
    w->client = client != nullptr ? client->widget() : nullptr;
    if (w->client) {
        if (w->client->parentWidget() != w)
            w->client->setParent(w);
        // Sized right away, since the next resizeEvent() comes only when the frame changes its
        // size.
        w->client->setGeometry(w->rect());
    }
    return *this;
}

IWindow* IFrameWindow::client() const
{
    return frame_->client;
}

IFrameWindow& IFrameWindow::addToWindowList()
{
    return *this;
}

// Returns the bytes as they were set while the window still shows their decoded form. A byte that
// the locale cannot decode would be lost on the way back from Qt's text. A title changed on the
// widget itself is converted instead.
IString IFrameWindow::title() const
{
    if (!frame_->widget)
        return IString();
    if (frame_->widget->windowTitle() == QString::fromLocal8Bit(frame_->title))
        return fromBytes(frame_->title);
    return fromQt(frame_->widget->windowTitle());
}

// Each call moves the cascade on, whether or not a frame is made from the result. On a 1024 by 768
// desktop at 0,0 the size is 768 by 576; the places run 64,48, then 88,72, up to 232,216 for the
// eighth, and the ninth is 64,48 again.
IRectangle IFrameWindow::nextShellRect()
{
    ensureApplication();
    const QRect desktop = desktopArea();
    const int width = desktop.width() * 3 / 4;
    const int height = desktop.height() * 3 / 4;
    const int step = 24;
    const int n = shellCount++ % 8;
    return IRectangle(desktop.left() + desktop.width() / 16 + n * step, desktop.top() + desktop.height() / 16 + n * step,
                      width, height);
}

// The frame is borrowed, must not be null for the calls below and must outlive this object.
ITitle::ITitle(IFrameWindow* frame) : frame_(frame) {}

ITitle& ITitle::setTitleText(const IString& text)
{
    IFrameWindow::Frame& frame = FrameAccess::frame(*frame_);
    // Bytes and window title change together, because IFrameWindow::title() compares the two.
    frame.title = bytesOf(text);
    if (frame.widget)
        frame.widget->setWindowTitle(toQt(text));
    return *this;
}

IString ITitle::text() const
{
    return frame_->title();
}

IAccelerator::IAccelerator(const IResourceId& id, IWindow* frame) : frame_(frame), id_(id)
{
    const AcceleratorTable* table = programResources().accelerator(id);
    if (table == nullptr)
        throw IException("no accelerator table with id " + IString::fromUnsigned(static_cast<std::uint32_t>(id.id())));
    FrameWidget* w = frame != nullptr ? dynamic_cast<FrameWidget*>(frame->widget()) : nullptr;
    if (w == nullptr)
        throw IException("accelerator table for a window that is no frame");
    // The entries are copied into the widget, where the event filter reads them, and replace any
    // table already there.
    w->accelerators.assign(table->entries.begin(), table->entries.end());
}

// Empties the frame's table whichever accelerator filled it, so a frame holds one table at a time.
// frame_ cannot be null here, as the constructor throws in that case.
IAccelerator::~IAccelerator()
{
    if (FrameWidget* w = dynamic_cast<FrameWidget*>(frame_->widget()))
        w->accelerators.clear();
}
