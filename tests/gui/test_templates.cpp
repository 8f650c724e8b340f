// Every template builds with its controls: ids, kinds, texts, places and tab
// order as the windows expect them.

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QValidator>

#include <QScreen>
#include <QStyle>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialogunits.h"
#include "icontrols.h"
#include "iframewindow.h"
#include "kalvento.h"
#include "modalscript.h"
#include "screen.h"
#include "widgetproperties.h"
#include "windowinternals.h"

namespace {

// Builds each dialog frame from its template id and compares the resulting Qt widgets with a table
// of expected controls. templates() holds that table in dialog units and feeds the TemplateTest
// suite, whose tests make their own frame and look the controls up by id. The order of the rows
// counts: the stacking order and, through tabStops, the Tab order are derived from it.
// templateRect turns a row into pixels using the frame's own font. Focus tests call activateOn
// before focusWalk, because the keys go to whatever widget has the focus.
enum class Kind { button, text, group, entry, spin, combo, list, radio };

// What a control's style asks of its widget.
enum Style : unsigned {
    tab = 0x1,        // Tab stops on it
    left = 0x2,       // text at the left
    top = 0x4,        // text at the top
    hCentre = 0x8,    // text centred across
    vCentre = 0x10,   // text centred up and down
    margin = 0x20,    // entry field: a frame around its text
    digits = 0x40,    // spin button: takes digits only
    single = 0x80,    // list box: one line selected at most
    dropDown = 0x100, // combination box: a list without typing
    autoRadio = 0x200 // radio button: checks itself and unchecks its group
};
constexpr unsigned leftTop = left | top;
constexpr unsigned centred = hCentre | vCentre;

// One control as the table describes it; x and y are its lower left corner. Berechnen at 8, 8 with
// 119 x 14 reaches from 8 to 127 across and from 8 to 22 up, so in a frame 129 high its upper edge
// lies 107 units below the top.
struct Expected {
    unsigned long id;
    Kind kind;
    const char* text;  // nullptr: any text
    int x, y, cx, cy;  // dialog units, y up from the frame's lower left corner
    unsigned styles;
};

// What the frame has around the template's inside.
enum FrameParts : unsigned {
    titleBar = 0x1,
    systemMenu = 0x2,
    minimizeButton = 0x4,
    maximizeButton = 0x8,
    sizingBorder = 0x10,  // otherwise a dialog border: a fixed size
};

// One window of the suite. Both lists of bits and controls are complete: a frame part left out is
// checked to be absent, and a control with an id that has no row makes the stacking comparison
// fail.
struct TemplateCase {
    unsigned long id;
    const char* title;
    int cx, cy;
    unsigned frame;                  // FrameParts
    std::vector<Expected> controls;  // template order
};

// The table is a local static, built on the first call, so it exists when the test suite is
// instantiated and the reference stays good for later callers.
const std::vector<TemplateCase>& templates()
{
    // Rows follow template order, not the order of the ids: the radio buttons stand as 613, 615,
    // 614, and the main window's entry field 101 comes last, so Tab reaches it after button 120.
    // Sorting the rows would change the expected tab and stacking orders.
    static const std::vector<TemplateCase> cases{
        {ID_MAINWINDOW, "Kalvento", 136, 129, titleBar | systemMenu | minimizeButton,
         {{102, Kind::spin, "", 25, 77, 25, 12, tab | digits},
          {103, Kind::spin, "", 53, 77, 25, 12, tab | digits},
          {104, Kind::spin, "", 80, 77, 48, 12, tab | digits},
          {105, Kind::spin, "", 25, 58, 25, 12, tab | digits},
          {106, Kind::spin, "", 53, 58, 25, 12, tab | digits},
          {107, Kind::spin, "", 80, 58, 48, 12, tab | digits},
          {119, Kind::button, "Berechnen", 8, 8, 119, 14, tab},
          {118, Kind::button, "Setup", 8, 26, 56, 14, tab},
          {120, Kind::button, "About", 71, 26, 56, 14, tab},
          {111, Kind::text, "Ab", 7, 78, 16, 8, leftTop},
          {112, Kind::text, "Bis", 7, 59, 16, 8, leftTop},
          {113, Kind::group, "Costdatei", 3, 101, 129, 25, 0},
          {114, Kind::group, "Zeitraum", 3, 52, 129, 47, 0},
          {115, Kind::group, "", 3, 3, 129, 46, 0},
          {101, Kind::entry, "", 10, 108, 113, 8, tab | margin | left}}},
        {ID_ABOUT, "About", 128, 119, titleBar | systemMenu,
         {{201, Kind::text, "", 5, 96, 118, 8, centred},
          {202, Kind::text, nullptr, 5, 75, 118, 8, centred},
          {203, Kind::text, nullptr, 5, 67, 118, 8, centred},
          {1001, Kind::button, "Ok", 44, 10, 40, 14, tab},
          {204, Kind::text, nullptr, 5, 59, 118, 8, centred},
          {205, Kind::text, nullptr, 5, 51, 118, 8, centred},
          {206, Kind::group, "", 3, 44, 122, 73, 0}}},
        {ID_SETUP, "Setup...", 160, 160, titleBar | systemMenu,
         {{301, Kind::list, "", 18, 108, 124, 39, tab | single},
          {302, Kind::entry, "", 52, 87, 83, 8, tab | margin},
          {602, Kind::group, "", 11, 102, 140, 48, 0},
          {903, Kind::combo, "", 50, 48, 87, 35, tab | dropDown},
          {303, Kind::text, "Adresse", 7, 87, 41, 8, left},
          {610, Kind::text, "Zone", 8, 72, 41, 8, left},
          {612, Kind::group, "Node's/Tarif Zonen", 3, 68, 153, 89, 0},
          {613, Kind::radio, "Binkley. Binkley EE, Cantaloup", 6, 46, 148, 10, tab | autoRadio},
          {615, Kind::radio, "Binkley XE4, XE5 Mode A", 6, 36, 148, 10, tab | autoRadio},
          {614, Kind::radio, "Binkley XE4, XE5 Mode B", 6, 26, 148, 10, tab | autoRadio},
          {616, Kind::group, "Format des Costfiles/Berechnung", 3, 25, 153, 41, 0},
          {1001, Kind::button, "Ok", 6, 4, 40, 14, tab},
          {816, Kind::button, "Abbruch", 49, 4, 45, 14, tab},
          {617, Kind::button, "+", 139, 86, 12, 11, tab},
          {618, Kind::button, "-", 139, 72, 12, 11, tab}}},
        {ID_RESULT, "Telefon Kosten", 162, 106, titleBar | systemMenu,
         {{702, Kind::text, "Online (hh.mm.ss)", 11, 84, 82, 8, leftTop},
          {703, Kind::text, "Anzahl Call's", 11, 76, 82, 8, leftTop},
          {704, Kind::text, "Verbr. Einheiten", 11, 68, 82, 8, leftTop},
          {705, Kind::text, "Angefallene Kosten", 11, 60, 82, 8, leftTop},
          {708, Kind::text, "", 100, 84, 52, 8, leftTop},
          {709, Kind::text, "", 100, 76, 52, 8, leftTop},
          {710, Kind::text, "", 100, 68, 52, 8, leftTop},
          {711, Kind::text, "", 100, 60, 52, 8, leftTop},
          {1001, Kind::button, "Ok", 14, 9, 39, 14, tab},
          {720, Kind::button, "Detail", 56, 9, 43, 14, tab},
          {721, Kind::button, "Speichern", 102, 9, 50, 14, tab},
          {714, Kind::text, "", 100, 52, 52, 8, leftTop},
          {715, Kind::text, "", 100, 44, 52, 8, leftTop},
          {718, Kind::text, "Gesendet", 11, 52, 82, 8, leftTop},
          {719, Kind::text, "Empfangen", 11, 44, 82, 8, leftTop},
          {706, Kind::group, "Auswertung", 4, 38, 154, 64, 0}}},
        {ID_UNKNOWNNODE, "Unbekannter Node", 142, 74, titleBar | systemMenu,
         {{1001, Kind::button, "Ok", 6, 7, 40, 14, tab},
          {617, Kind::button, "Add", 49, 7, 40, 14, tab},
          {901, Kind::text, "", 52, 56, 85, 8, leftTop},
          {902, Kind::text, "Zone", 9, 42, 39, 8, leftTop},
          {903, Kind::combo, "", 50, 17, 82, 35, tab | dropDown},
          {904, Kind::group, "", 5, 33, 132, 40, 0},
          {905, Kind::text, "Adresse", 9, 54, 39, 8, leftTop}}},
    };
    return cases;
}

// Ids are unique only within a template: 1001 is in four of them, and 617 and 903 are in two. The
// lookup therefore needs the frame as well as the id.
QWidget* control(QWidget* frame, unsigned long id)
{
    return controlById(frame, id);
}

// Tells by the Qt class whether a widget is of the kind. A button has to be a QPushButton, since a
// test for QAbstractButton would let radio buttons pass too. The widget must not be null, because
// the spin case calls a method on it.
bool isKind(QWidget* widget, Kind kind)
{
    switch (kind) {
    case Kind::button:
        return qobject_cast<QPushButton*>(widget) != nullptr;
    case Kind::text:
        return qobject_cast<QLabel*>(widget) != nullptr;
    case Kind::group:
        return qobject_cast<QGroupBox*>(widget) != nullptr;
    case Kind::entry:
        return qobject_cast<QLineEdit*>(widget) != nullptr;
    case Kind::spin:
        // A spin button is a widget with a line edit somewhere inside it. The second half keeps a
        // plain entry field from counting as one.
        return widget->findChild<QLineEdit*>() != nullptr && qobject_cast<QLineEdit*>(widget) == nullptr;
    case Kind::combo:
        return qobject_cast<QComboBox*>(widget) != nullptr && !qobject_cast<QComboBox*>(widget)->isEditable();
    case Kind::list:
        return qobject_cast<QListWidget*>(widget) != nullptr;
    case Kind::radio:
        return qobject_cast<QRadioButton*>(widget) != nullptr;
    }
    return false;
}

// The text a control shows, for labels, push and radio buttons, group boxes and entry fields. Spin
// buttons, lists and combination boxes give an empty string whatever they contain, which is why
// their rows have an empty text.
QString textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->title();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    return {};
}

