/*
 * Shows records as rows of a Qt table, with a column object for each attribute. ICnrCtl reaches a
 * table model through Data; the model owns the columns and records, and the view asks it for texts
 * and alignment whenever it paints. Until showDetailsView is called the model reports an empty
 * table, so columns and records can be gathered before the view has to follow them. That call
 * reveals the rows and measures the column widths. A record added afterwards appears at once as a
 * new last row but leaves the widths as they are until showDetailsView runs again.
 */
#include "icnrctl.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <array>

#include "iexception.h"
#include "qttext.h"
#include "windowinternals.h"

// Only stores the text. A heading changed after showDetailsView keeps the old column width until
// the widths are measured again.
IContainerColumn& IContainerColumn::setHeadingText(const IString& text)
{
    heading_ = text;
    return *this;
}

IContainerColumn& IContainerColumn::showSeparators(int separators)
{
    // A set of bits; the delegate tests the verticalSeparator bit each time it paints a cell.
    separators_ = separators;
    return *this;
}

IContainerColumn& IContainerColumn::justifyData(VerticalAlignment vertical, HorizontalAlignment horizontal)
{
    vertical_ = vertical;
    horizontal_ = horizontal;
    return *this;
}

namespace {

// Joins one horizontal and one vertical flag: right with verticalCenter gives AlignRight |
// AlignVCenter. The first switch assigns, so the second must add with |= or the horizontal part
// would be lost.
Qt::Alignment alignmentOf(const IContainerColumn& column)
{
    Qt::Alignment alignment;
    switch (column.horizontalData()) {
    case IContainerColumn::left:
        alignment = Qt::AlignLeft;
        break;
    case IContainerColumn::center:
        alignment = Qt::AlignHCenter;
        break;
    case IContainerColumn::right:
        alignment = Qt::AlignRight;
        break;
    }
    switch (column.verticalData()) {
    case IContainerColumn::top:
        alignment |= Qt::AlignTop;
        break;
    case IContainerColumn::verticalCenter:
        alignment |= Qt::AlignVCenter;
        break;
    case IContainerColumn::bottom:
        alignment |= Qt::AlignBottom;
        break;
    }
    return alignment;
}

class RecordModel : public QAbstractTableModel {
public:
    // Both vectors hold pointers, so a column or record keeps its address when a vector grows, and
    // pointers handed out by objectAt and columnAt survive later additions.
    std::vector<std::unique_ptr<IContainerColumn>> columns;
    std::vector<std::unique_ptr<ICnrObj>> records;
    bool shown = false;  // rows are offered only in details view

    int rowCount(const QModelIndex& parent) const override
    {
        // A valid parent is a cell, and cells have no children in a flat table, hence 0.
        return parent.isValid() || !shown ? 0 : static_cast<int>(records.size());
    }

    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() || !shown ? 0 : static_cast<int>(columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const IContainerColumn& column = *columns[static_cast<std::size_t>(index.column())];
        switch (role) {
        case Qt::DisplayRole:
            return toQt(column.textOf(*records[static_cast<std::size_t>(index.row())]));
        case Qt::TextAlignmentRole:
            // The role is handed over as a plain int holding the alignment flags.
            return static_cast<int>(alignmentOf(column));
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size()))
            return {};
        if (role == Qt::DisplayRole)
            return toQt(columns[static_cast<std::size_t>(section)]->headingText());
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Runs change between the two reset notices, so that the view never works with counts from
    // before the change. A reset also makes the view drop its selection and current cell.
    template <class Change>
    void reset(Change change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    void setShown()
    {
        beginResetModel();
        shown = true;
        endResetModel();
    }

    // Before the table is shown rowCount is 0, so there is no row to announce. Afterwards the
    // notice has to enclose the push_back: with 3 records the new row is 3, and rowCount goes from
    // 3 to 4 between begin and end.
    void append(std::unique_ptr<ICnrObj> record)
    {
        if (!shown) {
            records.push_back(std::move(record));
            return;
        }
        const int row = static_cast<int>(records.size());
        beginInsertRows(QModelIndex(), row, row);
        records.push_back(std::move(record));
        endInsertRows();
    }
};

// Draws a column's vertical separator at its right edge.
class SeparatorDelegate : public QStyledItemDelegate {
public:
    SeparatorDelegate(const RecordModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    // The cell is painted first so that its background cannot cover the line. A cell at x 100 that
    // is 50 wide gets its line at x 149, its last pixel column.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const auto& column = *model_->columns[static_cast<std::size_t>(index.column())];
        if (column.separators() & IContainerColumn::verticalSeparator) {
            painter->save();
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->restore();
        }
    }

private:
    const RecordModel* model_;
};

// The width of the widest text of a column. Summing the advances of the
// characters is as good as shaping each text for the short texts of a
// record, and far cheaper on a long list; a text with bytes beyond ASCII is
// measured whole.
class WidthGauge {
public:
    // Keeps a reference to metrics, which must therefore outlive the gauge.
    explicit WidthGauge(const QFontMetrics& metrics) : metrics_(metrics)
    {
        for (int c = 0; c < 128; ++c)
            advance_[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QChar(c));
    }

