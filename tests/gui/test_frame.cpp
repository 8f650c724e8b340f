// Frames: modal runs and their results, keys that only accelerator tables
// turn into commands, the command handlers, closing, the plain frame.

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "dialogunits.h"
#include "iapplication.h"
#include "icontrols.h"
#include "iexception.h"
#include "iframewindow.h"
#include "ihandler.h"
#include "kalvento.h"
#include "modalscript.h"
#include "qtwarnings.h"
#include "screen.h"
#include "thrower.h"
#include "windowinternals.h"

namespace {

// Records every command; dismisses the frame on the ids it is told.
class Recorder : public ICommandHandler {
public:
    // The frame is held by reference and the handler attaches itself here, so the frame has to
    // outlive the recorder: declare the frame first. The answer is what handleCommand returns:
    // true stops the command at this recorder, false lets it go on to the handler attached before
    // it.
    explicit Recorder(IFrameWindow& frame, bool answer = true) : frame_(frame), answer_(answer)
    {
        handleEventsFor(&frame);
    }

    // In order of arrival, with duplicates kept, so a comparison with a one-element vector also
    // proves that the command came only once.
    std::vector<unsigned long> commands;
    // While this is empty the recorder only watches, and something else has to end a modal run. It
    // must be filled before the click that is to dismiss the frame.
    std::vector<unsigned long> dismissOn;

protected:
    bool handleCommand(ICommandEvent& event) override
    {
        commands.push_back(event.commandId());
        EXPECT_EQ(event.window(), &frame_);
        // dismiss is called while showModally is still on the stack, and the id given here becomes
        // its return value. With dismissOn = {ID_OK}, a click on OK is recorded and ends the run
        // with ID_OK, while an ID_CANCEL would be recorded and leave the frame running.
        for (unsigned long id : dismissOn) {
            if (id == event.commandId())
                frame_.dismiss(id);
        }
        return answer_;
    }

private:
    IFrameWindow& frame_;
    bool answer_;
};

}  // namespace

TEST(ModalRun, ShowModallyReturnsTheResultOfTheDismissingCommand)
{
    // Frame, recorder and script are made anew for each button, so no result or recorded command
    // carries over. Three different ids show that the result follows the dismissing command and is
    // not a fixed value.
    for (unsigned long button : {ID_OK, ID_RESULT_DETAIL, ID_RESULT_SAVE}) {
        IFrameWindow frame(ID_RESULT);
        Recorder recorder(frame);
        recorder.dismissOn = {button};
        ModalScript script;
        // The step has to be queued before showModally, which does not return until the frame is
        // dismissed.
        script.then(clickStep(button));
        EXPECT_EQ(frame.showModally(), button);
        EXPECT_TRUE(script.done());
        EXPECT_FALSE(frame.isVisible()) << "a dismissed frame is hidden";
        EXPECT_FALSE(frame.isModal());
        EXPECT_EQ(recorder.commands, std::vector<unsigned long>{button});
    }
}

TEST(ModalRun, ClosingAModalFrameFromItsTitleBarEndsTheRun)
{
    IFrameWindow frame(ID_UNKNOWNNODE);
    Recorder recorder(frame);
    ModalScript script;
    script.then(closeStep());
    // The recorder dismisses on nothing here, so this result can come only from the close step.
    EXPECT_EQ(frame.showModally(), IFrameWindow::closedResult);
    EXPECT_EQ(script.acted(), 1u);
    EXPECT_TRUE(recorder.commands.empty()) << "closing sends no command";
}

TEST(ModalRun, AModalFrameBlocksItsOwnerAndGivesItTheFocusBackAtTheEnd)
{
    IFrameWindow owner(ID_MAINWINDOW);
    Recorder ownerRecorder(owner);
    // As the program brings up its main window.
    owner.setFocus();
    owner.show();
    // An assertion that stops the test: the focus checks below mean nothing if the owner has not
    // reached the screen.
    ASSERT_TRUE(waitUntilOnScreen(widgetOf(owner)));
    // Armed before the dialog is made: an owned frame stands on screen, modal,
    // from creation.
    ModalScript script;
    IFrameWindow dialog(ID_ABOUT, nullptr, &owner);
    Recorder recorder(dialog);
    recorder.dismissOn = {ID_OK};
    // Starts as true so that the check after the run fails if the step that samples the focus was
    // never carried out.
    bool ownerHadTheFocus = true;
    script.then([&](QWidget* window) {
        EXPECT_EQ(window, widgetOf(dialog));
        EXPECT_EQ(QApplication::activeModalWidget(), widgetOf(dialog));
        ownerHadTheFocus = hasInputFocus(widgetOf(owner));
        // A click on the owner's button does nothing while the dialog runs.
        clickAsTheUser(controlById(widgetOf(owner), ID_MAIN_ABOUT));
        clickControl(window, ID_OK);
    });
    EXPECT_EQ(dialog.showModally(), ID_OK);
    EXPECT_FALSE(ownerHadTheFocus);
    EXPECT_TRUE(ownerRecorder.commands.empty()) << "the owner took a click while its dialog ran";
    // The window system hands the focus back through events, which may arrive after showModally
    // has returned, so the check waits for it.
    EXPECT_TRUE(waitUntil([&] { return hasInputFocus(widgetOf(owner)); })) << "the owner has the focus again";
    EXPECT_FALSE(isViewable(widgetOf(dialog)));
    EXPECT_EQ(widgetOf(dialog)->parentWidget(), widgetOf(owner)) << "the owner's window holds the dialog's";
}