// Climbs from the widget to the nearest ancestor that carries an id. The focus may be on an inner
// part of a control, such as the line edit of a spin button, and this gives the id of the control
// around it. With a null widget or no id on the way up the result is 0, which no row uses.
unsigned long idOf(QWidget* widget)
{
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant id = w->property(idProperty);
        if (id.isValid())
            return static_cast<unsigned long>(id.toULongLong());
    }
    return 0;
}

// googletest finds this by argument lookup, so it has to stay in the namespace of TemplateCase.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* out)
{
    *out << "template " << c.id;
}

// The fixture keeps no state; a test builds its own frame from GetParam(), so no test sees focus,
// checks or texts left by another.
class TemplateTest : public testing::TestWithParam<TemplateCase> {};

}  // namespace

// Compares ids, kinds, texts and stacking with the table. The ids of the window's children are
// compared as a whole list, so a missing, extra or misplaced control shows up there before the
// controls are looked at one by one.
TEST_P(TemplateTest, BuildsItsControlsInTemplateOrderWithTheirTexts)
{
    const TemplateCase& expected = GetParam();
    IFrameWindow frame(expected.id);
    QWidget* window = widgetOf(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), expected.title);
    // Unowned, the frame goes on screen when the program next waits for
    // input (it may yet be run modally, and takes its modality when mapped).
    EXPECT_TRUE(waitUntil([window] { return isViewable(window); })) << "every template shows its frame";

    // Children in stacking order: the group boxes at the bottom, in template
    // order, then every other control in template order.
    std::vector<unsigned long> order;
    // children() can also hold objects that are no controls of the template; those without the id
    // property are skipped.
    for (QObject* child : window->children()) {
        const QVariant id = child->property(idProperty);
        if (id.isValid())
            order.push_back(static_cast<unsigned long>(id.toULongLong()));
    }
    // Two passes over the rows give the stacking: groups first, then the rest. For the unknown
    // node template that is 904, 1001, 617, 901, 902, 903, 905, although 904 is the sixth row.
    std::vector<unsigned long> expectedOrder;
    for (const Expected& c : expected.controls) {
        if (c.kind == Kind::group)
            expectedOrder.push_back(c.id);
    }
    for (const Expected& c : expected.controls) {
        if (c.kind != Kind::group)
            expectedOrder.push_back(c.id);
    }
    EXPECT_EQ(order, expectedOrder);

    for (const Expected& c : expected.controls) {
        QWidget* widget = control(window, c.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(isKind(widget, c.kind)) << "control " << c.id;
        EXPECT_TRUE(widget->isVisibleTo(window)) << "control " << c.id;
        if (c.text != nullptr) {
            EXPECT_EQ(textOf(widget).toStdString(), c.text) << "control " << c.id;
        }
        // Qt makes push buttons in a QDialog auto-default unless told otherwise, and Enter would
        // then press one of them. Both properties are checked because an auto-default button
        // becomes the default one when it gets the focus.
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_FALSE(button->isDefault()) << "control " << c.id;
            EXPECT_FALSE(button->autoDefault()) << "control " << c.id;
        }
    }
}