    int widthOf(const IString& text) const
    {
        int width = 0;
        for (char c : text.view()) {
            // Where char is signed, byte 0xC3 would be -61, pass the test below and index before
            // the start of the table.
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 128)
                return metrics_.horizontalAdvance(toQt(text));
            width += advance_[byte];
        }
        return width;
    }

private:
    const QFontMetrics& metrics_;
    std::array<int, 128> advance_{};
};

// Home and End go to the first and the last record, as in a list view,
// and stay in the column in sight, instead of going sideways in the record.
class RecordView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const int rows = model() != nullptr ? model()->rowCount() : 0;
        if ((action != MoveHome && action != MoveEnd) || (modifiers & Qt::ControlModifier) || rows == 0)
            return QTableView::moveCursor(action, modifiers);
        // Without a current cell the column at the left edge of the viewport counts; columnAt
        // gives -1 where there is none, which the max below turns into 0.
        const int column = currentIndex().isValid() ? currentIndex().column() : columnAt(0);
        return model()->index(action == MoveHome ? 0 : rows - 1, std::max(column, 0));
    }
};

}  // namespace

// The QPointer becomes null by itself when Qt deletes the view, but modelPointer would keep its
// old address. Take the model only through model(), which tests the view first.
struct ICnrCtl::Data {
    QPointer<QTableView> view;
    RecordModel* modelPointer = nullptr;  // the view's child

    // The model lives as long as the view, which its frame may have ended.
    RecordModel* model() const
    {
        if (!view)
            throw IException("the container's window is gone");
        return modelPointer;
    }
};

