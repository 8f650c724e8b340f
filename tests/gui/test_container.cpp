// The container in details view.

#include <QHeaderView>
#include <QScrollBar>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "icnrctl.h"
#include "iexception.h"
#include "iframewindow.h"
#include "kalvento.h"
#include "windowinternals.h"

namespace {

// A record with three text columns. The node text also goes to ICnrObj as the icon text, which is
// how objectAt(1)->iconText() can give it back. The fields are public because the columns are
// built from pointers to them.
class Row : public ICnrObj {
public:
    Row(const IString& node, const IString& zone, const IString& units)
        : ICnrObj(node), node(node), zone(zone), units(units)
    {
    }
    IString node;
    IString zone;
    IString units;
};

// The members are built in the order they are declared, and that order matters: the frame must
// exist before the container that takes it as parent and owner. On the way out the container goes
// before the frame. Tests add their records afterwards and switch to the details view themselves.
struct Fixture {
    IFrameWindow frame{ID_DETAIL};
    ICnrCtl container{ID_DETAIL_CONTAINER, &frame, &frame};
    IContainerColumn* node = new IContainerColumn(&Row::node);
    IContainerColumn* zone = new IContainerColumn(&Row::zone);
    IContainerColumn* units = new IContainerColumn(&Row::units);

    Fixture()
    {
        node->setHeadingText("Node");
        zone->setHeadingText("Zone");
        units->setHeadingText("Einheiten");
        // Without an argument both the horizontal and the vertical separators are switched on. The
        // units column asks for the horizontal one alone, so nothing is drawn to the right of the
        // last column.
        node->showSeparators();
        zone->showSeparators();
        units->showSeparators(IContainerColumn::horizontalSeparator);
        node->justifyData(IContainerColumn::top, IContainerColumn::right);
        zone->justifyData(IContainerColumn::top, IContainerColumn::center);
        units->justifyData(IContainerColumn::top, IContainerColumn::right);
        // The click and key tests rely on this: they expect exactly one selected row at a time.
        container.setSingleSelection();
        container.addColumn(node);
        container.addColumn(zone);
        container.addColumn(units);
        frame.setClient(&container);
    }

    // The tests look at the Qt table behind the container, so they check what is shown and not
    // just what the container reports about itself.
    QTableView* view() const { return qobject_cast<QTableView*>(widgetOf(container)); }
};

}  // namespace

TEST(Container, ShowsTheRecordsInTheOrderAddedUnderTheHeadings)
{
    Fixture f;
    // The three nodes are in neither ascending nor descending order, so a view that sorted its
    // records would fail the cell comparison.
    f.container.addObject(new Row("2:2476/12", "Fernzone", "3 (0.36 DM)"));
    f.container.addObject(new Row("1:1/1", "---", "12 (1.44 DM)"));
    f.container.addObject(new Row("2:240/5", "Region 50km", "1 (0.12 DM)"));
    f.container.showDetailsView();
    QAbstractItemModel* model = f.view()->model();
    // Asserted rather than expected, because the loops below index rows and columns up to 2.
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 3);
    const char* headings[] = {"Node", "Zone", "Einheiten"};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString().toStdString(), headings[c]);
    const char* cells[3][3] = {{"2:2476/12", "Fernzone", "3 (0.36 DM)"},
                               {"1:1/1", "---", "12 (1.44 DM)"},
                               {"2:240/5", "Region 50km", "1 (0.12 DM)"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(model->index(r, c).data().toString().toStdString(), cells[r][c]) << r << "," << c;
    }
    EXPECT_EQ(f.container.objectCount(), 3u);
    EXPECT_EQ(f.container.objectAt(1)->iconText(), IString("1:1/1"));
}

TEST(Container, DataAlignmentSeparatorsAndHeadings)
{
    Fixture f;
    f.container.addObject(new Row("a", "b", "c"));
    f.container.showDetailsView();
    QAbstractItemModel* model = f.view()->model();
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignTop));
    EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignTop));
    // The heading has an alignment of its own: left and vertically centred, although the data in
    // this column is right and top.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(f.container.columnAt(2)->separators(), IContainerColumn::horizontalSeparator);
    EXPECT_EQ(f.container.columnAt(0)->separators(),
              IContainerColumn::horizontalSeparator | IContainerColumn::verticalSeparator);
}

TEST(Container, NothingIsEditedSortedOrSelectedTwice)
{
    Fixture f;
    for (const char* node : {"3:3/3", "1:1/1", "2:2/2"})
        f.container.addObject(new Row(node, "Fernzone", "1 (0.12 DM)"));
    f.container.showDetailsView();
    f.frame.show();
    // The rectangles and mouse events used below need a window that is laid out and visible.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(f.frame)));
    QTableView* view = f.view();
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(view->isSortingEnabled());
    EXPECT_FALSE(view->model()->flags(view->model()->index(0, 0)) & Qt::ItemIsEditable);

    // Clicks the middle of the zone cell in a row. visualRect gives viewport coordinates, so the
    // event has to go to the viewport and not to the view around it.
    auto click = [view](int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 1)).center());
    };
    click(0);
    // The second click must replace the first selection, not add to it.
    click(2);
    const auto rows = view->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().row(), 2);
    // From row 2 the key moves to row 1, and the selection has to follow the current row.
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(view->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);

    // Enter and a double click change nothing.
    QTest::keyClick(view, Qt::Key_Return);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
    // 3:3/3 was added first and is the greatest of the three, so any sorting in ascending order
    // would have moved it from row 0.
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("3:3/3")) << "the order stays";
    EXPECT_EQ(view->indexWidget(view->model()->index(1, 0)), nullptr);
    EXPECT_TRUE(view->findChildren<QLineEdit*>().isEmpty()) << "no editor opened";
}

