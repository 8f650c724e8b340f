// The controls of the templates, as the windows use them.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "icontrols.h"
#include "iexception.h"
#include "iframewindow.h"
#include "kalvento.h"
#include "modalscript.h"
#include "windowinternals.h"

namespace {

// The line editor lies inside the widget that carries the id, so it is looked up as a child of
// that widget.
QLineEdit* spinLine(IFrameWindow& frame, unsigned long id)
{
    return controlById(widgetOf(frame), id)->findChild<QLineEdit*>();
}

// Types text into a field as the user does, key by key.
void typeInto(QLineEdit* line, const QString& text)
{
    // Key events put the text through the same length limit and digit filter as a user's typing.
    // setText would go past the filter, which a later test uses on purpose.
    line->setFocus();
    line->selectAll();
    // Deletes the selected old text, so that typing an empty text leaves an emptied field.
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
}

}  // namespace

// The spin button never corrects what was typed.

TEST(SpinButton, ReadsWhatWasTypedWithoutClampingOrCorrecting)
{
    // typed goes in key by key under the given limit, shown is what the field then holds, and
    // value is what value() reads from it.
    struct Case {
        const char* typed;
        unsigned long limit;
        const char* shown;
        long value;
    };
    const Case cases[] = {
        {"", 4, "", 0},             // an emptied field
        {"0", 4, "0", 0},
        {"1989", 4, "1989", 1989},  // below the range 1990-2099
        {"2100", 4, "2100", 2100},  // above it
        {"0031", 4, "0031", 31},    // leading zeros stay as typed
        {"12345", 4, "1234", 1234}, // the limit cuts typing
        {"1a9-8 9", 4, "1989", 1989}, // only digits get in
        {"99", 2, "99", 99},
    };
    for (const Case& c : cases) {
        // A new frame for each case keeps the text of one case out of the next.
        IFrameWindow frame(ID_MAINWINDOW);
        INumericSpinButton year(ID_MAIN_STARTYEAR, &frame);
        // The range must have no effect on reading: 1989 and 2100 lie outside it and still come
        // back as typed.
        year.setRange(IRange(1990, 2099));
        year.setLimit(c.limit);
        // A valid value to start from: a field that fell back to its last good value would show
        // 2024 and fail.
        year.setValue(2024);
        QLineEdit* line = spinLine(frame, ID_MAIN_STARTYEAR);
        typeInto(line, QString::fromLatin1(c.typed));
        // Leaving the field must not correct it either.
        controlById(widgetOf(frame), ID_MAIN_COSTFILE)->setFocus();
        EXPECT_EQ(line->text().toStdString(), c.shown) << "typed " << c.typed;
        EXPECT_EQ(year.value(), c.value) << "typed " << c.typed;
    }
}

// What a program sets in the field is read the same way: the digits at its
// very start, up to the 32-bit limit.
TEST(SpinButton, ReadsTheDigitsTheTextBeginsWith)
{
    // Reading stops at the first character that is not a digit, and gives 0 if the text does not
    // begin with one. So 12ab gives 12, while a sign or a blank in front gives 0, and -5 is not
    // read as minus five. The long row of nines ends at 2147483647, the greatest signed 32-bit
    // number, instead of wrapping round.
    const struct {
        const char* text;
        long value;
    } cases[] = {
        {"12ab", 12},  {"-5", 0}, {"+5", 0}, {" 5", 0}, {"x1", 0}, {"2147483647", 2147483647},
        {"99999999999999999999", 2147483647},
    };
    IFrameWindow frame(ID_MAINWINDOW);
    INumericSpinButton year(ID_MAIN_STARTYEAR, &frame);
    // The limit also cuts texts set by the program, so it has to leave room for the longest one
    // here.
    year.setLimit(32);
    QLineEdit* line = spinLine(frame, ID_MAIN_STARTYEAR);
    for (const auto& c : cases) {
        line->setText(QString::fromLatin1(c.text));
        // If the field had altered the text, the value below would say nothing about how texts are
        // read.
        ASSERT_EQ(line->text().toStdString(), c.text);
        EXPECT_EQ(year.value(), c.value) << c.text;
    }
}