TEST(ModalRun, AnExceptionThatLeavesTheRunEndsItCleanly)
{
    IFrameWindow owner(ID_MAINWINDOW);
    {
        // Each script is armed before its dialog is made: an owned frame is
        // modal, and stands on screen, from creation.
        ModalScript script;
        IFrameWindow dialog(ID_ABOUT, nullptr, &owner);
        Thrower thrower(&dialog, ID_OK, [] { throw IException("raised inside the modal run"); });
        script.then(clickStep(ID_OK));
        // EXPECT_THROW alone would not tell which way the exception went. Qt does not support
        // exceptions passing through its event loop, and the warnings collected here show whether
        // one did.
        QtWarnings warnings;
        EXPECT_THROW(dialog.showModally(), IException);
        EXPECT_FALSE(warnings.sawException()) << "the exception went through Qt's event loop";
        EXPECT_FALSE(dialog.isModal());
        EXPECT_FALSE(widgetOf(dialog)->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The frame can run again, and ends as usual.
        thrower.stopHandlingEventsFor(&dialog);
        // A zero timer fires only when an event loop runs, and the next one is the loop that
        // showModally starts. The dismissal therefore reaches a frame that is already running,
        // although it is queued beforehand.
        QTimer::singleShot(0, [&dialog] { dialog.dismiss(ID_OK); });
        EXPECT_EQ(dialog.showModally(), ID_OK);
    }
    // Its destruction after the exception must not touch the ended loop.
    ModalScript script;
    // Unlike the first dialog, this one is not run a second time, so it is destroyed in the very
    // state in which the exception left it.
    IFrameWindow again(ID_ABOUT, nullptr, &owner);
    Thrower thrower(&again, ID_OK, [] { throw IException("raised once more"); });
    script.then(clickStep(ID_OK));
    EXPECT_THROW(again.showModally(), IException);
}

// Taking the modality would need a hide and show of the mapped window, which
// twm and icewm answer by destroying its frame: the run would never end.
TEST(ModalRun, AFrameOnScreenWithoutModalityIsRefusedARun)
{
    IFrameWindow frame(ID_MAINWINDOW);
    frame.show();
    ASSERT_TRUE(waitUntilOnScreen(widgetOf(frame)));
    // Should the run start after all, this ends it, and the test fails.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&frame] { frame.dismiss(ID_CANCEL); });
    // With 0 ms the guard would fire in the first pass of a loop. The refusal has to come before
    // any loop starts, and stopping the guard afterwards keeps a late dismissal from reaching the
    // second run below.
    guard.start(0);
    EXPECT_THROW(frame.showModally(), IException);
    guard.stop();
    EXPECT_FALSE(frame.isModal());
    EXPECT_TRUE(isViewable(widgetOf(frame))) << "the refused frame stays on screen";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Hidden, it can run: the run maps it modal.
    frame.hide();
    // The frame's widget is the timer's context object, so Qt drops the call if the widget is
    // destroyed before the timer fires.
    QTimer::singleShot(0, widgetOf(frame), [&frame] { frame.dismiss(ID_OK); });
    EXPECT_EQ(frame.showModally(), ID_OK);
}

TEST(ModalRun, AnOwnedFrameIsADialogOfItsOwnerToTheWindowManager)
{
    IFrameWindow owner(ID_MAINWINDOW);
    IFrameWindow owned(ID_ABOUT, nullptr, &owner);
    IFrameWindow plainOwned(1000, nullptr, &owner);
    IFrameWindow unowned(ID_UNKNOWNNODE);
    owner.show();
    plainOwned.show();
    for (IFrameWindow* frame : {&owned, &plainOwned}) {
        // A widget has no window handle until its native window exists. Stopping here keeps the
        // transientParent check below from going through a null pointer.
        ASSERT_NE(widgetOf(*frame)->windowHandle(), nullptr);
        EXPECT_EQ(widgetOf(*frame)->windowType(), Qt::Dialog);
        EXPECT_EQ(widgetOf(*frame)->windowHandle()->transientParent(), widgetOf(owner)->windowHandle());
    }
    EXPECT_TRUE(widgetOf(plainOwned)->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(widgetOf(unowned)->windowType(), Qt::Window);
    EXPECT_EQ(widgetOf(owner)->windowType(), Qt::Window);
}

TEST(ModalRun, NestedRunsEndInnermostFirst)
{
    IFrameWindow outer(ID_RESULT);
    Recorder outerRecorder(outer);
    outerRecorder.dismissOn = {ID_OK};
    unsigned long innerResult = 0;
    // Set in the first step and compared in the second, which gets no other access to the inner
    // frame. A QPointer turns null once the widget is destroyed, so it cannot dangle after the
    // inner frame is gone.
    QPointer<QWidget> innerWidget;
    ModalScript script;
    // The steps interleave with the runs. The first step blocks in inner.showModally(); the second
    // is carried out inside that nested run and ends it; only then does the first step finish and
    // destroy the inner frame. The third step finds the outer frame modal again and ends the outer
    // run.
    script.then([&](QWidget*) {
              // Made while the outer frame runs, as a dialog opened from it.
              IFrameWindow inner(ID_ABOUT, nullptr, &outer);
              Recorder innerRecorder(inner);
              innerRecorder.dismissOn = {ID_OK};
              innerWidget = widgetOf(inner);
              innerResult = inner.showModally();
          })
        .then([&](QWidget* window) {
            EXPECT_EQ(window, innerWidget);
            clickControl(window, ID_OK);
        })
        .then([&](QWidget* window) {
            EXPECT_EQ(window, widgetOf(outer)) << "the outer frame is modal again";
            clickControl(window, ID_OK);
        });
    EXPECT_EQ(outer.showModally(), ID_OK);
    EXPECT_EQ(innerResult, ID_OK);
    EXPECT_EQ(script.acted(), 3u);
}

// Keys.

namespace {

struct KeyCase {
    const char* name;
    Qt::Key key;
    // Qt reports keys of the keypad with KeypadModifier set, so the two Enter keys differ both in
    // key code and in modifiers and need a case each.
    Qt::KeyboardModifiers modifiers;
};

// The accelerator test below picks entries by index: 0 is Esc, 1 is Enter, 2 is keypad Enter. Add
// new keys at the end, or its cases change their meaning.
const KeyCase keys[] = {
    {"Esc", Qt::Key_Escape, Qt::NoModifier},
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
};

}  // namespace

TEST(Keys, WithoutAnAcceleratorTableNoKeyClosesAFrameOrPressesAButton)
{
    for (const KeyCase& c : keys) {
        IFrameWindow frame(ID_RESULT);
        Recorder recorder(frame);
        recorder.dismissOn = {ID_CANCEL};
        ModalScript script(500);
        script.then([&](QWidget* window) {
            // The focus on a push button: Enter must not press it.
            controlById(window, ID_OK)->setFocus();
            typeKey(window, c.key, c.modifiers);
            // The step returns to the event loop first, so that anything the key has set off gets
            // 50 ms to act. The checks then run while the frame should still be modal, and the
            // explicit dismiss ends the run because no command is expected to.
            QTimer::singleShot(50, window, [&] {
                EXPECT_TRUE(frame.isModal()) << c.name << " ended the run";
                EXPECT_TRUE(recorder.commands.empty()) << c.name << " sent a command";
                frame.dismiss(ID_CANCEL);
            });
        });
        EXPECT_EQ(frame.showModally(), ID_CANCEL) << c.name;
    }
}

TEST(Keys, TheAcceleratorTableSendsItsCommandsWhateverHasTheFocus)
{
    // The dialog id serves both as the frame's template and as the id of its accelerator table. An
    // empty expected list means that the key must send nothing at all, not even the command of the
    // focused control.
    struct Case {
        unsigned long dialog;
        KeyCase key;
        unsigned long focused;
        std::vector<unsigned long> expected;
    };
    // Two examples: Esc in the main window with the focus in ID_MAIN_COSTFILE must give
    // ID_MAIN_ESCAPE, although that control would get the key first. Enter with the focus on the
    // button ID_MAIN_CALCULATE must give nothing, so the focused button is not pressed either.
    const std::vector<Case> cases{
        {ID_ABOUT, keys[0], ID_OK, {ID_CANCEL}},
        {ID_ABOUT, keys[1], ID_OK, {ID_OK}},
        {ID_ABOUT, keys[2], ID_OK, {ID_OK}},
        {ID_MAINWINDOW, keys[0], ID_MAIN_COSTFILE, {ID_MAIN_ESCAPE}},
        {ID_MAINWINDOW, keys[1], ID_MAIN_CALCULATE, {}},
        {ID_SETUP, keys[0], ID_SETUP_ADDRESS, {ID_CANCEL}},
        {ID_SETUP, keys[1], ID_OK, {}},
        {ID_SETUP, keys[0], ID_SETUP_NODELIST, {ID_CANCEL}},
        {ID_UNKNOWNNODE, keys[0], ID_ZONEBOX, {ID_CANCEL}},
        {ID_UNKNOWNNODE, keys[2], ID_ADD, {}},
        {ID_RESULT, keys[0], ID_RESULT_SAVE, {ID_CANCEL}},
    };
    for (const Case& c : cases) {
        IFrameWindow frame(c.dialog);
        IAccelerator accelerator(c.dialog, &frame);
        Recorder recorder(frame);
        frame.setFocus();
        // The control with this id may pass its focus to a proxy widget. If it has one, the focus
        // is given to the proxy directly, so that the key starts from the widget that really takes
        // input.
        QWidget* focused = controlById(widgetOf(frame), c.focused);
        ASSERT_NE(focused, nullptr);
        (focused->focusProxy() ? focused->focusProxy() : focused)->setFocus();
        typeKey(widgetOf(frame), c.key.key, c.key.modifiers);
        EXPECT_EQ(recorder.commands, c.expected) << c.key.name << " in template " << c.dialog;
    }
}

TEST(Keys, AnAcceleratorTableActsOnlyWhileItsObjectLives)
{
    IFrameWindow frame(ID_ABOUT);
    Recorder recorder(frame);
    {
        // The block bounds the table's life. Esc is typed once inside and once after it, and the
        // single ID_CANCEL expected at the end must come from the first.
        IAccelerator accelerator(ID_ABOUT, &frame);
        QTest::keyClick(widgetOf(frame), Qt::Key_Escape);
    }
    QTest::keyClick(widgetOf(frame), Qt::Key_Escape);
    EXPECT_EQ(recorder.commands, std::vector<unsigned long>{ID_CANCEL});
}

TEST(Keys, ATableThatDoesNotExistIsAnError)
{
    IFrameWindow frame(ID_ABOUT);
    // The object is built inside the macro because it is the constructor that has to throw.
    EXPECT_THROW(IAccelerator(4711, &frame), IException);
}

// Handlers.

TEST(Handlers, TheLastAttachedIsAskedFirstAndAHandledCommandGoesNoFurther)
{
    IFrameWindow frame(ID_ABOUT);
    Recorder first(frame, true);
    Recorder second(frame, false);  // passes every command on
    clickControl(widgetOf(frame), ID_OK);
    EXPECT_EQ(second.commands, std::vector<unsigned long>{ID_OK});
    EXPECT_EQ(first.commands, std::vector<unsigned long>{ID_OK});

    // A third recorder that answers true now stands in front. The second click stops there, so
    // second stays at the one command it got from the first click.
    Recorder third(frame, true);
    clickControl(widgetOf(frame), ID_OK);
    EXPECT_EQ(third.commands, std::vector<unsigned long>{ID_OK});
    EXPECT_EQ(second.commands.size(), 1u) << "third handled it";
}

TEST(Handlers, ADetachedOrDestroyedHandlerGetsNoMoreCommands)
{
    IFrameWindow frame(ID_ABOUT);
    Recorder kept(frame);
    {
        // Destroyed at once while the frame lives on. The click below would call into a dead
        // object if the destructor left it attached.
        Recorder destroyed(frame);
    }
    Recorder detached(frame);
    // Detached but still alive, so its list can be read after the click to show that nothing
    // arrived.
    detached.stopHandlingEventsFor(&frame);
    clickControl(widgetOf(frame), ID_OK);
    EXPECT_EQ(kept.commands, std::vector<unsigned long>{ID_OK});
    EXPECT_TRUE(detached.commands.empty());
}

TEST(Handlers, ADisabledButtonSendsNothing)
{
    IFrameWindow frame(ID_MAINWINDOW);
    Recorder recorder(frame);
    // Stands for the button that the template has already made: disabling it through this object
    // must affect the widget that controlById finds.
    IPushButton about(ID_MAIN_ABOUT, &frame);
    QWidget* button = controlById(widgetOf(frame), ID_MAIN_ABOUT);
    about.disable();
    EXPECT_FALSE(about.isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    about.enable();
    QTest::mouseClick(button, Qt::LeftButton);
    // Two clicks, one command: the click on the disabled button was swallowed, and the one after
    // enable() got through.
    EXPECT_EQ(recorder.commands, std::vector<unsigned long>{ID_MAIN_ABOUT});
}

// Closing the main window ends the application's run.

namespace {

// Ends an application's run that does not end by itself within 3 s, so
// that the test fails instead of hanging.
class RunDeadline {
public:
    RunDeadline()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            ADD_FAILURE() << "the run did not end";
            QCoreApplication::exit(1);
        });
        timer_.start(3000);
    }

private:
    // A member, so that destroying the deadline stops the timer. A run that ends in time leaves no
    // pending exit that could cut short a later run.
    QTimer timer_;
};

}  // namespace

