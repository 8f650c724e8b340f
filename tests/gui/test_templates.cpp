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

#include <QScreen>
#include <QStyle>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialogunits.h"
#include "icontrols.h"
#include "iframewindow.h"
#include "iresources.h"
#include "kalvento.h"
#include "modalscript.h"
#include "screen.h"
#include "widgetproperties.h"

namespace {

enum class Kind { button, text, group, entry, spin, combo, list, radio };

struct Expected {
    unsigned long id;
    Kind kind;
    const char* text;
};

struct TemplateCase {
    unsigned long id;
    const char* title;
    int cx, cy;
    std::vector<Expected> controls;  // template order
    std::vector<unsigned long> tabOrder;
};

const std::vector<TemplateCase>& templates()
{
    static const std::vector<TemplateCase> cases{
        {ID_MAINWINDOW, "Kalvento", 136, 129,
         {{102, Kind::spin, ""},
          {103, Kind::spin, ""},
          {104, Kind::spin, ""},
          {105, Kind::spin, ""},
          {106, Kind::spin, ""},
          {107, Kind::spin, ""},
          {119, Kind::button, "Berechnen"},
          {118, Kind::button, "Setup"},
          {120, Kind::button, "About"},
          {111, Kind::text, "Ab"},
          {112, Kind::text, "Bis"},
          {113, Kind::group, "Costdatei"},
          {114, Kind::group, "Zeitraum"},
          {115, Kind::group, ""},
          {101, Kind::entry, ""}},
         {102, 103, 104, 105, 106, 107, 119, 118, 120, 101}},
        {ID_ABOUT, "About", 128, 119,
         {{201, Kind::text, ""},
          {202, Kind::text, nullptr},
          {203, Kind::text, nullptr},
          {1001, Kind::button, "Ok"},
          {204, Kind::text, nullptr},
          {205, Kind::text, nullptr},
          {206, Kind::group, ""}},
         {1001}},
        {ID_SETUP, "Setup...", 160, 160,
         {{301, Kind::list, ""},
          {302, Kind::entry, ""},
          {602, Kind::group, ""},
          {903, Kind::combo, ""},
          {303, Kind::text, "Adresse"},
          {610, Kind::text, "Zone"},
          {612, Kind::group, "Node's/Tarif Zonen"},
          {613, Kind::radio, "Binkley. Binkley EE, Cantaloup"},
          {615, Kind::radio, "Binkley XE4, XE5 Mode A"},
          {614, Kind::radio, "Binkley XE4, XE5 Mode B"},
          {616, Kind::group, "Format des Costfiles/Berechnung"},
          {1001, Kind::button, "Ok"},
          {816, Kind::button, "Abbruch"},
          {617, Kind::button, "+"},
          {618, Kind::button, "-"}},
         // Tab enters the group of radio buttons once; the arrows move in it.
         {301, 302, 903, 613, 1001, 816, 617, 618}},
        {ID_RESULT, "Telefon Kosten", 162, 106,
         {{702, Kind::text, "Online (hh.mm.ss)"},
          {703, Kind::text, "Anzahl Call's"},
          {704, Kind::text, "Verbr. Einheiten"},
          {705, Kind::text, "Angefallene Kosten"},
          {708, Kind::text, ""},
          {709, Kind::text, ""},
          {710, Kind::text, ""},
          {711, Kind::text, ""},
          {1001, Kind::button, "Ok"},
          {720, Kind::button, "Detail"},
          {721, Kind::button, "Speichern"},
          {714, Kind::text, ""},
          {715, Kind::text, ""},
          {718, Kind::text, "Gesendet"},
          {719, Kind::text, "Empfangen"},
          {706, Kind::group, "Auswertung"}},
         {1001, 720, 721}},
        {ID_UNKNOWNNODE, "Unbekannter Node", 142, 74,
         {{1001, Kind::button, "Ok"},
          {617, Kind::button, "Add"},
          {901, Kind::text, ""},
          {902, Kind::text, "Zone"},
          {903, Kind::combo, ""},
          {904, Kind::group, ""},
          {905, Kind::text, "Adresse"}},
         {1001, 617, 903}},
    };
    return cases;
}

QWidget* control(QWidget* frame, unsigned long id)
{
    return controlById(frame, id);
}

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

unsigned long idOf(QWidget* widget)
{
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant id = w->property(idProperty);
        if (id.isValid())
            return static_cast<unsigned long>(id.toULongLong());
    }
    return 0;
}

void PrintTo(const TemplateCase& c, std::ostream* out)
{
    *out << "template " << c.id;
}

class TemplateTest : public testing::TestWithParam<TemplateCase> {};

}  // namespace