TEST(SpinButton, AValueSetShowsAsADecimalWithoutLeadingZeros)
{
    IFrameWindow frame(ID_MAINWINDOW);
    INumericSpinButton day(ID_MAIN_STARTDAY, &frame);
    day.setLimit(2);
    // The limit of 2 allows two digits but must not pad: 1 shows as 1 and not as 01.
    for (long value : {1L, 7L, 31L}) {
        day.setValue(value);
        EXPECT_EQ(spinLine(frame, ID_MAIN_STARTDAY)->text(), QString::number(value));
        EXPECT_EQ(day.value(), value);
    }
    EXPECT_EQ(day.limit(), 2u);
}

TEST(SpinButton, TheArrowsStayInsideTheRange)
{
    struct Case {
        const char* start;
        int direction;  // +1 up, -1 down
        long expected;
    };
    // Inside the range an arrow moves by one, and at an end the value stays: 31 up is 31, 1 down
    // is 1. A result outside the range is brought to the nearer end: 40 down would be 39 and gives
    // 31, 0 down would be -1 and gives 1.
    const Case cases[] = {
        {"15", +1, 16}, {"15", -1, 14}, {"31", +1, 31}, {"1", -1, 1},
        {"", +1, 1},    // empty reads as 0, below the range
        {"40", -1, 31}, // above the range comes back to its top
        {"0", -1, 1},
    };
    for (const Case& c : cases) {
        IFrameWindow frame(ID_MAINWINDOW);
        INumericSpinButton day(ID_MAIN_STARTDAY, &frame);
        day.setRange(IRange(1, 31));
        QLineEdit* line = spinLine(frame, ID_MAIN_STARTDAY);
        typeInto(line, QString::fromLatin1(c.start));
        auto arrows = controlById(widgetOf(frame), ID_MAIN_STARTDAY)->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        // The up and down buttons are told apart by their arrow, so the order in which
        // findChildren returns them does not matter.
        QToolButton* arrow = arrows[0]->arrowType() == (c.direction > 0 ? Qt::UpArrow : Qt::DownArrow) ? arrows[0]
                                                                                                        : arrows[1];
        // This click moves the value, so the start text is typed once more before the key is
        // tried.
        QTest::mouseClick(arrow, Qt::LeftButton);
        EXPECT_EQ(day.value(), c.expected) << c.start << (c.direction > 0 ? " up" : " down");

        // The cursor keys in the field do the same.
        typeInto(line, QString::fromLatin1(c.start));
        QTest::keyClick(line, c.direction > 0 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(day.value(), c.expected) << c.start << " by key";
    }
}

TEST(SpinButton, TabStopCanBeSwitched)
{
    IFrameWindow frame(ID_MAINWINDOW);
    INumericSpinButton month(ID_MAIN_STARTMONTH, &frame);
    // A control is a tab stop from the start, and enableTabStop without an argument switches it on
    // again.
    EXPECT_TRUE(month.isTabStop());
    month.enableTabStop(false);
    EXPECT_FALSE(month.isTabStop());
    month.enableTabStop();
    EXPECT_TRUE(month.isTabStop());
}

// Entry field.

TEST(EntryField, KeepsTheBytesOfATextItShowsUnchanged)
{
    IFrameWindow frame(ID_MAINWINDOW);
    IEntryField field(ID_MAIN_COSTFILE, &frame);
    field.setLimit(78);
    // 18 is the length in bytes: 13 up to KOSTEN, the byte E4 and four for .LOG. Decoding the text
    // as UTF-8 and encoding it again would not give E4 back, so the field has to keep the bytes it
    // was given.
    const IString latin1("C:\\LOG\\KOSTEN\xe4.LOG", 18);  // not UTF-8
    field.setText(latin1);
    EXPECT_EQ(field.text(), latin1);

    // Once the user edits it, the field holds what the user sees.
    auto* line = qobject_cast<QLineEdit*>(controlById(widgetOf(frame), ID_MAIN_COSTFILE));
    typeInto(line, QStringLiteral("D:\\COST.LOG"));
    EXPECT_EQ(field.text(), IString("D:\\COST.LOG"));
}

TEST(EntryField, TheLimitCutsSetAndTypedTexts)
{
    IFrameWindow frame(ID_MAINWINDOW);
    IEntryField field(ID_MAIN_COSTFILE, &frame);
    field.setLimit(5);
    EXPECT_EQ(field.limit(), 5u);
    // A text that is set is cut at its end: of eight letters the first five stay.
    field.setText("ABCDEFGH");
    EXPECT_EQ(field.text(), IString("ABCDE"));
    auto* line = qobject_cast<QLineEdit*>(controlById(widgetOf(frame), ID_MAIN_COSTFILE));
    // Typed keys beyond the fifth are dropped. typeInto empties the field first, else the full
    // field would take no key at all.
    typeInto(line, QStringLiteral("123456789"));
    EXPECT_EQ(field.text(), IString("12345"));
}

TEST(EntryField, Alignment)
{
    IFrameWindow frame(ID_SETUP);
    IEntryField field(ID_SETUP_ADDRESS, &frame);
    // Each pass sets something other than the pass before, so a setter without effect would be
    // noticed. left comes last because the check on the Qt widget below expects it.
    for (auto alignment : {IEntryField::right, IEntryField::center, IEntryField::left}) {
        field.setAlignment(alignment);
        EXPECT_EQ(field.alignment(), alignment);
    }
    auto* line = qobject_cast<QLineEdit*>(controlById(widgetOf(frame), ID_SETUP_ADDRESS));
    EXPECT_TRUE(line->alignment() & Qt::AlignLeft);
}

// Combination box.

TEST(ComboBox, AddingAtTheEndKeepsTheOrderAndSelectsNothing)
{
    IFrameWindow frame(ID_UNKNOWNNODE);
    IComboBox box(ID_ZONEBOX, &frame);
    const std::vector<IString> texts{"Ort/City Bereich", "Region 50km", "Fernzone", IString("Z\xfc", 2)};
    // add returns the index the new item got, so adding at the end counts up from 0.
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(box.add(IItemPosition::end, texts[i]), i);
    EXPECT_EQ(box.count(), texts.size());
    // A plain QComboBox makes the first item current when it is added to an empty box. Here adding
    // must leave the box with no selection and an empty text.
    EXPECT_EQ(box.selection(), IComboBox::notFound);
    EXPECT_EQ(box.text(), IString());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(box.itemText(i), texts[i]);

    box.select(2);
    EXPECT_EQ(box.selection(), 2u);
    EXPECT_EQ(box.text(), IString("Fernzone"));
    box.select(3);
    EXPECT_EQ(box.text(), texts[3]) << "an item's bytes come back as they went in";
}

TEST(ComboBox, TheUserPicksAnItemWithTheKeys)
{
    IFrameWindow frame(ID_UNKNOWNNODE);
    IComboBox box(ID_ZONEBOX, &frame);
    for (const char* text : {"a", "b", "c"})
        box.add(IItemPosition::end, text);
    // The keys move from the current item, so the test needs a known start: from 0, two steps down
    // lead to 2.
    box.select(0);
    QWidget* widget = controlById(widgetOf(frame), ID_ZONEBOX);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Down);
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(box.selection(), 2u);
    EXPECT_EQ(box.text(), IString("c"));
    EXPECT_FALSE(qobject_cast<QComboBox*>(widget)->isEditable()) << "a drop-down list takes no typing";
}