namespace {

// The tab stops in template order; Tab enters a group of radio buttons
// once, and the arrows move in it.
std::vector<unsigned long> tabStops(const TemplateCase& dialog)
{
    std::vector<unsigned long> stops;
    const Expected* previous = nullptr;
    for (const Expected& c : dialog.controls) {
        // Only radio buttons in directly following rows form a group. In the setup template 613 is
        // a stop, while 615 and 614 each follow another radio button and are left out, which gives
        // 301, 302, 903, 613, 1001, 816, 617, 618.
        const bool inRadioGroup = c.kind == Kind::radio && previous != nullptr && previous->kind == Kind::radio;
        if ((c.styles & tab) && !inRadioGroup)
            stops.push_back(c.id);
        // Set for every row, tab stop or not, so that any other control between two radio buttons
        // starts a new group.
        previous = &c;
    }
    return stops;
}

// The frame active on screen, the focus on control from.
void activateOn(QWidget* window, unsigned long from)
{
    // A failed ASSERT leaves only this helper, not the test that called it. Callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE so that they do not go on to send keys without a focus widget.
    ASSERT_TRUE(waitUntil([window] { return isViewable(window); }));
    window->activateWindow();
    // QApplication::focusWidget() is null until a window of the program is active, so the wait has
    // to come before the focus is set and read.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* first = control(window, from);
    ASSERT_NE(first, nullptr);
    // The widget that takes the keys need not be the control itself; idOf leads back from it to
    // the control's id.
    focusTarget(first)->setFocus();
}

// The controls the focus is on, from the present one, after each of steps
// presses of key.
std::vector<unsigned long> focusWalk(std::size_t steps, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // The list starts with the present control, so it is one longer than the number of steps: two
    // presses give three ids.
    std::vector<unsigned long> visited{idOf(QApplication::focusWidget())};
    for (std::size_t i = 0; i < steps; ++i) {
        // The focus widget is asked for again at each step, since the key before has moved it.
        // There must be one, so activateOn has to come first.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        visited.push_back(idOf(QApplication::focusWidget()));
    }
    return visited;
}

}  // namespace

// Walks once round the tab stops and back again. As many presses as there are stops must end on
// the first stop, which also shows that no other control takes the focus in between.
TEST_P(TemplateTest, TabGoesThroughTheTabStopsInTemplateOrder)
{
    const TemplateCase& expected = GetParam();
    IFrameWindow frame(expected.id);
    QWidget* window = widgetOf(frame);
    const std::vector<unsigned long> stops = tabStops(expected);
    ASSERT_FALSE(stops.empty());
    ASSERT_NO_FATAL_FAILURE(activateOn(window, stops.front()));
    std::vector<unsigned long> cycle = stops;
    cycle.push_back(stops.front());  // and round again
    EXPECT_EQ(focusWalk(stops.size(), Qt::Key_Tab), cycle);
    // The forward walk has ended where it began, and the cycle starts and ends with that same
    // stop, so the reversed list describes the way back. For the unknown node template 1001, 617,
    // 903, 1001 becomes 1001, 903, 617, 1001.
    std::reverse(cycle.begin(), cycle.end());
    // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so both are sent.
    EXPECT_EQ(focusWalk(stops.size(), Qt::Key_Backtab, Qt::ShiftModifier), cycle) << "Shift+Tab goes back";
}