TEST(ApplicationRun, ClosingANonModalFrameEndsTheRun)
{
    IFrameWindow frame(ID_MAINWINDOW);
    Recorder recorder(frame);
    // Tells a run that was ended by the close from one that returned at once by itself.
    bool closedByTimer = false;
    QTimer::singleShot(20, widgetOf(frame), [&] {
        closedByTimer = true;
        widgetOf(frame)->close();
    });
    RunDeadline deadline;
    ICurrentApplication::current().run();
    EXPECT_TRUE(closedByTimer);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(recorder.commands.empty());
}

// The plain frame of an id without a template.

TEST(PlainFrame, HasTheDefaultFrameStyleAndStartsHidden)
{
    IFrameWindow frame(ID_DETAIL);
    QWidget* window = widgetOf(frame);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->children().isEmpty() || window->findChildren<QPushButton*>().isEmpty());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::Window);
    EXPECT_FALSE(flags & Qt::CustomizeWindowHint) << "Qt's default decoration: title, menu, min, max, border";
    // Equal minimum and maximum sizes would fix the window's size; different ones leave it
    // resizable.
    EXPECT_NE(window->minimumSize(), window->maximumSize()) << "a sizing border";
    EXPECT_TRUE(window->windowTitle().isEmpty());
}

TEST(PlainFrame, FramesCascadeOverTheScreen)
{
    // Each call moves the cascade on, so the result depends on the calls made before it. The test
    // therefore compares two successive rectangles and no absolute position.
    const IRectangle first = IFrameWindow::nextShellRect();
    const IRectangle second = IFrameWindow::nextShellRect();
    EXPECT_GT(second.left(), first.left());
    EXPECT_GT(second.top(), first.top());
    EXPECT_EQ(second.width(), first.width());
    EXPECT_FALSE(first.isEmpty());
}

