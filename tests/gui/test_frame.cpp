// Frames: modal runs and their results, keys that only accelerator tables
// turn into commands, the command handlers, closing, the plain frame.

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

#include "iapplication.h"
#include "icontrols.h"
#include "iexception.h"
#include "iframewindow.h"
#include "ihandler.h"
#include "kalvento.h"
#include "modalscript.h"

namespace {

// Records every command; dismisses the frame on the ids it is told.
class Recorder : public ICommandHandler {
public:
    // Attaches itself at once, so the order of construction is the order of attachment. answer is
    // what the handler returns for a command: true ends its way here, false hands it to the
    // handler attached before. The frame is held by reference and must outlive the recorder, so
    // the tests declare the frame first.
    explicit Recorder(IFrameWindow& frame, bool answer = true) : frame_(frame), answer_(answer)
    {
        handleEventsFor(&frame);
    }

    std::vector<unsigned long> commands;
    // Ids that end a modal run, with the id itself as the result. Left empty, the recorder just
    // listens.
    std::vector<unsigned long> dismissOn;

protected:
    // The command is recorded before any dismissal, so the list also holds the one that ended the
    // run. dismiss() returns here, and the answer is still given afterwards.
    bool handleCommand(ICommandEvent& event) override
    {
        commands.push_back(event.commandId());
        EXPECT_EQ(event.window(), &frame_);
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
    // Three different buttons show that the result is the id passed to dismiss(), not a fixed
    // value: a click on ID_RESULT_SAVE must come back as ID_RESULT_SAVE.
    for (unsigned long button : {ID_OK, ID_RESULT_DETAIL, ID_RESULT_SAVE}) {
        IFrameWindow frame(ID_RESULT);
        Recorder recorder(frame);
        recorder.dismissOn = {button};
        ModalScript script;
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
    // No handler takes part in this ending, so the result is a constant of the frame class instead
    // of a command id.
    EXPECT_EQ(frame.showModally(), IFrameWindow::closedResult);
    EXPECT_EQ(script.acted(), 1u);
    EXPECT_TRUE(recorder.commands.empty()) << "closing sends no command";
}

TEST(ModalRun, AModalFrameBlocksItsOwnerAndIsTheActiveModalWindow)
{
    IFrameWindow owner(ID_MAINWINDOW);
    IFrameWindow dialog(ID_ABOUT, nullptr, &owner);
    Recorder recorder(dialog);
    recorder.dismissOn = {ID_OK};
    bool ownerBlocked = false;
    ModalScript script;
    script.then([&](QWidget* window) {
        EXPECT_EQ(window, dialog.widget());
        // Taken inside the step, because the dialog is the active modal widget just while
        // showModally() runs; the value is checked after the run.
        ownerBlocked = QApplication::activeModalWidget() == dialog.widget() &&
                       !owner.widget()->isActiveWindow() && QApplication::activeModalWidget() != owner.widget();
        // The recorder answers this click with dismiss(ID_OK). Without it showModally() would not
        // return.
        clickControl(window, ID_OK);
    });
    EXPECT_EQ(dialog.showModally(), ID_OK);
    EXPECT_TRUE(ownerBlocked);
    EXPECT_EQ(dialog.widget()->parentWidget(), owner.widget()) << "the owner's window holds the dialog's";
}

TEST(ModalRun, AnExceptionThatLeavesTheRunEndsItCleanly)
{
    IFrameWindow owner(ID_MAINWINDOW);
    {
        // The inner scope destroys this dialog while its owner lives on, after one run that ended
        // by an exception and one that ended normally.
        IFrameWindow dialog(ID_ABOUT, nullptr, &owner);
        // A zero timer fires when the event loop next turns, so the throw happens inside
        // showModally() and has to pass through its loop to reach the test.
        QTimer::singleShot(0, [] { throw IException("raised inside the modal run"); });
        EXPECT_THROW(dialog.showModally(), IException);
        EXPECT_FALSE(dialog.isModal());
        EXPECT_FALSE(dialog.widget()->isVisible());
        // A modal state left behind would keep the owner blocked after the exception.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The frame can run again, and ends as usual.
        QTimer::singleShot(0, [&dialog] { dialog.dismiss(ID_OK); });
        EXPECT_EQ(dialog.showModally(), ID_OK);
    }
    // Its destruction after the exception must not touch the ended loop.
    IFrameWindow again(ID_ABOUT, nullptr, &owner);
    QTimer::singleShot(0, [] { throw IException("raised once more"); });
    EXPECT_THROW(again.showModally(), IException);
}

TEST(ModalRun, AnOwnedFrameIsADialogOfItsOwnerToTheWindowManager)
{
    IFrameWindow owner(ID_MAINWINDOW);
    IFrameWindow owned(ID_ABOUT, nullptr, &owner);
    IFrameWindow plainOwned(1000, nullptr, &owner);
    IFrameWindow unowned(ID_UNKNOWNNODE);
    owner.show();
    // windowHandle() is null until the native window exists, so the plain frame is shown first.
    // The frame owned needs no call, since a template's window is visible from creation.
    plainOwned.show();
    for (IFrameWindow* frame : {&owned, &plainOwned}) {
        ASSERT_NE(frame->widget()->windowHandle(), nullptr);
        EXPECT_EQ(frame->widget()->windowType(), Qt::Dialog);
        // The transient parent is what the window system gets to know of the ownership; the widget
        // parent alone is Qt's own matter.
        EXPECT_EQ(frame->widget()->windowHandle()->transientParent(), owner.widget()->windowHandle());
    }
    // Being a dialog must not cost the plain frame its maximize button.
    EXPECT_TRUE(plainOwned.widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(unowned.widget()->windowType(), Qt::Window);
    EXPECT_EQ(owner.widget()->windowType(), Qt::Window);
}

TEST(ModalRun, NestedRunsEndInnermostFirst)
{
    IFrameWindow outer(ID_RESULT);
    IFrameWindow inner(ID_ABOUT, nullptr, &outer);
    Recorder outerRecorder(outer);
    Recorder innerRecorder(inner);
    outerRecorder.dismissOn = {ID_OK};
    innerRecorder.dismissOn = {ID_OK};
    unsigned long innerResult = 0;
    ModalScript script;
    // This step stays on the stack while the second one runs. The order is: step one opens inner,
    // step two clicks its Ok, step one returns with innerResult set, and step three clicks Ok in
    // outer. The script must therefore be able to start a step before the previous one has
    // returned.
    script.then([&](QWidget*) { innerResult = inner.showModally(); })
        .then([&](QWidget* window) {
            EXPECT_EQ(window, inner.widget());
            clickControl(window, ID_OK);
        })
        .then([&](QWidget* window) {
            EXPECT_EQ(window, outer.widget()) << "the outer frame is modal again";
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
    Qt::KeyboardModifiers modifiers;
};

// The accelerator test below picks its keys by index: 0 is Esc, 1 is Enter, 2 is the keypad's
// Enter. Reordering the rows changes its cases.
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
            // The check waits a moment, so that an effect arriving through the event loop would
            // have shown. The captured references stay valid because the test body is still inside
            // showModally().
            QTimer::singleShot(50, window, [&] {
                EXPECT_TRUE(frame.isModal()) << c.name << " ended the run";
                EXPECT_TRUE(recorder.commands.empty()) << c.name << " sent a command";
                // Ends the run by hand with the same id the recorder would use, so the return
                // value alone cannot tell the two apart; the two checks above do that.
                frame.dismiss(ID_CANCEL);
            });
        });
        EXPECT_EQ(frame.showModally(), ID_CANCEL) << c.name;
    }
}

TEST(Keys, TheAcceleratorTableSendsItsCommandsWhateverHasTheFocus)
{
    struct Case {
        unsigned long dialog;
        KeyCase key;
        unsigned long focused;
        std::vector<unsigned long> expected;
    };
    // The same key gives different results by template. Enter sends ID_OK in ID_ABOUT, but in
    // ID_MAINWINDOW, with the focus on the calculate button, the list must stay empty: the table
    // has nothing for it and the button must not take it as a click. The focused controls vary in
    // kind, since each could swallow a key itself.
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
        // The table has the id of its template and must be attached before the key is typed. It is
        // destroyed before the frame.
        IAccelerator accelerator(c.dialog, &frame);
        Recorder recorder(frame);
        frame.setFocus();
        QWidget* focused = controlById(frame.widget(), c.focused);
        ASSERT_NE(focused, nullptr);
        (focused->focusProxy() ? focused->focusProxy() : focused)->setFocus();
        typeKey(frame.widget(), c.key.key, c.key.modifiers);
        // dismissOn is empty and the frame is not run modally, so the commands are recorded
        // without further effect.
        EXPECT_EQ(recorder.commands, c.expected) << c.key.name << " in template " << c.dialog;
    }
}

TEST(Keys, AnAcceleratorTableActsOnlyWhileItsObjectLives)
{
    IFrameWindow frame(ID_ABOUT);
    Recorder recorder(frame);
    {
        IAccelerator accelerator(ID_ABOUT, &frame);
        // Sends ID_CANCEL while the table is attached. The same key after the scope must add
        // nothing, so the list ends with one entry, not two.
        QTest::keyClick(frame.widget(), Qt::Key_Escape);
    }
    QTest::keyClick(frame.widget(), Qt::Key_Escape);
    EXPECT_EQ(recorder.commands, std::vector<unsigned long>{ID_CANCEL});
}

TEST(Keys, ATableThatDoesNotExistIsAnError)
{
    IFrameWindow frame(ID_ABOUT);
    EXPECT_THROW(IAccelerator(4711, &frame), IException);
}

// Handlers.

TEST(Handlers, TheLastAttachedIsAskedFirstAndAHandledCommandGoesNoFurther)
{
    IFrameWindow frame(ID_ABOUT);
    Recorder first(frame, true);
    // Attached last and so asked first; because it returns false, the click reaches first as well.
    // Once third is attached and returns true, a second click leaves this list at one entry.
    Recorder second(frame, false);  // passes every command on
    clickControl(frame.widget(), ID_OK);
    EXPECT_EQ(second.commands, std::vector<unsigned long>{ID_OK});
    EXPECT_EQ(first.commands, std::vector<unsigned long>{ID_OK});

    Recorder third(frame, true);
    clickControl(frame.widget(), ID_OK);
    EXPECT_EQ(third.commands, std::vector<unsigned long>{ID_OK});
    EXPECT_EQ(second.commands.size(), 1u) << "third handled it";
}

TEST(Handlers, ADetachedOrDestroyedHandlerGetsNoMoreCommands)
{
    IFrameWindow frame(ID_ABOUT);
    Recorder kept(frame);
    {
        // Already gone when the click comes, so the frame must have dropped it; a pointer kept in
        // its list would then be called after its end.
        Recorder destroyed(frame);
    }
    Recorder detached(frame);
    // The object lives on after detaching, so its empty list can still be read.
    detached.stopHandlingEventsFor(&frame);
    clickControl(frame.widget(), ID_OK);
    EXPECT_EQ(kept.commands, std::vector<unsigned long>{ID_OK});
    EXPECT_TRUE(detached.commands.empty());
}

TEST(Handlers, ADisabledButtonSendsNothing)
{
    IFrameWindow frame(ID_MAINWINDOW);
    Recorder recorder(frame);
    // Two views of one control: about switches it through the wrapper, button takes the clicks as
    // the Qt widget.
    IPushButton about(ID_MAIN_ABOUT, &frame);
    QWidget* button = controlById(frame.widget(), ID_MAIN_ABOUT);
    about.disable();
    EXPECT_FALSE(about.isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    about.enable();
    QTest::mouseClick(button, Qt::LeftButton);
    // Two clicks, one entry: the first met the disabled button and was also not queued for later.
    EXPECT_EQ(recorder.commands, std::vector<unsigned long>{ID_MAIN_ABOUT});
}

// Closing the main window ends the application's run.

TEST(ApplicationRun, ClosingANonModalFrameEndsTheRun)
{
    IFrameWindow frame(ID_MAINWINDOW);
    Recorder recorder(frame);
    bool closedByTimer = false;
    // The timer waits for the event loop, so the close happens inside run(). Giving the widget as
    // context drops the call if the widget is destroyed first.
    QTimer::singleShot(20, frame.widget(), [&] {
        closedByTimer = true;
        frame.widget()->close();
    });
    // A run that does not end fails the test instead of hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the run did not end";
        QCoreApplication::exit(1);
    });
    // Started before run(), which blocks; a guard set up after it would come too late.
    guard.start(3000);
    ICurrentApplication::current().run();
    EXPECT_TRUE(closedByTimer);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(recorder.commands.empty());
}