// The radio buttons are one stop in both directions: Tab and Shift+Tab enter at the checked
// button, or at 613 when none is checked. The second half leaves Tab aside and moves inside the
// group with the arrows.
TEST(TemplateTabs, TabEntersTheLayoutButtonsAtTheCheckedOneAndTheArrowsMoveTheCheck)
{
    struct Case {
        unsigned long checked;  // 0: none
        unsigned long entered;
    };
    // Each case gets a new frame, so the check of one case cannot carry over; the template itself
    // checks none, which the first case relies on.
    for (const Case& c : {Case{0, 613}, Case{613, 613}, Case{615, 615}, Case{614, 614}}) {
        SCOPED_TRACE("checked " + std::to_string(c.checked));
        IFrameWindow frame(ID_SETUP);
        QWidget* window = widgetOf(frame);
        if (c.checked != 0)
            IRadioButton(c.checked, &frame).check();
        ASSERT_NO_FATAL_FAILURE(activateOn(window, ID_SETUP_NODELIST));
        // Eight presses for eight stops, so the ninth id is the start again. Just one of the three
        // radio buttons may appear in the list.
        EXPECT_EQ(focusWalk(8, Qt::Key_Tab),
                  (std::vector<unsigned long>{301, 302, 903, c.entered, 1001, 816, 617, 618, 301}));
        // Ok is the stop after the group in tab order, so a single step back from it enters the
        // group from behind.
        ASSERT_NO_FATAL_FAILURE(activateOn(window, ID_OK));
        EXPECT_EQ(focusWalk(1, Qt::Key_Backtab, Qt::ShiftModifier), (std::vector<unsigned long>{1001, c.entered}));
    }

    // From the checked button Down and Up go top to bottom through 613, 615
    // and 614 and check the button they reach.
    IFrameWindow frame(ID_SETUP);
    IRadioButton layout0(ID_SETUP_LAYOUT0, &frame);
    // The ids do not rise with the layouts: the checks below pair layout 0 with 613, layout 1 with
    // 615 and layout 2 with 614. Down twice from layout 0 therefore passes 615 and ends on 614,
    // with layout 2 checked.
    IRadioButton layout1(ID_SETUP_LAYOUT1, &frame);
    IRadioButton layout2(ID_SETUP_LAYOUT2, &frame);
    layout0.check();
    ASSERT_NO_FATAL_FAILURE(activateOn(widgetOf(frame), ID_SETUP_LAYOUT0));
    EXPECT_EQ(focusWalk(2, Qt::Key_Down), (std::vector<unsigned long>{613, 615, 614}));
    EXPECT_TRUE(layout2.isChecked());
    // Moving the check has to clear the button it came from, also the one that was checked only in
    // passing.
    EXPECT_FALSE(layout0.isChecked() || layout1.isChecked());
    EXPECT_EQ(focusWalk(1, Qt::Key_Up), (std::vector<unsigned long>{614, 615}));
    EXPECT_TRUE(layout1.isChecked());
    EXPECT_FALSE(layout0.isChecked() || layout2.isChecked());
}

// width() and height() of a window leave out its title bar and borders, so the template's size is
// compared with the inside alone.
TEST_P(TemplateTest, TheTemplateSizeIsTheInsideOfTheWindow)
{
    const TemplateCase& expected = GetParam();
    IFrameWindow frame(expected.id);
    // The pixels in a dialog unit depend on the window's font, so the scale is taken from the
    // window under test and no pixel sizes are written down here.
    const dialogunits::Scale scale = dialogunits::scaleOf(widgetOf(frame)->font());
    EXPECT_EQ(widgetOf(frame)->width(), dialogunits::toPixelsX(scale, expected.cx));
    EXPECT_EQ(widgetOf(frame)->height(), dialogunits::toPixelsY(scale, expected.cy));
}
namespace {

// The template's rectangle of a control, in pixels of its frame.
QRect templateRect(QWidget* window, const Expected& c)
{
    // The height of the window is needed to turn y round: the table counts up from the lower edge,
    // Qt down from the upper one. In a frame 129 high a control at y 26 with height 14 begins 89
    // units below the top.
    const dialogunits::Scale scale = dialogunits::scaleOf(window->font());
    return dialogunits::toPixels(scale, c.x, c.y, c.cx, c.cy, window->height());
}

// A field as high as its font needs grows about the middle of its
// rectangle; an odd pixel goes to the lower half.
void expectGrownAboutTheMiddle(const QRect& shown, const QRect& wanted)
{
    EXPECT_GE(shown.height(), wanted.height());
    // The halving rounds down. A field 21 pixels high on a rectangle of 16 has 5 to spare and
    // starts 2 above it, which leaves 3 below; with equal heights the tops must agree.
    EXPECT_EQ(shown.top(), wanted.top() - (shown.height() - wanted.height()) / 2);
}

// Builds the template and calls check on each control of the table with
// the frame's window and the control's widget.
void forEachControl(const TemplateCase& expected,
                    const std::function<void(QWidget* window, const Expected& c, QWidget* widget)>& check)
{
    // The frame is local, so the window and the widget given to check are meant for the length of
    // that call only.
    IFrameWindow frame(expected.id);
    QWidget* window = widgetOf(frame);
    for (const Expected& c : expected.controls) {
        SCOPED_TRACE("control " + std::to_string(c.id));
        QWidget* widget = control(window, c.id);
        // A control that is not found ends the whole walk, since this leaves the helper; the rows
        // after it are then not checked. The trace above names the control in failures raised
        // inside check as well.
        ASSERT_NE(widget, nullptr);
        check(window, c, widget);
    }
}

}  // namespace