// List box.

TEST(ListBox, AscendingInsertionSortsByBytesAndKeepsEqualItemsInOrder)
{
    IFrameWindow frame(ID_SETUP);
    IListBox list(ID_SETUP_NODELIST, &frame);
    // Each number is the index in the list as it stands at that moment, not in the finished list.
    // 2:240/5 goes before 2:2476/12 because 0 is less than 7 at the fifth character. The equal
    // line then gets 2, behind both. 1:1/1 and the empty text each go to the front, and 3: follows
    // the five lines before it.
    const std::vector<std::pair<IString, unsigned long>> adds{
        {"2:2476/12 - Fernzone", 0},
        {"2:240/5 - Euro I", 0},
        {"2:2476/12 - Fernzone", 2},  // the second equal line goes after the first
        {"1:1/1 - Welt I", 0},
        {"", 0},
        {"3:", 5},
    };
    for (const auto& [text, index] : adds)
        EXPECT_EQ(list.add(IItemPosition::ascending, text), index) << text.str();
    const std::vector<IString> expected{"", "1:1/1 - Welt I", "2:240/5 - Euro I", "2:2476/12 - Fernzone",
                                        "2:2476/12 - Fernzone", "3:"};
    ASSERT_EQ(list.count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list.itemText(i), expected[i]) << i;
}