TEST(PlainFrame, TheClientFillsTheFrameAndFollowsItsSize)
{
    IFrameWindow frame(ID_DETAIL);
    // Owned by the frame's widget as its Qt parent and deleted with it. The wrapper below is
    // declared after the frame, so it goes first, while this widget still exists.
    auto* client = new QWidget(widgetOf(frame));
    class Wrapped : public IWindow {
    public:
        explicit Wrapped(QWidget* w) { attachWidget(*this, w, 1002, false); }
    } wrapped(client);
    frame.setClient(&wrapped);
    EXPECT_EQ(frame.client(), &wrapped);
    // Checked before the frame is shown: setClient itself has to lay the client out, without
    // waiting for a resize event.
    EXPECT_EQ(client->geometry(), widgetOf(frame)->rect());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(frame)));
    widgetOf(frame)->resize(400, 300);
    // A window manager may apply the new size later or adjust it, so the test waits for the size
    // before it looks at the client.
    EXPECT_TRUE(QTest::qWaitFor([&] { return widgetOf(frame)->size() == QSize(400, 300); }, 1000));
    EXPECT_EQ(client->geometry(), QRect(0, 0, 400, 300));
}

TEST(Frames, TitleIconAndTheTemplatesThatDoNotExist)
{
    IFrameWindow frame(ID_DETAIL);
    ITitle title(&frame);
    title.setTitleText("Detail Modus");
    EXPECT_EQ(widgetOf(frame)->windowTitle(), QStringLiteral("Detail Modus"));
    EXPECT_EQ(frame.title(), IString("Detail Modus"));

    frame.setIcon(ID_ICON);
    const QIcon icon = widgetOf(frame)->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // value(0) gives an invalid QSize for an empty list, so an icon without sizes fails the
    // comparison instead of being indexed out of range.
    EXPECT_EQ(icon.availableSizes().value(0), QSize(32, 32));
    EXPECT_THROW(frame.setIcon(4711), IException);
}

