#include "iframewindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "dialogunits.h"
#include "eventrun.h"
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

// The frame of an id without a template: Qt's default decoration, or for an
// owned one the same buttons on a dialog of the owner.
Qt::WindowFlags plainFrameFlags(bool owned)
{
    if (!owned)
        return Qt::Window;
    return flagsOf(FrameStyle::titleBar | FrameStyle::systemMenu | FrameStyle::minimizeButton |
                       FrameStyle::maximizeButton,
                   true);
}

QRect desktopArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

int shellCount = 0;

// An owned frame is a dialog of its owner and modal from the start: Qt and
// the window manager take a window's modality when it is mapped, and such a
// frame may stand on screen before its run begins (the result dialog, while
// the evaluation puts its questions over it).
FrameWidget* newFrameWidget(IFrameWindow* frame, QWidget* owner, Qt::WindowFlags flags)
{
    auto* w = new FrameWidget(frame, owner, flags);
    if (owner != nullptr)
        w->setWindowModality(Qt::ApplicationModal);
    return w;
}

QRect toQRect(const IRectangle& rect)
{
    return QRect(rect.left(), rect.top(), rect.width(), rect.height());
}

// The template's size is the inside of the window.
void sizeFromTemplate(FrameWidget* w, const DialogTemplate& dialog, const dialogunits::Scale& scale)
{
    const int width = dialogunits::toPixelsX(scale, dialog.cx);
    const int height = dialogunits::toPixelsY(scale, dialog.cy);
    if (dialog.style & FrameStyle::sizingBorder)
        w->resize(width, height);
    else
        w->setFixedSize(width, height);
}

// Hides a frame at the end of its run. An owned frame stays modal for its
// next showing.
void endModalShow(FrameWidget* w, bool owned)
{
    w->hide();
    if (!owned)
        w->setWindowModality(Qt::NonModal);
    activateAfterModalRun(w->parentWidget());
}

// The frame the window manager puts around the inside, as far as it can be
// known before the window has been framed.
QMargins estimatedFrame(const QWidget* w, unsigned long style)
{
    const int border = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int titleBar = (style & FrameStyle::titleBar) ? w->style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    return QMargins(border, titleBar + border, border, border);
}

// The template's (x, y) is the lower-left corner of the whole frame.
void placeFromTemplate(FrameWidget* w, const DialogTemplate& dialog, const dialogunits::Scale& scale)
{
    const QRect desktop = desktopArea();
    w->placeLowerLeft(QPoint(desktop.left() + dialogunits::toPixelsX(scale, dialog.x),
                             desktop.top() + desktop.height() - dialogunits::toPixelsY(scale, dialog.y)),
                      estimatedFrame(w, dialog.style));
}

// A visible template shows its frame. One without an owner may yet run
// modally (the zone question), so it goes on screen when the program next
// waits for input, unless its run has shown it first: either way it is
// mapped once, with the modality it keeps.
void showAsTemplateSays(FrameWidget* w)
{
    if (w->isModal()) {
        w->show();
        return;
    }
    QPointer<FrameWidget> frame(w);
    QTimer::singleShot(0, w, [frame] {
        if (frame && !frame->testAttribute(Qt::WA_WState_ExplicitShowHide))
            frame->show();
    });
}

}  // namespace

struct IFrameWindow::Frame {
    QPointer<FrameWidget> widget;
    IString title;
    QEventLoop* loop = nullptr;
    unsigned long result = closedResult;
    IWindow* client = nullptr;
    bool owned = false;
};

struct FrameAccess {
    static IFrameWindow::Frame& frame(IFrameWindow& window) { return *window.frame_; }
};

void activateAfterModalRun(QWidget* owner)
{
    QWidget* next = QApplication::activeModalWidget();
    if (next == nullptr)
        next = owner;
    if (next != nullptr && next->isVisible())
        takeInputFocus(next);
}

FrameWidget* frameWidgetOf(QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return dynamic_cast<FrameWidget*>(widget->window());
}

void FrameWidget::placeLowerLeft(QPoint corner, const QMargins& estimatedFrame)
{
    corner_ = corner;
    applyPlace(estimatedFrame);
}