TEST(ListBox, AscendingInsertionComparesBytesWithoutSign)
{
    struct Case {
        const char* name;
        std::vector<std::string> adds;
        std::vector<std::string> expected;
    };
    // Compared as signed chars, the byte 80 would be -128 and come before Zone. Compared as an
    // unsigned byte it is 128 and comes right after 7F.
    const Case cases[] = {
        {"a prefix goes before the longer texts it begins",
         {"2:240/5", "2:24", "2:2", "2:240", "", "2:240/5 - Euro I"},
         {"", "2:2", "2:24", "2:240", "2:240/5", "2:240/5 - Euro I"}},
        // UTF-8 text among bytes that are not: "Ä" is C3 84, "ä" C3 A4.
        {"bytes above 0x7F after ASCII, in byte order",
         {"ärger - Welt I", "Zone", "\xFF", "a", "\x7F", "Ärger", "\x80"},
         {"Zone", "a", "\x7F", "\x80", "Ärger", "ärger - Welt I", "\xFF"}},
        {"letter case as bytes: capitals first", {"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
        {"lines added in descending order", {"9", "7", "5", "3", "1"}, {"1", "3", "5", "7", "9"}},
    };
    for (const Case& c : cases) {
        IFrameWindow frame(ID_SETUP);
        IListBox list(ID_SETUP_NODELIST, &frame);
        for (const std::string& text : c.adds)
            list.add(IItemPosition::ascending, IString(text));
        std::vector<std::string> items;
        for (unsigned long i = 0; i < list.count(); ++i)
            items.push_back(list.itemText(i).str());
        EXPECT_EQ(items, c.expected) << c.name;
    }
}

// A long table in scrambled order, with equal lines and lines that begin
// others: the list ends in the stable byte order of what was added, and
// every item goes in after those equal to it.
TEST(ListBox, AscendingInsertionOfAScrambledTableGivesTheStableByteOrder)
{
    std::vector<std::string> lines;
    // The fixed seed and the wrapping unsigned arithmetic give the same lines on each run, so a
    // failure can be repeated.
    std::uint32_t seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of a generator of this kind repeat after a few steps, so they are dropped.
        const std::uint32_t r = seed >> 8;
        // There are 7 times 300, or 2100, possible beginnings for 3000 lines, so some must repeat.
        // The optional endings make some lines longer than others with the same beginning. For r =
        // 33 the line is 5:4, then /0 because 33 divides by 3, then the byte E4 because it divides
        // by 11.
        std::string line = std::to_string(r % 7) + ":" + std::to_string(r / 7 % 300);
        if (r % 3 == 0)
            line += "/" + std::to_string(r / 2100 % 50);
        if (r % 11 == 0)
            line += "\xE4";
        lines.push_back(line);
    }
    IFrameWindow frame(ID_SETUP);
    IListBox list(ID_SETUP_NODELIST, &frame);
    for (const std::string& line : lines) {
        const unsigned long index = list.add(IItemPosition::ascending, IString(line));
        ASSERT_EQ(list.itemText(index).str(), line);
        // The last item has no neighbour to compare with. For the others the next item must be
        // strictly greater: an equal one there would mean that the new line went in before its
        // equals.
        if (index + 1 < list.count()) {
            ASSERT_LT(line, list.itemText(index + 1).str()) << "an item equal to " << line << " follows it";
        }
    }
    std::vector<std::string> expected = lines;
    // std::string compares its characters as unsigned bytes, so this gives the reference order for
    // the list.
    std::stable_sort(expected.begin(), expected.end());
    ASSERT_EQ(list.count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(list.itemText(i).str(), expected[i]) << i;
}

namespace {

// Items added at the end out of order; "ascending" then still goes before
// the first greater item, as in a walk from the first item.
template <class Control>
void checkAscendingAmongItemsOutOfOrder(Control& control, const char* kind)
{
    // The walk stops at the first greater item, however the rest is ordered. After d the items are
    // d, m, c, x; n passes the first three and goes before x at index 3. y finds nothing greater
    // among the five items and gets index 5. A binary search would rely on sorted items, which
    // these are not.
    for (const char* text : {"m", "c", "x"})
        control.add(IItemPosition::end, text);
    EXPECT_EQ(control.add(IItemPosition::ascending, "d"), 0u) << kind;  // before "m"
    EXPECT_EQ(control.add(IItemPosition::ascending, "n"), 3u) << kind;  // before "x"
    EXPECT_EQ(control.add(IItemPosition::ascending, "y"), 5u) << kind;  // at the end
    const std::vector<std::string> expected{"d", "m", "c", "n", "x", "y"};
    ASSERT_EQ(control.count(), expected.size()) << kind;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(control.itemText(i).str(), expected[i]) << kind << ' ' << i;
}

}  // namespace

TEST(ListBox, AscendingAmongItemsAddedOutOfOrderGoesBeforeTheFirstGreaterItem)
{
    IFrameWindow frame(ID_SETUP);
    IListBox list(ID_SETUP_NODELIST, &frame);
    checkAscendingAmongItemsOutOfOrder(list, "list box");
    // Both controls have to follow the same rule for ascending, so both go through the same check.
    IComboBox box(ID_ZONEBOX, &frame);
    checkAscendingAmongItemsOutOfOrder(box, "combination box");

    // Out of order by an index, too.
    IFrameWindow other(ID_SETUP);
    IListBox fresh(ID_SETUP_NODELIST, &other);
    for (const char* text : {"b", "d", "f"})
        fresh.add(IItemPosition::ascending, text);
    // An index places the item there whatever its text is, which makes the list b, z, d, f. Put
    // between d and f, where sorted items would have it, e would get index 3.
    EXPECT_EQ(fresh.add(1, "z"), 1u);
    EXPECT_EQ(fresh.add(IItemPosition::ascending, "e"), 1u) << "before \"z\", the first greater item";
}

TEST(ListBox, CursorOverTheSelectionAndRemovingTheSelectedItem)
{
    IFrameWindow frame(ID_SETUP);
    IListBox list(ID_SETUP_NODELIST, &frame);
    for (const char* text : {"a", "b", "c"})
        list.add(IItemPosition::end, text);

    // With nothing selected the cursor has no item to stand on, and setToFirst reports that by
    // returning false.
    IListBox::Cursor none(list);
    EXPECT_FALSE(none.setToFirst());
    EXPECT_EQ(list.numberOfSelections(), 0u);

    // A click selects; another click moves the one selection.
    auto* widget = qobject_cast<QListWidget*>(controlById(widgetOf(frame), ID_SETUP_NODELIST));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(0)).center());
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(1)).center());
    EXPECT_EQ(list.numberOfSelections(), 1u);
    EXPECT_EQ(list.selection(), 1u);

    // The cursor walks over selected items only, so its first position is index 1 and not the top
    // of the list.
    IListBox::Cursor cursor(list);
    ASSERT_TRUE(cursor.setToFirst());
    EXPECT_EQ(cursor.asIndex(), 1u);
    // Removing the item makes the cursor invalid, so it cannot be used to go on without being set
    // again.
    list.removeAt(cursor);
    EXPECT_FALSE(cursor.isValid());
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(list.itemText(0), IString("a"));
    EXPECT_EQ(list.itemText(1), IString("c"));
    EXPECT_EQ(list.numberOfSelections(), 0u) << "removing the selected item leaves no selection";
}