TEST(Frames, AFrameGivenTheFocusPutsItOnItsFirstTabStop)
{
    struct Case {
        unsigned long dialog;
        unsigned long first;
    };
    for (const Case& c : {Case{ID_UNKNOWNNODE, ID_OK}, Case{ID_SETUP, ID_SETUP_NODELIST}, Case{ID_ABOUT, ID_OK}}) {
        IFrameWindow frame(c.dialog);
        // Given before the frame has come on screen: it takes it when it comes.
        frame.setFocus();
        ASSERT_TRUE(waitUntilOnScreen(widgetOf(frame)));
        // focusWidget names the child that holds the focus within this window, even while the
        // window is not the active one, so the check does not depend on the window manager
        // activating the frame.
        EXPECT_EQ(widgetOf(frame)->focusWidget(), controlById(widgetOf(frame), c.first)) << c.dialog;
    }
}

TEST(Frames, ATitleKeepsItsBytes)
{
    IFrameWindow frame(ID_DETAIL);
    // Ten bytes: eight up to the "f", then 0xfc, then "r". A lone 0xfc is not valid UTF-8, so a
    // title that went through a UTF-8 conversion and back would come out changed.
    const IString latin1("Kosten f\xfcr", 10);  // not UTF-8
    ITitle(&frame).setTitleText(latin1);
    EXPECT_EQ(frame.title(), latin1);
}