TEST_P(TemplateTest, EveryControlStandsOnItsRectangle)
{
    forEachControl(GetParam(), [](QWidget* window, const Expected& c, QWidget* widget) {
        const QRect wanted = templateRect(window, c);
        const QRect shown = widget->geometry();
        // Entry fields, spin buttons and combination boxes may differ from the template's
        // rectangle, each in its own way. The other kinds have to match it to the pixel.
        switch (c.kind) {
        case Kind::entry:
            // The frame of the margin lies around the rectangle.
            EXPECT_EQ(wanted.left() - shown.left(), shown.right() - wanted.right()) << "the margin on both sides";
            EXPECT_GE(shown.width(), wanted.width());
            // With the margins equal on both sides, a limit of 8 in all allows at most 4 pixels at
            // each side.
            EXPECT_LE(shown.width(), wanted.width() + 8);
            expectGrownAboutTheMiddle(shown, wanted);
            break;
        case Kind::spin:
            EXPECT_EQ(shown.left(), wanted.left());
            EXPECT_EQ(shown.width(), wanted.width());
            expectGrownAboutTheMiddle(shown, wanted);
            break;
        case Kind::combo:
            // The rectangle holds the dropped list; the box hangs from its top.
            EXPECT_EQ(shown.topLeft(), wanted.topLeft());
            EXPECT_EQ(shown.width(), wanted.width());
            // The box has to be lower than its rectangle, which is 35 units high in both templates
            // that have one; equal heights would leave no part of it for the list.
            EXPECT_LT(shown.height(), wanted.height());
            break;
        default:
            EXPECT_EQ(shown, wanted);
        }
    });
}

TEST_P(TemplateTest, EveryControlHasItsStyle)
{
    forEachControl(GetParam(), [](QWidget*, const Expected& c, QWidget* widget) {
        // Compared in both directions: a control without the tab style must refuse Tab as well. A
        // policy that takes Tab and click passes as a tab stop, one that takes only clicks does
        // not.
        EXPECT_EQ((focusTarget(widget)->focusPolicy() & Qt::TabFocus) != 0, (c.styles & tab) != 0) << "tab stop";
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const Qt::Alignment across = label->alignment() & Qt::AlignHorizontal_Mask;
            const Qt::Alignment upDown = label->alignment() & Qt::AlignVertical_Mask;
            EXPECT_EQ(across, (c.styles & hCentre) ? Qt::AlignHCenter : Qt::AlignLeft);
            // The vertical place is checked only where the row names one. Adresse and Zone in the
            // setup template ask for left alone, so theirs is left open.
            if (c.styles & (top | vCentre)) {
                EXPECT_EQ(upDown, (c.styles & vCentre) ? Qt::AlignVCenter : Qt::AlignTop);
            }
        }
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(line->hasFrame(), (c.styles & margin) != 0) << "margin";
            // The same holds for entry fields: 101 asks for left, while 302 names only the margin
            // and its alignment is not looked at.
            if (c.styles & left) {
                EXPECT_EQ(line->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            }
        }
        if (c.kind == Kind::spin) {
            auto* line = widget->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            ASSERT_TRUE(c.styles & digits) << "every spin button of the templates takes digits only";
            ASSERT_NE(line->validator(), nullptr);
            // The answer has to be Invalid and not Intermediate, because a line edit refuses a
            // typed character only on Invalid. The cases cover a letter after a digit, a sign, a
            // leading blank and a letter alone.
            for (const char* typed : {"1a", "-1", " 2", "x"}) {
                QString text = QString::fromLatin1(typed);
                int position = 0;
                EXPECT_EQ(line->validator()->validate(text, position), QValidator::Invalid) << typed;
            }
            QString digitsOnly = QStringLiteral("2099");
            // validate() takes text and position by reference and may change them, so both are
            // variables, and the position starts afresh.
            int position = 0;
            EXPECT_EQ(line->validator()->validate(digitsOnly, position), QValidator::Acceptable);
        }
        if (auto* list = qobject_cast<QListWidget*>(widget); list != nullptr && (c.styles & single)) {
            EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        }
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            EXPECT_EQ(box->isEditable(), (c.styles & dropDown) == 0) << "drop-down list";
        }
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            EXPECT_EQ(radio->autoExclusive(), (c.styles & autoRadio) != 0);
            EXPECT_FALSE(radio->isChecked()) << "the template checks none";
        }
    });
}