// Radio buttons.

TEST(RadioButton, AllStartUncheckedAndOneCheckUnchecksTheOthers)
{
    IFrameWindow frame(ID_SETUP);
    IRadioButton layout0(ID_SETUP_LAYOUT0, &frame);
    IRadioButton layout1(ID_SETUP_LAYOUT1, &frame);
    IRadioButton layout2(ID_SETUP_LAYOUT2, &frame);
    EXPECT_FALSE(layout0.isChecked() || layout1.isChecked() || layout2.isChecked());

    layout1.check();
    EXPECT_TRUE(layout1.isChecked());
    // The check before came from the program and this one comes from the user. Both must clear the
    // other buttons.
    QTest::mouseClick(controlById(widgetOf(frame), ID_SETUP_LAYOUT2), Qt::LeftButton);
    EXPECT_TRUE(layout2.isChecked());
    EXPECT_FALSE(layout1.isChecked());
    EXPECT_FALSE(layout0.isChecked());

    // Exclusive Qt radio buttons refuse to uncheck the checked one, so check(false) needs more
    // than a plain setChecked to leave the group with none checked.
    layout2.check(false);
    EXPECT_FALSE(layout0.isChecked() || layout1.isChecked() || layout2.isChecked());
    EXPECT_EQ(layout1.text(), IString("Binkley XE4, XE5 Mode A"));
}