// An exception that a command throws ends every run and leaves through the
// run that started them, never through Qt's event loop.

namespace {

struct Raised {
    const char* name;
    std::function<void()> raise;
    bool isIException;
};

// One exception of the library's own type and one that does not derive from it, so code that
// catches only IException on the way would fail the second case. The true passed to IException is
// what isRecoverable has to return at the end.
const Raised raised[] = {
    {"IException", [] { throw IException("no control 4711", true); }, true},
    {"bad_alloc", [] { throw std::bad_alloc(); }, false},
};

// Where the throwing command comes from.
enum class Origin { mainButton, mainKey, modalDialogButton, nestedDialogButton };

struct OriginCase {
    const char* name;
    Origin origin;
};

const OriginCase origins[] = {
    {"a push button of the main frame", Origin::mainButton},
    {"an accelerator key of the main frame", Origin::mainKey},
    {"a push button of a modal dialog opened by a command", Origin::modalDialogButton},
    {"a push button of a modal dialog opened from a modal dialog", Origin::nestedDialogButton},
};

// On the command, opens the about template modally, whose "OK" throws; or,
// nested, the setup template, whose "+" opens the about template in turn.
class DialogOpener : public ICommandHandler {
public:
    // Only a reference to the raised entry is kept, so the entry must outlive the opener; those of
    // the array above do. The inner opener is made without the nested argument, which ends the
    // nesting after one level.
    DialogOpener(IFrameWindow& owner, unsigned long commandId, const Raised& raised, bool nested = false)
        : owner_(owner), commandId_(commandId), raised_(raised), nested_(nested)
    {
        handleEventsFor(&owner);
    }

    QPointer<QWidget> dialogWidget;
    // Read together with unwound, this tells how handleCommand was left. A dismissed dialog sets
    // both flags; an exception out of showModally sets only unwound.
    bool dialogRunReturned = false;
    bool unwound = false;
    // A member rather than a local, so that its flags can still be read after the dialog it was
    // attached to has been destroyed.
    std::unique_ptr<DialogOpener> inner;  // the nested dialog's opener

protected:
    bool handleCommand(ICommandEvent& event) override
    {
        if (event.commandId() != commandId_)
            return false;
        // The destructor runs on a normal return and on an exception alike. Declared before the
        // dialog, it is destroyed after it, so the flag is set only when the dialog has already
        // gone.
        struct Unwinding {
            bool& flag;
            ~Unwinding() { flag = true; }
        } unwinding{unwound};
        IFrameWindow dialog(nested_ ? ID_SETUP : ID_ABOUT, nullptr, &owner_);
        std::unique_ptr<Thrower> thrower;
        // Nested, the chain is: ID_MAIN_ABOUT opens the setup dialog, ID_ADD in it reaches the
        // inner opener, which opens the about dialog, whose ID_OK throws. Otherwise the thrower
        // sits on the first dialog directly.
        if (nested_)
            inner = std::make_unique<DialogOpener>(dialog, ID_ADD, raised_);
        else
            thrower = std::make_unique<Thrower>(&dialog, ID_OK, raised_.raise);
        dialogWidget = widgetOf(dialog);
        dialog.showModally();
        dialogRunReturned = true;
        return true;
    }

private:
    IFrameWindow& owner_;
    unsigned long commandId_;
    const Raised& raised_;
    bool nested_;
};

}  // namespace