// Looks at the frame in two stages: the flags Qt was given, on every platform, and then, on an X
// server, the hints that reach the window manager.
TEST_P(TemplateTest, TheFrameHasItsPartsAndNoOthers)
{
    const TemplateCase& expected = GetParam();
    IFrameWindow frame(expected.id);
    QWidget* window = widgetOf(frame);
    const Qt::WindowFlags flags = window->windowFlags();
    // The mask removes the hint bits and leaves the window type, so a dialog or tool window would
    // fail here.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "an unowned frame is a window of its own";
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "without it the window manager adds every button";
    EXPECT_EQ(flags.testFlag(Qt::WindowTitleHint), (expected.frame & titleBar) != 0);
    EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), (expected.frame & systemMenu) != 0);
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), (expected.frame & systemMenu) != 0)
        << "Close is the system menu's";
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), (expected.frame & minimizeButton) != 0);
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), (expected.frame & maximizeButton) != 0);
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    // A window whose least and greatest sizes agree cannot be resized, which is how a dialog
    // border shows in Qt.
    const bool fixed = window->minimumSize() == window->maximumSize();
    EXPECT_EQ(fixed, (expected.frame & sizingBorder) == 0) << "a dialog border keeps the size";
    if (!onXServer())
        return;

    // What the window manager is asked for.
    ASSERT_TRUE(waitUntil([window] { return isViewable(window); }));
    const WindowManagerHints hints = windowManagerHints(window);
    ASSERT_TRUE(hints.known);
    using H = WindowManagerHints;
    // With the bit for all set, the other bits name what is left out instead of what is wanted.
    // The comparisons below would then read backwards, so the test stops here.
    ASSERT_FALSE(hints.decorations & H::all) << "every decoration but the ones named";
    ASSERT_FALSE(hints.functions & H::all) << "every function but the ones named";
    EXPECT_EQ((hints.decorations & H::title) != 0, (expected.frame & titleBar) != 0);
    EXPECT_EQ((hints.decorations & H::menu) != 0, (expected.frame & systemMenu) != 0);
    // Closing is a function without a button bit of its own in these checks, while minimizing and
    // maximizing have both a decoration and a function, which have to agree.
    EXPECT_EQ((hints.functions & H::closes) != 0, (expected.frame & systemMenu) != 0);
    EXPECT_EQ((hints.decorations & H::minimizeButton) != 0, (expected.frame & minimizeButton) != 0);
    EXPECT_EQ((hints.functions & H::minimizes) != 0, (expected.frame & minimizeButton) != 0);
    EXPECT_EQ((hints.decorations & H::maximizeButton) != 0, (expected.frame & maximizeButton) != 0);
    EXPECT_EQ((hints.functions & H::maximizes) != 0, (expected.frame & maximizeButton) != 0);
    if (!(expected.frame & sizingBorder)) {
        EXPECT_EQ(hints.minimum, window->size()) << "the least size is the template's";
        EXPECT_EQ(hints.maximum, window->size()) << "the greatest size is the template's";
    }
}

TEST_P(TemplateTest, TheWholeWindowWithItsTitleBarFitsTheScreen)
{
    // The setup template lies partly below the screen's lower edge.
    IFrameWindow frame(GetParam().id);
    QWidget* window = widgetOf(frame);
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // This local name hides the FrameParts value titleBar in the rest of the test; here it is a
    // height in pixels.
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_GE(window->y(), desktop.top());
    // y() of a window counts from its outer frame and height() is the inside, so the title bar is
    // added. bottom() is the last row inside: a window at 100 with a bar of 24 and a height of 644
    // ends on row 767 and just fits a screen of 768 rows.
    EXPECT_LE(window->y() + titleBar + window->height() - 1, desktop.bottom());
    EXPECT_GE(window->x(), desktop.left());
    EXPECT_LE(window->x() + window->width() - 1, desktop.right());
}

// The width in which a control draws its text.
int roomForText(QWidget* widget)
{
    // The style tells what is left for the text inside a push button's border, so the result
    // follows the style in use.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    // Four blanks' width is kept off the title for the frame beside it: with a blank of 4 pixels,
    // a box 200 wide has room for 184.
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->width() - 4 * box->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    return widget->contentsRect().width();
}