// The plain frame of an id without a template.

TEST(PlainFrame, HasTheDefaultFrameStyleAndStartsHidden)
{
    IFrameWindow frame(ID_DETAIL);
    QWidget* window = frame.widget();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->children().isEmpty() || window->findChildren<QPushButton*>().isEmpty());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::Window);
    // Qt applies its default decoration as long as this flag is absent; with it, each part of the
    // frame has to be asked for.
    EXPECT_FALSE(flags & Qt::CustomizeWindowHint) << "Qt's default decoration: title, menu, min, max, border";
    // Equal minimum and maximum sizes would fix the window's size.
    EXPECT_NE(window->minimumSize(), window->maximumSize()) << "a sizing border";
    EXPECT_TRUE(window->windowTitle().isEmpty());
}

TEST(PlainFrame, FramesCascadeOverTheScreen)
{
    // A call has a lasting effect: the next one gives a place further right and down. The start
    // depends on earlier calls, so the test compares the two and expects no fixed position.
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
    auto* client = new QWidget(frame.widget());
    class Wrapped : public IWindow {
    public:
        // Makes an IWindow out of an existing Qt widget, which setClient() needs.
        explicit Wrapped(QWidget* w) { attachWidget(w, 1002, false); }
    } wrapped(client);
    frame.setClient(&wrapped);
    EXPECT_EQ(frame.client(), &wrapped);
    // The client takes the frame's size on setClient(), before the frame is shown or resized.
    EXPECT_EQ(client->geometry(), frame.widget()->rect());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.widget()));
    frame.widget()->resize(400, 300);
    // A window system may apply a new size later than the call, so the test waits for it before it
    // looks at the client.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.widget()->size() == QSize(400, 300); }, 1000));
    EXPECT_EQ(client->geometry(), QRect(0, 0, 400, 300));
}