TEST(Exceptions, ACommandsExceptionEndsTheRunsAndLeavesThroughTheRunThatStartedThem)
{
    for (const Raised& r : raised) {
        for (const OriginCase& o : origins) {
            SCOPED_TRACE(std::string(r.name) + " from " + o.name);
            IFrameWindow main(ID_MAINWINDOW);
            IAccelerator keys(ID_MAINWINDOW, &main);  // Esc sends ID_MAIN_ESCAPE
            main.show();
            std::unique_ptr<Thrower> thrower;
            std::unique_ptr<DialogOpener> opener;
            std::unique_ptr<ModalScript> script;
            switch (o.origin) {
            case Origin::mainButton:
                thrower = std::make_unique<Thrower>(&main, ID_MAIN_CALCULATE, r.raise);
                QTimer::singleShot(0, widgetOf(main), [&main] { clickControl(widgetOf(main), ID_MAIN_CALCULATE); });
                break;
            case Origin::mainKey:
                thrower = std::make_unique<Thrower>(&main, ID_MAIN_ESCAPE, r.raise);
                QTimer::singleShot(0, widgetOf(main), [&main] {
                    // The key goes to a child control, not to the frame, so it becomes a command
                    // only if the accelerator table catches it on its way.
                    QTest::keyClick(controlById(widgetOf(main), ID_MAIN_COSTFILE), Qt::Key_Escape);
                });
                break;
            case Origin::modalDialogButton:
            case Origin::nestedDialogButton:
                opener = std::make_unique<DialogOpener>(main, ID_MAIN_ABOUT, r, o.origin == Origin::nestedDialogButton);
                script = std::make_unique<ModalScript>();
                // Steps are carried out in the order they are added: the nested case needs a click
                // on ID_ADD in the setup dialog before the click on ID_OK in the about dialog.
                if (o.origin == Origin::nestedDialogButton)
                    script->then(clickStep(ID_ADD));
                script->then(clickStep(ID_OK));
                QTimer::singleShot(0, widgetOf(main), [&main] { clickControl(widgetOf(main), ID_MAIN_ABOUT); });
                break;
            }
            // If the exception gets lost and the run goes on, the deadline makes run() return
            // normally. The pointer caught then stays null and the assertion below reports it.
            RunDeadline deadline;

            QtWarnings warnings;
            std::exception_ptr caught;
            try {
                ICurrentApplication::current().run();
            } catch (...) {
                // Whatever comes out is kept first and sorted by type afterwards, so that an
                // exception of an unexpected type is reported as a failure of this case and does
                // not leave the test body.
                caught = std::current_exception();
            }
            ASSERT_TRUE(caught) << "the run ended without the exception";
            try {
                std::rethrow_exception(caught);
            } catch (const IException& exception) {
                EXPECT_TRUE(r.isIException);
                EXPECT_EQ(exception.text(), "no control 4711");
                EXPECT_TRUE(exception.isRecoverable());
            } catch (const std::bad_alloc&) {
                EXPECT_FALSE(r.isIException);
            } catch (...) {
                ADD_FAILURE() << "another exception came out";
            }
            EXPECT_FALSE(warnings.sawException()) << "the exception went through Qt's event loop";
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            // Walks from the outermost opener inwards: two levels for the nested origin, one for
            // the plain dialog, none for the two origins in the main frame, where opener is null.
            for (const DialogOpener* level = opener.get(); level != nullptr; level = level->inner.get()) {
                EXPECT_TRUE(level->unwound) << "the opening command's frames were unwound";
                EXPECT_FALSE(level->dialogRunReturned) << "the dialog's run returned as if dismissed";
                EXPECT_TRUE(level->dialogWidget.isNull()) << "the dialog was destroyed on the way out";
            }
            if (o.origin == Origin::nestedDialogButton) {
                EXPECT_TRUE(opener->inner) << "the nested dialog was never opened";
            }
            if (script) {
                EXPECT_TRUE(script->done());
            }
            EXPECT_TRUE(main.isVisible()) << "what to do with the main frame is the program's choice";
        }
    }
}

TEST(Exceptions, AfterAnExceptionTheNextRunsGoOnAsUsual)
{
    IFrameWindow main(ID_MAINWINDOW);
    main.show();
    {
        // The block detaches the thrower before the later runs, so an exception in one of them
        // could only be a leftover of this one.
        Thrower thrower(&main, ID_MAIN_CALCULATE, [] { throw IException("once"); });
        QTimer::singleShot(0, widgetOf(main), [&main] { clickControl(widgetOf(main), ID_MAIN_CALCULATE); });
        EXPECT_THROW(ICurrentApplication::current().run(), IException);
    }
    // A modal run and the application's run end as they normally do.
    ModalScript script;
    IFrameWindow dialog(ID_ABOUT, nullptr, &main);
    Recorder recorder(dialog);
    recorder.dismissOn = {ID_OK};
    script.then(clickStep(ID_OK));
    EXPECT_EQ(dialog.showModally(), ID_OK);
    QTimer::singleShot(0, widgetOf(main), [&main] { widgetOf(main)->close(); });
    EXPECT_NO_THROW(ICurrentApplication::current().run());
}