TEST_P(TemplateTest, BuildsItsControlsInTemplateOrderWithTheirTexts)
{
    const TemplateCase& expected = GetParam();
    IFrameWindow frame(expected.id);
    QWidget* window = frame.widget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), expected.title);
    // Unowned, the frame goes on screen when the program next waits for
    // input (it may yet be run modally, and takes its modality when mapped).
    EXPECT_TRUE(waitUntil([window] { return isViewable(window); })) << "every template shows its frame";

    // Children in stacking order: the group boxes at the bottom, in template
    // order, then every other control in template order.
    std::vector<unsigned long> order;
    for (QObject* child : window->children()) {
        const QVariant id = child->property(idProperty);
        if (id.isValid())
            order.push_back(static_cast<unsigned long>(id.toULongLong()));
    }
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
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_FALSE(button->isDefault()) << "control " << c.id;
            EXPECT_FALSE(button->autoDefault()) << "control " << c.id;
        }
    }
}

TEST_P(TemplateTest, TabGoesThroughTheTabStopsInTemplateOrder)
{
    const TemplateCase& expected = GetParam();
    IFrameWindow frame(expected.id);
    QWidget* window = frame.widget();
    ASSERT_TRUE(waitUntil([window] { return isViewable(window); }));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* first = control(window, expected.tabOrder.front());
    ASSERT_NE(first, nullptr);
    (first->focusProxy() ? first->focusProxy() : first)->setFocus();
    std::vector<unsigned long> visited;
    for (std::size_t i = 0; i < expected.tabOrder.size() + 1; ++i) {
        visited.push_back(idOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    std::vector<unsigned long> cycle = expected.tabOrder;
    cycle.push_back(expected.tabOrder.front());  // and round again
    EXPECT_EQ(visited, cycle);
}

TEST_P(TemplateTest, TheTemplateSizeIsTheInsideOfTheWindow)
{
    const TemplateCase& expected = GetParam();
    IFrameWindow frame(expected.id);
    const dialogunits::Scale scale = dialogunits::scaleOf(frame.widget()->font());
    EXPECT_EQ(frame.widget()->width(), dialogunits::toPixelsX(scale, expected.cx));
    EXPECT_EQ(frame.widget()->height(), dialogunits::toPixelsY(scale, expected.cy));
}

TEST_P(TemplateTest, TheWholeWindowWithItsTitleBarFitsTheScreen)
{
    // The setup template lies partly below the screen's lower edge.
    IFrameWindow frame(GetParam().id);
    QWidget* window = frame.widget();
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_GE(window->y(), desktop.top());
    EXPECT_LE(window->y() + titleBar + window->height() - 1, desktop.bottom());
    EXPECT_GE(window->x(), desktop.left());
    EXPECT_LE(window->x() + window->width() - 1, desktop.right());
}

// The width in which a control draws its text.
int roomForText(QWidget* widget)
{
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->width() - 4 * box->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    return widget->contentsRect().width();
}

TEST_P(TemplateTest, NoTextIsCutAndEveryControlLiesInsideTheWindow)
{
    const TemplateCase& expected = GetParam();
    IFrameWindow frame(expected.id);
    QWidget* window = frame.widget();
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
            EXPECT_LE(widget->sizeHint().width(), widget->width()) << "control " << c.id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTemplates, TemplateTest, testing::ValuesIn(templates()),
                         [](const testing::TestParamInfo<TemplateCase>& info) {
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
        QWidget* window = frame.widget();
        QWidget* group = control(window, c.group);
        ASSERT_NE(group, nullptr);
        const int groupZ = window->children().indexOf(group);
        for (unsigned long id : c.framed) {
            QWidget* framed = control(window, id);
            ASSERT_NE(framed, nullptr);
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
    QWidget* window = frame.widget();
    const dialogunits::Scale scale = dialogunits::scaleOf(window->font());
    QWidget* calculate = control(window, ID_MAIN_CALCULATE);  // 8, 8, 119 x 14
    QWidget* setup = control(window, ID_MAIN_SETUP);          // 8, 26
    QWidget* about = control(window, ID_MAIN_ABOUT);          // 71, 26
    EXPECT_EQ(calculate->geometry().bottom() + 1, window->height() - dialogunits::toPixelsY(scale, 8));
    EXPECT_EQ(calculate->x(), dialogunits::toPixelsX(scale, 8));
    EXPECT_EQ(calculate->width(), dialogunits::toPixelsX(scale, 127) - dialogunits::toPixelsX(scale, 8));
    EXPECT_LT(setup->geometry().bottom(), calculate->geometry().top()) << "Setup stands above Berechnen";
    EXPECT_EQ(setup->y(), about->y());
    EXPECT_LT(setup->geometry().right(), about->x());

    // Labels stand on the line of their fields, to their left.
    for (auto [label, field] : {std::pair{ID_MAIN_FROMLABEL, ID_MAIN_STARTDAY}, {ID_MAIN_TOLABEL, ID_MAIN_ENDDAY}}) {
        QWidget* l = control(window, label);
        QWidget* f = control(window, field);
        EXPECT_LT(l->geometry().right(), f->x());
        EXPECT_TRUE(f->geometry().contains(QPoint(f->x() + 1, l->geometry().center().y())))
            << "label " << label << " is not on the line of " << field;
    }
    EXPECT_LT(control(window, ID_MAIN_STARTDAY)->geometry().bottom(), control(window, ID_MAIN_ENDDAY)->y())
        << "the start row stands above the end row";
}

TEST(TemplatePlaces, ResultValuesStandOnTheLinesOfTheirLabels)
{
    IFrameWindow frame(ID_RESULT);
    QWidget* window = frame.widget();
    const std::vector<std::pair<unsigned long, unsigned long>> pairs{
        {708, 702}, {709, 703}, {710, 704}, {711, 705}, {714, 718}, {715, 719}};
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
        auto* label = qobject_cast<QLabel*>(control(about.widget(), id));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter) << id;
    }
    IFrameWindow main(ID_MAINWINDOW);
    for (unsigned long id : {111, 112}) {
        auto* label = qobject_cast<QLabel*>(control(main.widget(), id));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop) << id;
    }
    auto* entry = qobject_cast<QLineEdit*>(control(main.widget(), ID_MAIN_COSTFILE));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->hasFrame()) << "the entry field has a margin";
    IFrameWindow setup(ID_SETUP);
    auto* list = qobject_cast<QListWidget*>(control(setup.widget(), ID_SETUP_NODELIST));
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
        text.setText(c.text);
        QWidget* label = control(frame.widget(), c.id);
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
    };
    for (const std::string& line : lines)
        list.add(IItemPosition::ascending, line.c_str());
    auto* view = qobject_cast<QListWidget*>(control(frame.widget(), ID_SETUP_NODELIST));
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->verticalScrollBar()->isVisible()) << "the lines are to share the list with its scroll bar";
    EXPECT_EQ(view->textElideMode(), Qt::ElideNone) << "a line too long is cut, not elided";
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
    return -1;
}

}  // namespace