ICnrCtl::ICnrCtl(unsigned long id, IWindow* parent, IWindow* /*owner: always the parent here*/,
                 const IRectangle& initial)
    : data_(std::make_unique<Data>())
{
    QWidget* parentWidget = parent != nullptr ? widgetOf(*parent) : nullptr;
    auto* view = new RecordView(parentWidget);
    auto* model = new RecordModel;
    // setModel does not take ownership; as a child of the view the model, with its columns and
    // records, is deleted with it. The delegate gets the view as its parent for the same reason.
    model->setParent(view);
    view->setModel(model);
    view->setItemDelegate(new SeparatorDelegate(model, view));
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setSortingEnabled(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves the focus on to the next control instead of from cell to cell.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height serves for all rows: a font 15 pixels high gives rows of 19.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->setProperty(idProperty, QVariant::fromValue<qulonglong>(id));
    if (!initial.isEmpty())
        view->setGeometry(initial.left(), initial.top(), initial.width(), initial.height());
    data_->view = view;
    data_->modelPointer = model;
    attachWidget(*this, view, id, true);
}

// Defined here because Data must be a complete type where its unique_ptr is destroyed.
ICnrCtl::~ICnrCtl() = default;

ICnrCtl& ICnrCtl::setSingleSelection()
{
    if (data_->view)
        data_->view->setSelectionMode(QAbstractItemView::SingleSelection);
    return *this;
}

// Takes ownership of column and puts it right behind after. With columns A and B and after being
// A, the place moves on to B and the new one goes between them. If after is null or not found, the
// column goes to the end.
ICnrCtl& ICnrCtl::addColumn(IContainerColumn* column, const IContainerColumn* after)
{
    if (column == nullptr)
        throw IException("no column to add");
    RecordModel* model = data_->model();
    auto& columns = model->columns;
    auto place = columns.end();
    if (after != nullptr) {
        place = std::find_if(columns.begin(), columns.end(), [after](const auto& c) { return c.get() == after; });
        if (place != columns.end())
            ++place;
    }
    model->reset([&] { columns.insert(place, std::unique_ptr<IContainerColumn>(column)); });
    // The new column has no measured width yet, so all widths are taken again.
    if (model->shown)
        showDetailsView();
    return *this;
}

ICnrCtl& ICnrCtl::showTitleSeparator(bool)
{
    // The container has no title of its own; the heading line already
    // separates the headings from the rows.
    return *this;
}

// Takes ownership of record. If a parent is given, the record is deleted before the exception
// leaves, so the caller must not use it again.
ICnrCtl& ICnrCtl::addObject(ICnrObj* record, ICnrObj* parent)
{
    if (record == nullptr)
        throw IException("no record to add");
    if (parent != nullptr) {
        delete record;
        throw IException("details view has no tree of records");
    }
    data_->model()->append(std::unique_ptr<ICnrObj>(record));
    return *this;
}

ICnrCtl& ICnrCtl::showDetailsView()
{
    RecordModel* model = data_->model();
    QTableView* view = data_->view;
    // Must come before the resizing below: the header has no sections while the model reports no
    // columns.
    model->setShown();
    // The heading may have a font of its own, so each font gets its own gauge. Both metrics stay
    // alive here as long as the gauges that refer to them.
    const QFontMetrics dataMetrics(view->font());
    const QFontMetrics headingMetrics(view->horizontalHeader()->font());
    const WidthGauge data(dataMetrics);
    const WidthGauge heading(headingMetrics);
    // Room for the cell's own margins and the separator.
    const int padding = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 6;
    for (std::size_t c = 0; c < model->columns.size(); ++c) {
        const IContainerColumn& column = *model->columns[c];
        // A heading 60 wide counts as 68; if the widest record text is 50, the column gets 68 plus
        // padding. With a style margin of 2 the padding is 2 * 3 + 6 = 12, which makes 80. Every
        // record's text is read once per column, so the cost grows with columns times records.
        int widest = heading.widthOf(column.headingText()) + 8;
        for (const auto& record : model->records)
            widest = std::max(widest, data.widthOf(column.textOf(*record)));
        view->horizontalHeader()->resizeSection(static_cast<int>(c), widest + padding);
    }
    return *this;
}

// Stays true after the first showDetailsView, as nothing sets shown back.
bool ICnrCtl::isDetailsView() const
{
    return data_->model()->shown;
}

std::size_t ICnrCtl::columnCount() const
{
    return data_->model()->columns.size();
}

// Counts the stored records, not the model's rows, so the number is right before the details view
// is shown too.
std::size_t ICnrCtl::objectCount() const
{
    return data_->model()->records.size();
}

// Null when row is past the end; otherwise the record still belongs to the container.
const ICnrObj* ICnrCtl::objectAt(std::size_t row) const
{
    return row < data_->model()->records.size() ? data_->model()->records[row].get() : nullptr;
}

// Null past the end. The pointer is the one that was given to addColumn, so it can serve there as
// after.
const IContainerColumn* ICnrCtl::columnAt(std::size_t index) const
{
    return index < data_->model()->columns.size() ? data_->model()->columns[index].get() : nullptr;
}