TEST(Exceptions, OneThrownWhileNoRunGoesOnComesOutOfTheNextRun)
{
    IFrameWindow main(ID_MAINWINDOW);
    Thrower thrower(&main, ID_MAIN_CALCULATE, [] { throw std::bad_alloc(); });
    QtWarnings warnings;
    clickControl(widgetOf(main), ID_MAIN_CALCULATE);  // Qt calls the handler; nothing runs to end
    EXPECT_FALSE(warnings.sawException());
    IFrameWindow dialog(ID_ABOUT, nullptr, &main);
    // No step or timer dismisses this dialog: the exception kept from the click above is what has
    // to end the run.
    EXPECT_THROW(dialog.showModally(), std::bad_alloc);
    EXPECT_FALSE(dialog.isModal());
    // Once out, it is gone.
    QTimer::singleShot(0, [&dialog] { dialog.dismiss(ID_OK); });
    EXPECT_EQ(dialog.showModally(), ID_OK);
}

TEST(Exceptions, OfTwoCommandsThatThrowBeforeTheRunEndsTheFirstComesOut)
{
    IFrameWindow main(ID_MAINWINDOW);
    main.show();
    Thrower first(&main, ID_MAIN_CALCULATE, [] { throw IException("first"); });
    Thrower second(&main, ID_MAIN_ABOUT, [] { throw std::bad_alloc(); });
    // Both in one pass of the loop, before the ended run can return.
    QTimer::singleShot(0, widgetOf(main), [&main] {
        // The first click must return normally although its handler has thrown; otherwise the
        // second one would never be made. The exception is held back until the run can return.
        clickControl(widgetOf(main), ID_MAIN_CALCULATE);
        clickControl(widgetOf(main), ID_MAIN_ABOUT);
    });
    QtWarnings warnings;
    std::string text;
    try {
        ICurrentApplication::current().run();
    } catch (const IException& exception) {
        text = exception.text().str();
    } catch (...) {
        text = "another exception";
    }
    EXPECT_EQ(text, "first");
    EXPECT_FALSE(warnings.sawException());
    // The second is not kept for the next run either.
    QTimer::singleShot(0, widgetOf(main), [&main] { widgetOf(main)->close(); });
    EXPECT_NO_THROW(ICurrentApplication::current().run());
}

TEST(Frames, TheLowerLeftCornerOfTheWholeFrameIsAtTheTemplatesPlaceAndOnTheScreen)
{
    if (!onXServer())
        GTEST_SKIP() << "only a window manager draws the frame around a window";
    struct Case {
        unsigned long dialog;
        int x, y;  // the template's place in dialog units
    };
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : {Case{ID_MAINWINDOW, 50, 19}, Case{ID_ABOUT, 17, 5}, Case{ID_SETUP, 62, -8},
                          Case{ID_RESULT, 20, 30}, Case{ID_UNKNOWNNODE, 20, 68}}) {
        IFrameWindow frame(c.dialog);
        frame.show();
        ASSERT_TRUE(waitUntil([&] { return isViewable(widgetOf(frame)); })) << c.dialog;
        // Template places are in dialog units, whose pixel size depends on the frame's font, and y
        // counts upwards from the lower edge of the desktop, while Qt's y counts downwards. On a
        // desktop with top 0 and height 1000, a y that comes to 38 pixels puts the row below the
        // frame at 962. A negative y would give more than 1000 and is capped at 1000.
        const dialogunits::Scale scale = dialogunits::scaleOf(widgetOf(frame)->font());
        const int left = desktop.left() + dialogunits::toPixelsX(scale, c.x);
        // The row below the frame; a frame that would leave the screen
        // (the setup dialog's y is -8) stands on its lower edge.
        const int below = std::min(desktop.bottom() + 1, desktop.top() + desktop.height() - dialogunits::toPixelsY(scale, c.y));
        // Asks for the outer frame anew at each call, since the window manager may still be moving
        // it. One pixel of tolerance covers rounding, and the 1 is added because QRect::bottom()
        // is the last row inside the rectangle, not the one below it.
        const auto placed = [&] {
            const QRect outer = outerFrame(widgetOf(frame));
            return std::abs(outer.left() - left) <= 1 && std::abs(outer.bottom() + 1 - below) <= 1;
        };
        // The result is left unused: placed() is asked again below, where a failure can print the
        // position the frame ended up at.
        waitUntil(placed, 3000);
        const QRect outer = outerFrame(widgetOf(frame));
        EXPECT_TRUE(placed()) << "template " << c.dialog << ": frame at " << outer.left() << "," << outer.top() << " "
                              << outer.width() << "x" << outer.height() << ", lower-left corner wanted at " << left
                              << "," << below << " (screen " << desktop.height() << " high)";
        EXPECT_GE(outer.top(), desktop.top()) << c.dialog;
        // Shows that the measured rectangle includes the decoration. Without this, the corner
        // check could pass for the bare client area.
        EXPECT_GT(outer.height(), widgetOf(frame)->height()) << c.dialog << ": the window manager's title bar is in it";
    }
}
