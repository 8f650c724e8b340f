/*
 * Wraps Qt widgets that already exist under a parent window as controls addressed by id. A
 * constructor finds its widget, checks the kind and attaches it; later calls fetch the widget
 * again through the same check and give a neutral result or do nothing once it is gone. Static
 * texts, entry fields and box items show a converted string while the original bytes are stored
 * beside it, in widget properties or item data, so that reading can return exactly what was set.
 * List and combination boxes share one search for the place of a new item, which depends on those
 * stored bytes and on a mark for lists out of order.
 */
#include "icontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <string_view>
#include <vector>

#include "iexception.h"
#include "qttext.h"
#include "spinfield.h"
#include "windowinternals.h"

namespace {

// widget as the kind of control its wrapper stands for.
template <class Widget>
Widget* controlOf(QWidget* widget, unsigned long id)
{
    // The cast gives nullptr for a null widget too, so both a missing widget and one of another
    // kind end in the exception below.
    auto* control = dynamic_cast<Widget*>(widget);
    if (control == nullptr)
        throw IException("control " + IString::fromUnsigned(static_cast<std::uint32_t>(id)) + " is of another kind");
    return control;
}

// The widget of a wrapper, checked as its constructor checked it; nullptr
// once the frame that owned it has gone.
template <class Widget>
Widget* widgetOf(const IWindow& window)
{
    // Without a template argument this calls the plain widgetOf, not this template. Its nullptr
    // must be caught before controlOf, which would throw on it.
    QWidget* widget = widgetOf(window);
    return widget != nullptr ? controlOf<Widget>(widget, window.id()) : nullptr;
}

// The bytes last given to a widget, while it still shows them unchanged.
IString keptText(const QWidget* widget, const QString& shown)
{
    // Comparing with the shown text detects edits: once the user types something else, the stored
    // bytes no longer apply and the widget's own text is converted. Typing the old text again
    // makes the stored bytes count once more.
    const QVariant bytes = widget->property(bytesProperty);
    if (bytes.isValid() && widget->property(shownProperty).toString() == shown)
        return fromBytes(bytes.toByteArray());
    return fromQt(shown);
}

// Both properties must be written together, since keptText trusts the bytes only through the shown
// text beside them. If the widget shortens the text, what it reports differs from shown and the
// bytes are passed over.
void keepText(QWidget* widget, const IString& text, const QString& shown)
{
    widget->setProperty(bytesProperty, bytesOf(text));
    widget->setProperty(shownProperty, shown);
}

// A role of its own keeps an item's bytes apart from the display text, which holds the converted
// string.
constexpr int bytesRole = Qt::UserRole + 1;

// An item without stored bytes gives an invalid value, which converts to an empty array and so to
// an empty text.
IString itemBytes(const QVariant& value)
{
    return fromBytes(value.toByteArray());
}

// Set on a list or combination box once an item added at an index or at the
// end stands out of ascending order; until then "ascending" may halve the
// search, as the items are known to be in order.
constexpr const char* unorderedProperty = "kalventoUnordered";

// The view owns nothing: the array must outlive it. Taken from a temporary, it is good only until
// the end of the same full expression.
std::string_view viewOf(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Where an item goes: an index (cut to the end), the end, or before the
// first item that is greater in byte order. bytesAt gives an item's bytes,
// compared in place as IString compares texts.
template <class BytesAt>
int insertionIndex(QWidget* control, unsigned long position, int count, BytesAt bytesAt, const IString& text)
{
    const std::string_view added = text.view();
    // The array from bytesAt is a temporary that lives until the comparison is done, so its view
    // must not be kept in a variable.
    const auto greater = [&](int index) { return added < viewOf(bytesAt(index)); };
    const bool ordered = !control->property(unorderedProperty).toBool();
    if (position == IItemPosition::ascending) {
        // Halving needs sorted items; without that order only a scan from the start finds the
        // first greater one. If none is greater, the result is count, the end.
        if (!ordered) {
            int index = 0;
            while (index < count && !greater(index))
                ++index;
            return index;
        }
        // In an ordered list the first greater item follows every item that
        // is not: equal items keep the order of adding.
        int low = 0;
        int high = count;
        // The answer stays within low to high. Adding "c" to a, c, c, e: middle 2 is not greater,
        // so low becomes 3; middle 3 is "e", so high becomes 3, and the new item goes in at 3,
        // after both equal ones.
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (greater(middle))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }
    // Cutting to count comes before the cast, so a large position cannot overflow int: with 3
    // items, position 7 gives 3.
    const int index = position == IItemPosition::end || position > static_cast<unsigned long>(count)
                          ? count
                          : static_cast<int>(position);
    // The two neighbours suffice, because the list was in order until now; equal neighbours are in
    // order too. Adding "b" at 0 before "a" sets the mark. Nothing here clears it again, so later
    // ascending additions keep to the scan.
    if (ordered && ((index > 0 && viewOf(bytesAt(index - 1)) > added) ||
                    (index < count && viewOf(bytesAt(index)) < added)))
        control->setProperty(unorderedProperty, true);
    return index;
}

}  // namespace

// Push button.

IPushButton::IPushButton(unsigned long id, IWindow* parent)
{
    // The arguments are evaluated first, so an id of the wrong kind throws before anything is
    // attached. The other constructors work the same way with their own widget class.
    attachWidget(*this, controlOf<QPushButton>(findControl(parent, id), id), id, false);
}

// No bytes are kept for a button, so its text is converted from what Qt shows.
IString IPushButton::text() const
{
    auto* button = widgetOf<QPushButton>(*this);
    return button != nullptr ? fromQt(button->text()) : IString();
}

// Static text.

IStaticText::IStaticText(unsigned long id, IWindow* parent)
{
    attachWidget(*this, controlOf<QLabel>(findControl(parent, id), id), id, false);
}

IStaticText& IStaticText::setText(const IString& text)
{
    if (auto* label = widgetOf<QLabel>(*this)) {
        const QString shown = toQt(text);
        label->setText(shown);
        // Stored after conversion so that text() returns the given bytes even where the conversion
        // to a QString cannot be reversed exactly.
        keepText(label, text, shown);
    }
    return *this;
}

IString IStaticText::text() const
{
    auto* label = widgetOf<QLabel>(*this);
    return label != nullptr ? keptText(label, label->text()) : IString();
}

// Entry field.

IEntryField::IEntryField(unsigned long id, IWindow* parent)
{
    attachWidget(*this, controlOf<QLineEdit>(findControl(parent, id), id), id, false);
}

// A text longer than the limit is cut by Qt; the field then differs from the remembered string,
// and text() returns the cut text instead of the full bytes.
IEntryField& IEntryField::setText(const IString& text)
{
    if (auto* line = widgetOf<QLineEdit>(*this)) {
        const QString shown = toQt(text);
        line->setText(shown);
        keepText(line, text, shown);
    }
    return *this;
}

IString IEntryField::text() const
{
    auto* line = widgetOf<QLineEdit>(*this);
    return line != nullptr ? keptText(line, line->text()) : IString();
}

IEntryField& IEntryField::setLimit(unsigned long characters)
{
    // The cap is applied before the cast, so the value fits int: 100000 becomes 32767. Qt cuts a
    // longer text already in the field, after which text() no longer returns the stored bytes.
    if (auto* line = widgetOf<QLineEdit>(*this))
        line->setMaxLength(static_cast<int>(std::min<unsigned long>(characters, 32767)));
    return *this;
}

unsigned long IEntryField::limit() const
{
    auto* line = widgetOf<QLineEdit>(*this);
    return line != nullptr ? static_cast<unsigned long>(line->maxLength()) : 0;
}

IEntryField& IEntryField::setAlignment(Alignment alignment)
{
    if (auto* line = widgetOf<QLineEdit>(*this)) {
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (alignment == center)
            horizontal = Qt::AlignHCenter;
        else if (alignment == right)
            horizontal = Qt::AlignRight;
        // Qt replaces the whole alignment, vertical part included, so the vertical centring has to
        // be given again each time.
        line->setAlignment(horizontal | Qt::AlignVCenter);
    }
    return *this;
}

IEntryField::Alignment IEntryField::alignment() const
{
    auto* line = widgetOf<QLineEdit>(*this);
    if (line == nullptr)
        return left;
    // Flags are tested one by one because the value also carries the vertical part and never
    // equals a horizontal flag alone. Whatever is neither centred nor right counts as left.
    if (line->alignment() & Qt::AlignHCenter)
        return center;
    if (line->alignment() & Qt::AlignRight)
        return right;
    return left;
}

// Numeric spin button.

INumericSpinButton::INumericSpinButton(unsigned long id, IWindow* parent)
{
    attachWidget(*this, controlOf<SpinField>(findControl(parent, id), id), id, false);
}

INumericSpinButton& INumericSpinButton::setRange(const IRange& range)
{
    if (auto* spin = widgetOf<SpinField>(*this)) {
        // Only the bounds are assigned; no call here adjusts the current value to them.
        spin->lowest = range.lowerBound();
        spin->highest = range.upperBound();
    }
    return *this;
}

IRange INumericSpinButton::range() const
{
    auto* spin = widgetOf<SpinField>(*this);
    // A field that has gone reads as 0 to 0, which a caller cannot tell from a real range of that
    // size.
    return spin != nullptr ? IRange(spin->lowest, spin->highest) : IRange(0, 0);
}

INumericSpinButton& INumericSpinButton::setLimit(unsigned long characters)
{
    // The limit applies to the line inside the spin field and counts characters, independent of
    // the numeric range.
    if (auto* spin = widgetOf<SpinField>(*this))
        spin->line()->setMaxLength(static_cast<int>(std::min<unsigned long>(characters, 32767)));
    return *this;
}

unsigned long INumericSpinButton::limit() const
{
    auto* spin = widgetOf<SpinField>(*this);
    return spin != nullptr ? static_cast<unsigned long>(spin->line()->maxLength()) : 0;
}

INumericSpinButton& INumericSpinButton::setValue(long value)
{
    if (auto* spin = widgetOf<SpinField>(*this))
        spin->setValue(value);
    return *this;
}

long INumericSpinButton::value() const
{
    auto* spin = widgetOf<SpinField>(*this);
    return spin != nullptr ? spin->value() : 0;
}

INumericSpinButton& INumericSpinButton::spinUp()
{
    if (auto* spin = widgetOf<SpinField>(*this))
        spin->spin(+1);
    return *this;
}

INumericSpinButton& INumericSpinButton::spinDown()
{
    if (auto* spin = widgetOf<SpinField>(*this))
        spin->spin(-1);
    return *this;
}

// Combination box.

IComboBox::IComboBox(unsigned long id, IWindow* parent)
{
    attachWidget(*this, controlOf<QComboBox>(findControl(parent, id), id), id, false);
}

unsigned long IComboBox::add(unsigned long position, const IString& text)
{
    auto* box = widgetOf<QComboBox>(*this);
    if (box == nullptr)
        return notFound;
    // The place is found before inserting, from the stored bytes of the present items, not from
    // their display texts.
    const int index = insertionIndex(
        box, position, box->count(), [box](int i) { return box->itemData(i, bytesRole).toByteArray(); }, text);
    // Must be read before the insertion, because Qt makes the first item put into an empty box the
    // current one.
    const int selected = box->currentIndex();
    box->insertItem(index, toQt(text));
    // Later additions compare these bytes and itemText returns them; without them the item would
    // count as an empty text.
    box->setItemData(index, bytesOf(text), bytesRole);
    // Adding selects nothing, even in an empty box.
    if (selected < 0)
        box->setCurrentIndex(-1);
    return static_cast<unsigned long>(index);
}

IComboBox& IComboBox::select(unsigned long index, bool select)
{
    auto* box = widgetOf<QComboBox>(*this);
    if (box == nullptr || index >= static_cast<unsigned long>(box->count()))
        return *this;
    // Deselecting acts only if this item is the current one: with item 2 selected, select(1,
    // false) changes nothing.
    if (select)
        box->setCurrentIndex(static_cast<int>(index));
    else if (box->currentIndex() == static_cast<int>(index))
        box->setCurrentIndex(-1);
    return *this;
}

unsigned long IComboBox::selection() const
{
    auto* box = widgetOf<QComboBox>(*this);
    // Qt reports no selection as -1, which must not reach the unsigned cast.
    if (box == nullptr || box->currentIndex() < 0)
        return notFound;
    return static_cast<unsigned long>(box->currentIndex());
}

std::size_t IComboBox::count() const
{
    auto* box = widgetOf<QComboBox>(*this);
    return box != nullptr ? static_cast<std::size_t>(box->count()) : 0;
}

IString IComboBox::itemText(unsigned long index) const
{
    auto* box = widgetOf<QComboBox>(*this);
    if (box == nullptr || index >= static_cast<unsigned long>(box->count()))
        return IString();
    return itemBytes(box->itemData(static_cast<int>(index), bytesRole));
}

IString IComboBox::text() const
{
    // Goes by the selected item, so text typed into an editable box is not seen here.
    const unsigned long index = selection();
    return index == notFound ? IString() : itemText(index);
}

// List box.

IListBox::IListBox(unsigned long id, IWindow* parent)
{
    attachWidget(*this, controlOf<QListWidget>(findControl(parent, id), id), id, false);
}

unsigned long IListBox::add(unsigned long position, const IString& text)
{
    auto* list = widgetOf<QListWidget>(*this);
    if (list == nullptr)
        return notFound;
    const int index = insertionIndex(
        list, position, list->count(), [list](int i) { return list->item(i)->data(bytesRole).toByteArray(); }, text);
    auto* item = new QListWidgetItem(toQt(text));
    // The bytes are set before the item enters the list, so it is complete once inserted. From
    // insertItem on, the list owns it.
    item->setData(bytesRole, bytesOf(text));
    list->insertItem(index, item);
    return static_cast<unsigned long>(index);
}

std::size_t IListBox::count() const
{
    auto* list = widgetOf<QListWidget>(*this);
    return list != nullptr ? static_cast<std::size_t>(list->count()) : 0;
}

IString IListBox::itemText(unsigned long index) const
{
    auto* list = widgetOf<QListWidget>(*this);
    if (list == nullptr || index >= static_cast<unsigned long>(list->count()))
        return IString();
    return itemBytes(list->item(static_cast<int>(index))->data(bytesRole));
}

IListBox& IListBox::select(unsigned long index, bool select)
{
    auto* list = widgetOf<QListWidget>(*this);
    if (list == nullptr || index >= static_cast<unsigned long>(list->count()))
        return *this;
    // Selecting replaces any earlier selection, even in a list that allows several; deselecting
    // touches this one item and leaves the others.
    if (select)
        list->setCurrentRow(static_cast<int>(index), QItemSelectionModel::ClearAndSelect);
    else
        list->item(static_cast<int>(index))->setSelected(false);
    return *this;
}

bool IListBox::isSelected(unsigned long index) const
{
    auto* list = widgetOf<QListWidget>(*this);
    if (list == nullptr || index >= static_cast<unsigned long>(list->count()))
        return false;
    return list->item(static_cast<int>(index))->isSelected();
}

unsigned long IListBox::selection() const
{
    // Gives the lowest selected index if there are several. When the list has gone, count() is 0
    // and the loop ends at once.
    for (unsigned long i = 0; i < count(); ++i) {
        if (isSelected(i))
            return i;
    }
    return notFound;
}

std::size_t IListBox::numberOfSelections() const
{
    auto* list = widgetOf<QListWidget>(*this);
    return list != nullptr ? static_cast<std::size_t>(list->selectedItems().size()) : 0;
}

IListBox& IListBox::removeAt(Cursor& cursor)
{
    // A cursor whose item is no longer selected is invalid, and then neither the list nor the
    // cursor changes.
    if (cursor.isValid()) {
        remove(cursor.asIndex());
        // The old index now belongs to the item that followed, if any, so the cursor is replaced
        // by a fresh one on this list.
        cursor = Cursor(*this);
    }
    return *this;
}

IListBox& IListBox::remove(unsigned long index)
{
    auto* list = widgetOf<QListWidget>(*this);
    if (list == nullptr || index >= static_cast<unsigned long>(list->count()))
        return *this;
    // Must be asked before the item is taken out, as it is deleted right after.
    const bool wasSelected = list->item(static_cast<int>(index))->isSelected();
    // takeItem hands the item over to the caller, so it has to be deleted here. Taking one out
    // keeps a sorted list sorted, so the mark for order needs no change.
    delete list->takeItem(static_cast<int>(index));
    // Qt would select the next item; the removed item's selection goes with it.
    if (wasSelected)
        list->clearSelection();
    return *this;
}

// Only the address is kept: the list box must outlive its cursors.
IListBox::Cursor::Cursor(const IListBox& listBox) : listBox_(&listBox) {}

bool IListBox::Cursor::setToFirst()
{
    // notFound stands for the place before the first item, from which setToNext begins at 0.
    index_ = notFound;
    return setToNext();
}

bool IListBox::Cursor::setToNext()
{
    // With items 1 and 4 selected, calls from the start give 1, then 4, then false. That failure
    // resets the index, so one more call would begin again at 1: a loop must stop at the first
    // false.
    unsigned long i = index_ == notFound ? 0 : index_ + 1;
    for (; i < listBox_->count(); ++i) {
        if (listBox_->isSelected(i)) {
            index_ = i;
            return true;
        }
    }
    index_ = notFound;
    return false;
}

bool IListBox::Cursor::isValid() const
{
    // The list may have changed since the cursor was set, so the index must still be in range and
    // its item still selected.
    return index_ != notFound && index_ < listBox_->count() && listBox_->isSelected(index_);
}

unsigned long IListBox::Cursor::asIndex() const
{
    // Returned unchecked: it may be notFound or out of date, so ask isValid first.
    return index_;
}

// Radio button.

IRadioButton::IRadioButton(unsigned long id, IWindow* parent)
{
    attachWidget(*this, controlOf<QRadioButton>(findControl(parent, id), id), id, false);
}

namespace {

// Tab enters a group of radio buttons at its checked one. Qt lets only the
// button of the group that last had the focus take Tab, which before any
// focus is the first; a button checked by the program moves that along.
void takeTheGroupsTab(QRadioButton* radio)
{
    // A button that is not exclusive, or has no parent, forms no group with others, and its Tab
    // behaviour stays as it is.
    if (!radio->autoExclusive() || radio->parentWidget() == nullptr)
        return;
    std::vector<QRadioButton*> group;
    bool tabStop = false;
    // Qt groups exclusive buttons by their common parent, so only direct children are gathered,
    // not those in nested containers.
    for (QRadioButton* button : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->autoExclusive()) {
            group.push_back(button);
            tabStop = tabStop || (button->focusPolicy() & Qt::TabFocus);
        }
    }
    // If no button of the group takes Tab, the group was kept out of the Tab order and must not
    // enter it now.
    if (!tabStop)
        return;
    for (QRadioButton* button : group) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        // Only the Tab bit moves. A button with StrongFocus that loses it can still take the focus
        // by a click.
        button->setFocusPolicy(button == radio ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                               : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

}  // namespace

IRadioButton& IRadioButton::check(bool checked)
{
    if (auto* radio = widgetOf<QRadioButton>(*this)) {
        // Qt will not uncheck the checked button of an exclusive group.
        const bool exclusive = radio->autoExclusive();
        // Exclusivity is lifted only for unchecking; checking needs it, so that Qt unchecks the
        // other buttons of the group.
        if (!checked)
            radio->setAutoExclusive(false);
        radio->setChecked(checked);
        // Restores the earlier setting instead of setting true, so a button that was not exclusive
        // stays so.
        radio->setAutoExclusive(exclusive);
        // Unchecking leaves the group's Tab entry where it was, as no other button has been chosen
        // in its place.
        if (checked)
            takeTheGroupsTab(radio);
    }
    return *this;
}

bool IRadioButton::isChecked() const
{
    auto* radio = widgetOf<QRadioButton>(*this);
    return radio != nullptr && radio->isChecked();
}

IString IRadioButton::text() const
{
    auto* radio = widgetOf<QRadioButton>(*this);
    return radio != nullptr ? fromQt(radio->text()) : IString();
}