TEST(Container, EveryColumnIsAsWideAsItsWidestText)
{
    Fixture f;
    f.container.addObject(new Row("2:2476/12", "Fernzone", "1 (0.12 DM)"));
    // The long node and the long units text are in the second record, so measuring just the first
    // row would cut both.
    f.container.addObject(new Row("2:2476/1234.5678@fidonet", "---", "1234 (148.08 DM)"));
    // The length counts bytes: 2, the colon and FC. A lone FC is not valid UTF-8, so this record
    // also shows that such a text does not upset the measuring.
    f.container.addObject(new Row(IString("2:\xfc", 3), "Welt IV", "1 (0.12 DM)"));  // a byte beyond ASCII
    f.container.showDetailsView();
    QTableView* view = f.view();
    const QFontMetrics metrics(view->font());
    const QString widest[] = {QStringLiteral("2:2476/1234.5678@fidonet"), QStringLiteral("Welt IV"),
                              QStringLiteral("1234 (148.08 DM)")};
    for (int c = 0; c < 3; ++c) {
        const int width = view->horizontalHeader()->sectionSize(c);
        EXPECT_GE(width, metrics.horizontalAdvance(widest[c])) << "column " << c << " cuts its text";
        // The upper bound is needed as well, since a column of any excessive width would pass the
        // check above.
        EXPECT_LE(width, metrics.horizontalAdvance(widest[c]) + 40) << "column " << c << " is far too wide";
        // The heading can use another font than the cells, so it is measured with the font of the
        // header.
        EXPECT_GE(width, QFontMetrics(view->horizontalHeader()->font())
                             .horizontalAdvance(view->model()->headerData(c, Qt::Horizontal).toString()))
            << "the heading fits too";
    }
}

TEST(Container, AnEmptyContainerShowsItsHeadings)
{
    Fixture f;
    f.container.showDetailsView();
    // Columns come from addColumn and not from the records, so they are there with no rows at all.
    EXPECT_EQ(f.view()->model()->rowCount(), 0);
    EXPECT_EQ(f.view()->model()->columnCount(), 3);
    EXPECT_TRUE(f.container.isDetailsView());
}

TEST(Container, RecordsAddedInDetailsViewAppearAndATreeIsRefused)
{
    Fixture f;
    f.container.showDetailsView();
    auto* first = new Row("a", "b", "c");
    f.container.addObject(first);
    EXPECT_EQ(f.view()->model()->rowCount(), 1);
    // The second argument names a parent record. The container answers with an exception, and the
    // count below shows that the refused record was not added.
    EXPECT_THROW(f.container.addObject(new Row("x", "y", "z"), first), IException);
    EXPECT_EQ(f.container.objectCount(), 1u);
}

TEST(Container, TheContainerFillsItsFrame)
{
    Fixture f;
    f.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(f.frame)));
    // geometry() is relative to the parent and rect() starts at 0,0, so the two are equal only if
    // the view begins in the top left corner and has the full size of the frame.
    EXPECT_EQ(f.view()->geometry(), widgetOf(f.frame)->rect());
}

TEST(Container, HomeAndEndGoToTheFirstAndTheLastRecord)
{
    Fixture f;
    // The records are numbered 0 to 199, so End has to land on row 199.
    for (int i = 0; i < 200; ++i)
        f.container.addObject(new Row(IString("2:2476/") + IString::fromUnsigned(static_cast<std::uint32_t>(i)),
                                      "Region 200km Region 200km", "12345 (1481.40 DM)"));
    f.container.showDetailsView();
    // Narrower and lower than the records: both scroll bars are in use.
    widgetOf(f.frame)->resize(150, 120);
    f.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(f.frame)));
    QTableView* view = f.view();
    view->setFocus();
    // Starting in the middle makes the first End a real move, from row 100 to row 199.
    view->setCurrentIndex(view->model()->index(100, 1));
    // If there were nothing to scroll sideways, the last check of this test would hold without
    // proving anything.
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
    const int sideways = view->horizontalScrollBar()->value();
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    };
    // The second End starts from row 0 and so crosses the whole table, where the first one started
    // at row 100.
    for (const Case& c : {Case{"End", Qt::Key_End, Qt::NoModifier, 199}, Case{"Home", Qt::Key_Home, Qt::NoModifier, 0},
                          Case{"End again", Qt::Key_End, Qt::NoModifier, 199}}) {
        QTest::keyClick(view, c.key, c.modifiers);
        EXPECT_EQ(view->currentIndex().row(), c.row) << c.name;
        // The current row can be right while the view has not scrolled to it, so its rectangle is
        // compared with the visible part.
        EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())))
            << c.name << ": the record is scrolled into sight";
        EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1) << c.name;
    }
    EXPECT_EQ(view->horizontalScrollBar()->value(), sideways) << "Home and End do not scroll sideways";
}