TEST_P(TemplateTest, NoTextIsCutAndEveryControlLiesInsideTheWindow)
{
    const TemplateCase& expected = GetParam();
    IFrameWindow frame(expected.id);
    QWidget* window = widgetOf(frame);
    for (const Expected& c : expected.controls) {
        QWidget* widget = control(window, c.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(window->rect().contains(widget->geometry())) << "control " << c.id;
        const int textWidth = widget->fontMetrics().horizontalAdvance(textOf(widget));
        if (qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QPushButton*>(widget) != nullptr ||
            qobject_cast<QGroupBox*>(widget) != nullptr) {
            EXPECT_LE(textWidth, roomForText(widget)) << "control " << c.id << " cuts \"" << c.text << "\"";
        }
        if (qobject_cast<QRadioButton*>(widget) != nullptr) {
            // A radio button needs room for its indicator and the gap beside it as well as for the
            // text. The size hint includes both, so it is compared in place of the text width.
            EXPECT_LE(widget->sizeHint().width(), widget->width()) << "control " << c.id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTemplates, TemplateTest, testing::ValuesIn(templates()),
                         [](const testing::TestParamInfo<TemplateCase>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names and wants each one unique, so the numeric id is used and not
                             // the title, as in "Setup...". Two rows with the same template id
                             // would clash.
                             return "template" + std::to_string(info.param.id);
                         });

// Places: y counts up from the lower left, so a control with a larger y
// stands higher; the group boxes frame what the templates put inside them.

namespace {

struct Inside {
    unsigned long dialog;
    unsigned long group;
    std::vector<unsigned long> framed;
};

}  // namespace

TEST(TemplatePlaces, GroupBoxesFrameTheirControlsAndStandBehindThem)
{
    // A control may have two frames: list 301 stands in group 602 and also in the larger 612, and
    // is checked against both.
    const std::vector<Inside> cases{
        {ID_MAINWINDOW, 113, {101}},
        {ID_MAINWINDOW, 114, {102, 103, 104, 105, 106, 107, 111, 112}},
        {ID_MAINWINDOW, 115, {118, 119, 120}},
        {ID_ABOUT, 206, {201, 202, 203, 204, 205}},
        {ID_SETUP, 602, {301}},
        {ID_SETUP, 612, {301, 302, 303, 610, 903, 617, 618}},
        {ID_SETUP, 616, {613, 614, 615}},
        {ID_RESULT, 706, {702, 703, 704, 705, 708, 709, 710, 711, 714, 715, 718, 719}},
        {ID_UNKNOWNNODE, 904, {901, 902, 903, 905}},
    };
    for (const Inside& c : cases) {
        IFrameWindow frame(c.dialog);
        QWidget* window = widgetOf(frame);
        QWidget* group = control(window, c.group);
        ASSERT_NE(group, nullptr);
        const int groupZ = window->children().indexOf(group);
        for (unsigned long id : c.framed) {
            QWidget* framed = control(window, id);
            ASSERT_NE(framed, nullptr);
            // The widget's geometry is compared, not the template's rectangle. That of box 903 in
            // the setup template reaches down to 48, below the lower edge of group 612 at 68,
            // because it includes the dropped list; only the closed box has to lie inside.
            EXPECT_TRUE(group->geometry().contains(framed->geometry()))
                << "group " << c.group << " of template " << c.dialog << " does not frame " << id;
            // Stacking follows the order of the children: later lies above.
            EXPECT_GT(window->children().indexOf(framed), groupZ) << id << " lies under group " << c.group;
        }
    }
}

TEST(TemplatePlaces, YCountsUpFromTheLowerLeftCorner)
{
    IFrameWindow frame(ID_MAINWINDOW);
    QWidget* window = widgetOf(frame);
    const dialogunits::Scale scale = dialogunits::scaleOf(window->font());
    QWidget* calculate = control(window, ID_MAIN_CALCULATE);  // 8, 8, 119 x 14
    QWidget* setup = control(window, ID_MAIN_SETUP);          // 8, 26
    QWidget* about = control(window, ID_MAIN_ABOUT);          // 71, 26
    // bottom() is the last row inside the button, so one is added to get its lower edge, which
    // stands 8 units above the window's.
    EXPECT_EQ(calculate->geometry().bottom() + 1, window->height() - dialogunits::toPixelsY(scale, 8));
    EXPECT_EQ(calculate->x(), dialogunits::toPixelsX(scale, 8));
    // The width is the difference of two converted edges, 8 and 8 + 119 = 127, not 119 converted
    // by itself. At 1.6 pixels a unit, rounding down, the edges 12 and 203 give 191, where 119
    // alone would give 190.
    EXPECT_EQ(calculate->width(), dialogunits::toPixelsX(scale, 127) - dialogunits::toPixelsX(scale, 8));
    EXPECT_LT(setup->geometry().bottom(), calculate->geometry().top()) << "Setup stands above Berechnen";
    EXPECT_EQ(setup->y(), about->y());
    EXPECT_LT(setup->geometry().right(), about->x());

    // Labels stand on the line of their fields, to their left.
    for (auto [label, field] : {std::pair{ID_MAIN_FROMLABEL, ID_MAIN_STARTDAY}, {ID_MAIN_TOLABEL, ID_MAIN_ENDDAY}}) {
        QWidget* l = control(window, label);
        QWidget* f = control(window, field);
        EXPECT_LT(l->geometry().right(), f->x());
        // Takes the middle row of the label and a column just inside the field, so only the height
        // of the label counts; it may be lower or higher than the field.
        EXPECT_TRUE(f->geometry().contains(QPoint(f->x() + 1, l->geometry().center().y())))
            << "label " << label << " is not on the line of " << field;
    }
    EXPECT_LT(control(window, ID_MAIN_STARTDAY)->geometry().bottom(), control(window, ID_MAIN_ENDDAY)->y())
        << "the start row stands above the end row";
}

TEST(TemplatePlaces, ResultValuesStandOnTheLinesOfTheirLabels)
{
    IFrameWindow frame(ID_RESULT);
    QWidget* window = widgetOf(frame);
    const std::vector<std::pair<unsigned long, unsigned long>> pairs{
        {708, 702}, {709, 703}, {710, 704}, {711, 705}, {714, 718}, {715, 719}};
    // Starts above the window, so that the first value passes at any row from 0 on. After that
    // each must lie strictly lower, so no two values may share a line.
    int previousY = -1;
    for (auto [value, label] : pairs) {
        QWidget* v = control(window, value);
        QWidget* l = control(window, label);
        EXPECT_EQ(v->y(), l->y()) << value;
        EXPECT_LT(l->geometry().right(), v->x()) << value;
        EXPECT_GT(v->y(), previousY) << "the values go down the window in this order";
        previousY = v->y();
    }
}

TEST(TemplateStyles, AlignmentsAreTheTemplates)
{
    IFrameWindow about(ID_ABOUT);
    for (unsigned long id : {201, 202, 203, 204, 205}) {
        auto* label = qobject_cast<QLabel*>(control(widgetOf(about), id));
        ASSERT_NE(label, nullptr);
        // Compares the whole alignment, so any further flag fails too, where
        // EveryControlHasItsStyle looks at the two directions separately.
        EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter) << id;
    }
    IFrameWindow main(ID_MAINWINDOW);
    for (unsigned long id : {111, 112}) {
        auto* label = qobject_cast<QLabel*>(control(widgetOf(main), id));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop) << id;
    }
    auto* entry = qobject_cast<QLineEdit*>(control(widgetOf(main), ID_MAIN_COSTFILE));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->hasFrame()) << "the entry field has a margin";
    IFrameWindow setup(ID_SETUP);
    auto* list = qobject_cast<QListWidget*>(control(widgetOf(setup), ID_SETUP_NODELIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "no room for a scroll bar";
}

// Texts that the windows put in at run time, at their longest.
TEST(TemplateTexts, TextsSetAtRunTimeShowWhole)
{
    struct Case {
        unsigned long dialog;
        unsigned long id;
        const char* text;
    };
    const Case cases[] = {
        {ID_UNKNOWNNODE, ID_UNKNOWN_NODE, "21:24760/12345.12345"},  // zone:net/node.point
        {ID_ABOUT, ID_ABOUT_VERSION, "Kalvento 3.00"},
    };
    for (const Case& c : cases) {
        IFrameWindow frame(c.dialog);
        IStaticText text(c.id, &frame);
        // The text goes in through the program's own control class and is measured on the Qt label
        // behind it, so what the class passes on is what gets measured.
        text.setText(c.text);
        QWidget* label = control(widgetOf(frame), c.id);
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(c.text), roomForText(label)) << c.text;
    }
}

TEST(TemplateTexts, NodeLinesOf28CharactersShowWholeInTheSetupList)
{
    IFrameWindow frame(ID_SETUP);
    IListBox list(ID_SETUP_NODELIST, &frame);
    const std::vector<std::string> lines{
        "2:2476/12 - Ort/City Bereich", "2:24321/28011 - Region 200km", "2:2476/12345.1 - Region 50km",
        "2:2410/7777.777 - Euro IIIII", "1:3961/1234.567 - Welt IIIII", "2:292/854 - Euro I",
        "2:240/2188 - Fernzone",        "1:396/1 - Welt I",
        // Sorts first and is the shortest: the long lines must not take its width.
        "1:1/1 - Welt I",
    };
    for (const std::string& line : lines)
        list.add(IItemPosition::ascending, line.c_str());
    auto* view = qobject_cast<QListWidget*>(control(widgetOf(frame), ID_SETUP_NODELIST));
    ASSERT_NE(view, nullptr);
    // The frame is shown and the list laid out by pending events; before they run, the scroll bar
    // is not visible and the viewport may still have its old width.
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->verticalScrollBar()->isVisible()) << "the lines are to share the list with its scroll bar";
    EXPECT_EQ(view->textElideMode(), Qt::ElideNone) << "a line too long is cut, not elided";
    // The viewport is what the scroll bar leaves of the list, and item rectangles are in its
    // coordinates, so the right edges can be compared directly.
    const QRect shown = view->viewport()->rect();
    for (int row = 0; row < view->count(); ++row) {
        QListWidgetItem* item = view->item(row);
        view->scrollToItem(item);
        EXPECT_GE(shown.right(), view->visualItemRect(item).right()) << item->text().toStdString();
    }
}