void FrameWidget::applyPlace(const QMargins& frame)
{
    const QRect desktop = desktopArea();
    const int outerWidth = width() + frame.left() + frame.right();
    const int outerHeight = height() + frame.top() + frame.bottom();
    const int left = std::clamp(corner_->x(), desktop.left(), std::max(desktop.left(), desktop.right() + 1 - outerWidth));
    const int top = std::clamp(corner_->y() - outerHeight, desktop.top(),
                               std::max(desktop.top(), desktop.bottom() + 1 - outerHeight));
    // For a window, move() places the outer corner of its frame.
    if (pos() != QPoint(left, top))
        move(left, top);
}

bool FrameWidget::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show && activateWhenShown) {
        activateWhenShown = false;
        activateWindow();
    }
    // The window manager tells the frame it has drawn only once the window is
    // mapped; then the place is set with it, and left to the user after.
    if (corner_ && (event->type() == QEvent::Move || event->type() == QEvent::Show) && windowHandle() != nullptr) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull()) {
            applyPlace(frame);
            corner_.reset();
        }
    }
    return handled;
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
    QWidget* ownerWidget = topLevelOf(owner);
    frame_->owned = ownerWidget != nullptr;
    const DialogTemplate* dialog = programResources().dialog(id);
    const Qt::WindowFlags flags = dialog != nullptr ? flagsOf(dialog->style, frame_->owned)
                                                    : plainFrameFlags(frame_->owned);
    FrameWidget* w = newFrameWidget(this, ownerWidget, flags);
    frame_->widget = w;
    w->setProperty(idProperty, QVariant::fromValue<qulonglong>(id));
    attachWidget(*this, w, id, true);
    if (dialog != nullptr)
        buildFromTemplate(*dialog);
    else
        w->setGeometry(toQRect(nextShellRect()));
}

void IFrameWindow::buildFromTemplate(const DialogTemplate& dialog)
{
    FrameWidget* w = frame_->widget;
    frame_->title = IString(dialog.title);
    w->setWindowTitle(toQt(frame_->title));
    // The frame's font, measured once for the frame and all its controls.
    const dialogunits::Scale scale = dialogunits::scaleOf(w->font());
    sizeFromTemplate(w, dialog, scale);
    placeFromTemplate(w, dialog, scale);
    buildControls(w, dialog, scale);
    if (dialog.style & FrameStyle::visible)
        showAsTemplateSays(w);
}

IFrameWindow::~IFrameWindow()
{
    if (frame_->loop != nullptr)
        frame_->loop->exit();
    if (frame_->widget)
        frame_->widget->forgetFrame();
}

unsigned long IFrameWindow::showModally()
{
    FrameWidget* w = frame_->widget;
    if (w == nullptr)
        throw IException("frame window without its window");
    if (frame_->loop != nullptr)
        throw IException("frame window runs modally already");
    // Qt and the window manager take the modality when the window is
    // mapped; hidden and shown again at once, some window managers lose it.
    if (w->isVisible() && !w->isModal())
        throw IException("frame window on screen without modality cannot run modally");
    w->setWindowModality(Qt::ApplicationModal);
    w->modal = true;
    frame_->result = closedResult;
    QEventLoop loop;
    frame_->loop = &loop;
    // However the run ends, an exception included, the frame no longer runs
    // modally and forgets the loop, which lives on this stack only.
    struct EndOfRun {
        Frame& frame;
        ~EndOfRun()
        {
            frame.loop = nullptr;
            if (frame.widget) {
                frame.widget->modal = false;
                endModalShow(frame.widget, frame.owned);
            }
        }
    } endOfRun{*frame_};
    w->show();
    setFocus();
    execRun(loop, QEventLoop::DialogExec);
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

IFrameWindow& IFrameWindow::setClient(IWindow* client)
{
    FrameWidget* w = frame_->widget;
    if (w == nullptr)
        return *this;
    frame_->client = client;
    w->client = client != nullptr ? widgetOf(*client) : nullptr;
    if (w->client) {
        if (w->client->parentWidget() != w)
            w->client->setParent(w);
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

IString IFrameWindow::title() const
{
    if (!frame_->widget)
        return IString();
    if (frame_->widget->windowTitle() == toQt(frame_->title))
        return frame_->title;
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
    frame.title = text;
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
    FrameWidget* w = frame != nullptr ? dynamic_cast<FrameWidget*>(widgetOf(*frame)) : nullptr;
    if (w == nullptr)
        throw IException("accelerator table for a window that is no frame");
    w->accelerators.assign(table->entries.begin(), table->entries.end());
}

IAccelerator::~IAccelerator()
{
    if (FrameWidget* w = dynamic_cast<FrameWidget*>(widgetOf(*frame_)))
        w->accelerators.clear();
}