TEST(TemplatePlaces, GroupBoxesAreDrawnOnTheirRectanglesAndNothingCoversThem)
{
    for (const DialogTemplate& dialog : programResources().dialogs) {
        SCOPED_TRACE("template " + std::to_string(dialog.id));
        IFrameWindow frame(dialog.id);
        QWidget* window = frame.widget();
        const dialogunits::Scale scale = dialogunits::scaleOf(window->font());
        std::vector<QWidget*> others;
        for (const ControlTemplate& c : dialog.controls) {
            QWidget* widget = control(window, c.id);
            ASSERT_NE(widget, nullptr);
            if (c.kind != ControlKind::groupBox) {
                others.push_back(widget);
                continue;
            }
            SCOPED_TRACE("group " + std::to_string(c.id));
            auto* box = qobject_cast<QGroupBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->geometry(), dialogunits::toPixels(scale, c.x, c.y, c.cx, c.cy, window->height()));

            // The box alone: its frame on the edges of its rectangle; the top
            // line at the top, or through the title when it has one.
            const QImage alone = box->grab().toImage();
            const QRgb background = alone.pixel(alone.width() / 2, alone.height() / 2);
            const int right = alone.width() - 1;
            const int bottom = alone.height() - 1;
            const int top = firstLineRow(alone, right - 3, background);
            if (box->title().isEmpty())
                EXPECT_EQ(top, 0);
            else
                EXPECT_TRUE(top > 0 && top < box->fontMetrics().height()) << "top line at " << top;
            EXPECT_NE(alone.pixel(0, (top + bottom) / 2), background) << "left edge";
            EXPECT_NE(alone.pixel(right, (top + bottom) / 2), background) << "right edge";
            EXPECT_NE(alone.pixel(alone.width() / 2, bottom), background) << "bottom edge";
        }

        // Every pixel of the frames and titles shows in the window as the
        // group boxes draw it without the other controls: none lies over them.
        const QImage shown = window->grab().toImage();
        for (QWidget* widget : others)
            widget->hide();
        const QImage groupsOnly = window->grab().toImage();
        const QRgb background = groupsOnly.pixel(0, 0);
        int covered = 0;
        for (int y = 0; y < groupsOnly.height(); ++y) {
            for (int x = 0; x < groupsOnly.width(); ++x) {
                if (groupsOnly.pixel(x, y) != background && shown.pixel(x, y) != groupsOnly.pixel(x, y))
                    ++covered;
            }
        }
        EXPECT_EQ(covered, 0) << "pixels of a group box's frame or title covered by a control";
    }
}