// Group boxes: the frame on the template's rectangle, the title on its top
// line, and nothing of either covered by the controls inside.

namespace {

// The first row from the top, in column x, that is not background.
int firstLineRow(const QImage& image, int x, QRgb background)
{
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != background)
            return y;
    }
    // No line in this column. Both checks on the result fail with -1, so a box without an upper
    // edge does not pass.
    return -1;
}

}  // namespace

TEST(TemplatePlaces, GroupBoxesAreDrawnOnTheirRectanglesAndNothingCoversThem)
{
    for (const TemplateCase& dialog : templates()) {
        SCOPED_TRACE("template " + std::to_string(dialog.id));
        IFrameWindow frame(dialog.id);
        QWidget* window = widgetOf(frame);
        std::vector<QWidget*> others;
        for (const Expected& c : dialog.controls) {
            QWidget* widget = control(window, c.id);
            ASSERT_NE(widget, nullptr);
            // The other controls are gathered while the boxes are checked, to be hidden further
            // down.
            if (c.kind != Kind::group) {
                others.push_back(widget);
                continue;
            }
            SCOPED_TRACE("group " + std::to_string(c.id));
            auto* box = qobject_cast<QGroupBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->geometry(), templateRect(window, c));

            // The box alone: its frame on the edges of its rectangle; the top
            // line at the top, or through the title when it has one.
            const QImage alone = box->grab().toImage();
            // The controls are children of the window and not of the box, so the picture shows the
            // box empty and its middle is plain background.
            const QRgb background = alone.pixel(alone.width() / 2, alone.height() / 2);
            const int right = alone.width() - 1;
            const int bottom = alone.height() - 1;
            // Three columns in from the right, clear of the corner and away from the title, so
            // that the first coloured pixel belongs to the upper line.
            const int top = firstLineRow(alone, right - 3, background);
            if (box->title().isEmpty())
                EXPECT_EQ(top, 0);
            else
                EXPECT_TRUE(top > 0 && top < box->fontMetrics().height()) << "top line at " << top;
            // The sides are tested halfway between the upper and lower lines, away from the
            // corners: with lines at 7 and 99 that is row 53.
            EXPECT_NE(alone.pixel(0, (top + bottom) / 2), background) << "left edge";
            EXPECT_NE(alone.pixel(right, (top + bottom) / 2), background) << "right edge";
            EXPECT_NE(alone.pixel(alone.width() / 2, bottom), background) << "bottom edge";
        }

        // Every pixel of the frames and titles shows in the window as the
        // group boxes draw it without the other controls: none lies over them.
        const QImage shown = window->grab().toImage();
        // The full picture has to be taken before this, since the hidden controls do not come
        // back.
        for (QWidget* widget : others)
            widget->hide();
        const QImage groupsOnly = window->grab().toImage();
        // No group box of the table reaches the upper left corner of its window, so that pixel is
        // background.
        const QRgb background = groupsOnly.pixel(0, 0);
        int covered = 0;
        for (int y = 0; y < groupsOnly.height(); ++y) {
            for (int x = 0; x < groupsOnly.width(); ++x) {
                // Only pixels that the group boxes colour are compared, so controls may draw
                // freely in the empty space between the lines.
                if (groupsOnly.pixel(x, y) != background && shown.pixel(x, y) != groupsOnly.pixel(x, y))
                    ++covered;
            }
        }
        EXPECT_EQ(covered, 0) << "pixels of a group box's frame or title covered by a control";
    }
}