// Static text and colour.

TEST(StaticText, ShowsItsTextInTheColourSet)
{
    IFrameWindow frame(ID_UNKNOWNNODE);
    IStaticText node(ID_UNKNOWN_NODE, &frame);
    node.setForegroundColor(IColor::red);
    // The two blanks at the end belong to the text and must be kept both on the label and in what
    // text() returns.
    const IString text("2:2476/12  ");
    node.setText(text);
    auto* label = qobject_cast<QLabel*>(controlById(widgetOf(frame), ID_UNKNOWN_NODE));
    EXPECT_EQ(label->text(), QStringLiteral("2:2476/12  "));
    EXPECT_EQ(node.text(), text);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(node.foregroundColor(), IColor(255, 0, 0));
    EXPECT_NE(IStaticText(ID_UNKNOWN_ZONELABEL, &frame).foregroundColor(), IColor(255, 0, 0))
        << "only the text that was set turns red";
}

// Wrapping by id.

TEST(Wrapping, AMissingIdOrAControlOfAnotherKindIsAnError)
{
    IFrameWindow frame(ID_UNKNOWNNODE);
    EXPECT_THROW(IPushButton(4711, &frame), IException);
    EXPECT_THROW(IEntryField(ID_OK, &frame), IException);
    // This id belongs to a combination box. A wrapper must fit the kind of widget behind the id,
    // not merely find one.
    EXPECT_THROW(IListBox(ID_ZONEBOX, &frame), IException);
    // A fitting id and kind work on the same frame, so the errors above come from the id or the
    // kind and not from the frame.
    EXPECT_NO_THROW(IPushButton(ID_ADD, &frame));
    EXPECT_EQ(IPushButton(ID_ADD, &frame).text(), IString("Add"));
}