TEST(Frames, TitleIconAndTheTemplatesThatDoNotExist)
{
    IFrameWindow frame(ID_DETAIL);
    ITitle title(&frame);
    title.setTitleText("Detail Modus");
    EXPECT_EQ(frame.widget()->windowTitle(), QStringLiteral("Detail Modus"));
    EXPECT_EQ(frame.title(), IString("Detail Modus"));

    frame.setIcon(ID_ICON);
    const QIcon icon = frame.widget()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // value(0) gives an invalid size for an empty list, so a missing size fails the comparison
    // instead of reading out of bounds.
    EXPECT_EQ(icon.availableSizes().value(0), QSize(32, 32));
    EXPECT_THROW(frame.setIcon(4711), IException);
}

TEST(Frames, AFrameGivenTheFocusPutsItOnItsFirstTabStop)
{
    struct Case {
        unsigned long dialog;
        unsigned long first;
    };
    // The setup row shows that the first tab stop counts and not the Ok button: its focus goes to
    // the node list.
    for (const Case& c : {Case{ID_UNKNOWNNODE, ID_OK}, Case{ID_SETUP, ID_SETUP_NODELIST}, Case{ID_ABOUT, ID_OK}}) {
        IFrameWindow frame(c.dialog);
        frame.setFocus();
        // Activation arrives through the event loop, so the test waits before asking for the
        // focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.widget()));
        EXPECT_EQ(frame.widget()->focusWidget(), controlById(frame.widget(), c.first)) << c.dialog;
    }
}

TEST(Frames, ATitleKeepsItsBytes)
{
    IFrameWindow frame(ID_DETAIL);
    // The length counts bytes: eight for "Kosten f", one for 0xfc, one for "r". The byte 0xfc is
    // not valid UTF-8, so a title decoded to a QString and encoded again would come back changed;
    // the frame has to return the bytes it was given.
    const IString latin1("Kosten f\xfcr", 10);  // not UTF-8
    ITitle(&frame).setTitleText(latin1);
    EXPECT_EQ(frame.title(), latin1);
}
