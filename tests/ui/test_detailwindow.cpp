/*
 * Fills the global CallList with fixed calls, opens the detail window over an owner frame and
 * checks what its table shows and how it behaves. The window runs modally inside its constructor,
 * so each test first queues a ModalScript step; the step inspects the live widget and closes it,
 * and then the constructor returns. Checks after that point use the DetailWindow object, whose
 * container outlives the modal run. CallList is shared by the whole process, so the fixture
 * refills it before each test and empties it afterwards.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

#include "callrows.h"
#include "detailwindow.h"
#include "kalvento.h"
#include "modalscript.h"
#include "state.h"
#include "windowinternals.h"

namespace {

// Calls as the evaluation leaves them: dates and times that do not ascend,
// a call of the logged-cost layout with "---", a long node address, texts
// with blanks at their ends.
const CallRow calls[] = {
    {"2:2476/12", "07 Mar", "Region 50km", "21:05", "21:10", "00:05:00", "5 (0.60 DM)", "1.5 MB ", "512  B"},
    {"2:2476/12", "04 Mar", "Ort/City Bereich", "10:03", "10:05", "00:02:00", "2 (0.24 DM)", "12 KB  ",
     "512  B"},
    {"2:2410/7", "05.03.26", "---", "10:30.15", "10:31.46", "   91", "4 (0.48 DM)", "    2 KB", " 1000  B"},
    {"21:2410/7777.12345 and more", "01.03.26", "Welt IV", "00:00.00", "00:00.01", "    1",
     "12345 (1481.40 DM)", "1.177 MB", "    0  B"},
};

// Index c is column c of the table; the tests use it for the expected headings and in failure
// messages.
const char* const headings[] = {"Node", "Datum", "Zone", "Begin", "Ende", "Online", "Einheiten", "Send", "Received"};

// Clears first, so that row r of the list is calls[r] whatever the list held before.
void fillCallList()
{
    CallList.removeAll();
    for (const CallRow& call : calls)
        CallList.addAsLast(recordOf(call));
}

// Searches the window's descendants by type and gives null when there is no table, so callers test
// the result before they use it.
QTableView* viewOf(QWidget* window)
{
    return window->findChild<QTableView*>();
}

// Reads through the model, so the text does not depend on what is scrolled into view. A cell
// without data gives an empty string.
QString cell(QTableView* view, int row, int column)
{
    return view->model()->data(view->model()->index(row, column)).toString();
}

// A window that owns the detail window, as the result dialog does.
class DetailWindowTest : public testing::Test {
protected:
    void SetUp() override { fillCallList(); }
    void TearDown() override { CallList.removeAll(); }

    // As a fixture member it outlives the DetailWindow, which is local to the test body.
    IFrameWindow owner{ID_DETAIL};
};

TEST_F(DetailWindowTest, ShowsEveryCallInListOrderWithItsNineTexts)
{
    // An ASSERT in the lambda returns from the lambda only; this flag stays false when that skips
    // the remaining checks.
    bool checked = false;
    ModalScript script;
    script.then([&](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Detail Modus");
        EXPECT_FALSE(window->windowIcon().isNull());
        QTableView* view = viewOf(window);
        ASSERT_NE(view, nullptr);
        // The container fills the frame.
        EXPECT_EQ(view->geometry(), window->rect());
        EXPECT_EQ(window->focusWidget(), view);
        // An ASSERT, because the loops below index nine headings and nine texts by column.
        ASSERT_EQ(view->model()->columnCount(), 9);
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(view->model()->headerData(c, Qt::Horizontal).toString(), headings[c]) << c;
        EXPECT_FALSE(view->horizontalHeader()->isHidden());
        ASSERT_EQ(view->model()->rowCount(), 4);
        for (int r = 0; r < 4; ++r) {
            // The comparison is exact, blanks included: "1.5 MB " in the first call would not
            // match "1.5 MB".
            const std::vector<std::string> expected = calls[r].texts();
            for (int c = 0; c < 9; ++c)
                EXPECT_EQ(cell(view, r, c).toStdString(), expected[static_cast<std::size_t>(c)])
                    << "row " << r << " column " << headings[c];
        }
        checked = true;
        window->close();
    });
    // Blocks until the step has closed the window; the step must be queued by now.
    DetailWindow window(&owner);
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(checked);
}

TEST_F(DetailWindowTest, ColumnsCarryHeadingAlignmentAndSeparators)
{
    ModalScript script;
    script.then([](QWidget* window) {
        QTableView* view = viewOf(window);
        ASSERT_NE(view, nullptr);
        for (int c = 0; c < 9; ++c) {
            const auto alignment =
                Qt::Alignment(view->model()->data(view->model()->index(0, c), Qt::TextAlignmentRole).toInt());
            // Column 2, the zone, expects top and centre; the other eight expect top and right.
            const Qt::Alignment expected = Qt::AlignTop | (c == 2 ? Qt::AlignHCenter : Qt::AlignRight);
            EXPECT_EQ(alignment, expected) << headings[c];
        }
        window->close();
    });
    DetailWindow window(&owner);
    ASSERT_TRUE(script.done());

    // The container lives on until the window is deleted.
    const ICnrCtl& container = window.container();
    ASSERT_EQ(container.columnCount(), 9u);
    EXPECT_TRUE(container.isDetailsView());
    for (std::size_t c = 0; c < 9; ++c) {
        const IContainerColumn* column = container.columnAt(c);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->headingText(), headings[c]);
        EXPECT_EQ(column->verticalData(), IContainerColumn::top);
        EXPECT_EQ(column->horizontalData(), c == 2 ? IContainerColumn::center : IContainerColumn::right);
        // Column 8 is the last and has no neighbour to divide it from, so it carries the
        // horizontal separator alone; columns 0 to 7 carry both.
        const int expected = c == 8 ? IContainerColumn::horizontalSeparator
                                    : IContainerColumn::horizontalSeparator | IContainerColumn::verticalSeparator;
        EXPECT_EQ(column->separators(), expected) << headings[c];
    }
    // Each record's icon text is its node address, and it keeps copies of
    // the texts.
    ASSERT_EQ(container.objectCount(), 4u);
    for (std::size_t r = 0; r < 4; ++r) {
        // The cast gives null if the container holds an object of another class, which the ASSERT
        // catches before the fields are read.
        const auto* record = dynamic_cast<const DetailRecord*>(container.objectAt(r));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->iconText(), calls[r].node);
        EXPECT_EQ(record->units, calls[r].units);
        // Different buffer addresses show that the record has its own copy; equal text alone would
        // not tell a copy from a shared buffer.
        EXPECT_NE(record->node.str().data(), CallList.begin()[static_cast<long>(r)].node().str().data());
    }
}

TEST_F(DetailWindowTest, RowsDoNotDependOnCallListOnceMade)
{
    ModalScript script;
    script.then([](QWidget* window) {
        // Emptied while the window is open, so the cells read below can only come from what the
        // window keeps itself.
        CallList.removeAll();
        QTableView* view = viewOf(window);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->model()->rowCount(), 4);
        // Row 3, column 6 is the units text of the last call; row 1, column 0 is the node of the
        // second.
        EXPECT_EQ(cell(view, 3, 6), "12345 (1481.40 DM)");
        EXPECT_EQ(cell(view, 1, 0), "2:2476/12");
        window->close();
    });
    DetailWindow window(&owner);
    EXPECT_TRUE(script.done());
}

TEST_F(DetailWindowTest, EmptyCallListGivesTheHeadingsAndNoRows)
{
    // Undoes what SetUp filled in, before the window reads the list.
    CallList.removeAll();
    ModalScript script;
    script.then([](QWidget* window) {
        QTableView* view = viewOf(window);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->model()->rowCount(), 0);
        ASSERT_EQ(view->model()->columnCount(), 9);
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(view->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
        window->close();
    });
    DetailWindow window(&owner);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(window.container().objectCount(), 0u);
}

TEST_F(DetailWindowTest, NoTextIsCut)
{
    ModalScript script;
    script.then([](QWidget* window) {
        QTableView* view = viewOf(window);
        ASSERT_NE(view, nullptr);
        // Measured in the view's own font, so that the widths compare with what it draws.
        const QFontMetrics metrics(view->font());
        // The long node address and the long units text widen their columns.
        EXPECT_GE(view->columnWidth(0), metrics.horizontalAdvance(QString::fromStdString(calls[3].node)));
        EXPECT_GE(view->columnWidth(6), metrics.horizontalAdvance(QString::fromStdString(calls[3].units)));
        // Column 0 holds a text of 27 characters, column 1 none longer than 8, so columns of one
        // common width would fail here.
        EXPECT_GT(view->columnWidth(0), view->columnWidth(1));
        EXPECT_EQ(view->textElideMode(), Qt::ElideNone);
        window->close();
    });
    DetailWindow window(&owner);
    EXPECT_TRUE(script.done());
}

TEST_F(DetailWindowTest, OneRowAtATimeIsSelectedAndNothingCanBeEdited)
{
    bool stillOpen = false;
    ModalScript script;
    script.then([&](QWidget* window) {
        QTableView* view = viewOf(window);
        ASSERT_NE(view, nullptr);
        // The cells lie in the viewport, and visualRect gives its coordinates, so mouse events
        // must go there and not to the view.
        QWidget* cells = view->viewport();
        const auto clickRow = [&](int row) {
            QTest::mouseClick(cells, Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 1)).center());
        };
        // selectedRows() lists a row only when all its columns are selected, so a click on the
        // single cell in column 1 must select the whole row.
        const auto selectedRows = [&] { return view->selectionModel()->selectedRows(); };

        clickRow(0);
        ASSERT_EQ(selectedRows().size(), 1);
        EXPECT_EQ(selectedRows().first().row(), 0);
        clickRow(2);
        ASSERT_EQ(selectedRows().size(), 1);
        EXPECT_EQ(selectedRows().first().row(), 2);
        QTest::keyClick(view, Qt::Key_Down);
        ASSERT_EQ(selectedRows().size(), 1);
        EXPECT_EQ(selectedRows().first().row(), 3);
        // Shift with an arrow key would extend the selection in a view that allows several rows;
        // here one row must remain.
        QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(selectedRows().size(), 1);

        // Double-click, Enter, F2 and typing start no editing and close nothing.
        const QPoint place = view->visualRect(view->model()->index(1, 0)).center();
        QTest::mouseDClick(cells, Qt::LeftButton, {}, place);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2, Qt::Key_A, Qt::Key_Escape})
            QTest::keyClick(view, key);
        // An item view creates its cell editors as children of the viewport.
        EXPECT_TRUE(view->viewport()->findChildren<QLineEdit*>().isEmpty()) << "an editor opened";
        EXPECT_EQ(QApplication::focusWidget(), view);
        for (int c = 0; c < 9; ++c)
            EXPECT_FALSE(view->model()->flags(view->model()->index(1, c)) & Qt::ItemIsEditable);
        EXPECT_EQ(cell(view, 1, 0), "2:2476/12");
        EXPECT_EQ(QApplication::activeModalWidget(), window);
        // Noted before close(), which hides the window anyway; the check after the constructor
        // needs the state from here.
        stillOpen = window->isVisible();
        window->close();
    });
    DetailWindow window(&owner);
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(stillOpen) << "a key or a double-click closed the window";
    // The list itself stays as it was.
    ASSERT_EQ(CallList.numberOfElements(), 4u);
    EXPECT_EQ(CallList.begin()[1].node(), "2:2476/12");
}

TEST_F(DetailWindowTest, RunsModallyOverItsOwner)
{
    bool checked = false;
    ModalScript script;
    script.then([&](QWidget* window) {
        // The widget has a parent and is still a window of its own, not a child drawn inside the
        // owner.
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->parentWidget(), widgetOf(owner));
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        checked = true;
        window->close();
    });
    DetailWindow window(&owner);
    EXPECT_TRUE(checked);
    // Closing ended the modal run; the constructor returned.
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isModal());
}

}  // namespace
