// Builds a dialog template's controls into its frame.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <qdrawutil.h>

#include <utility>

#include "dialogunits.h"
#include "iexception.h"
#include "qttext.h"
#include "spinfield.h"
#include "windowinternals.h"

namespace {

// Centre wins over right when both bits are set, and left is what remains. Only vertical centring
// is tested, so textTop and no vertical bit at all both give the top.
Qt::Alignment textAlignment(unsigned long style)
{
    Qt::Alignment alignment;
    if (style & ControlStyle::textCenter)
        alignment |= Qt::AlignHCenter;
    else if (style & ControlStyle::textRight)
        alignment |= Qt::AlignRight;
    else
        alignment |= Qt::AlignLeft;
    if (style & ControlStyle::textVCenter)
        alignment |= Qt::AlignVCenter;
    else
        alignment |= Qt::AlignTop;
    return alignment;
}

// A field whose frame the template's rectangle does not include: grow it
// around its centre until the widget fits.
QRect grownToFit(QRect rect, int neededHeight, int margin)
{
    rect.adjust(-margin, 0, margin, 0);
    if (rect.height() < neededHeight) {
        // The odd pixel goes to the bottom: a height of 14 with 21 needed has 7 extra, 3 above and
        // 4 below.
        const int extra = neededHeight - rect.height();
        rect.adjust(0, -extra / 2, 0, extra - extra / 2);
    }
    return rect;
}

// A group box as the templates draw it: its frame on the control's
// rectangle, the title at the top left on the frame's top line, which runs
// through the middle of the title. The style's own group box puts its frame
// a title's height lower, under the controls at the top of the box.
class GroupFrame : public QGroupBox {
public:
    GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        const int lineY = title().isEmpty() ? 0 : metrics.height() / 2;
        const QRect frameRect(0, lineY, width(), height() - lineY);
        if (title().isEmpty()) {
            qDrawShadeRect(&painter, frameRect, palette(), true, 1, 0);
            return;
        }
        // The line breaks for the title. Nothing is filled: a box in the box
        // may lie under the title's line.
        const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
        const QRect titleRect(2 * gap, 0, metrics.horizontalAdvance(title()) + 2 * gap, metrics.height());
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(titleRect)));
        qDrawShadeRect(&painter, frameRect, palette(), true, 1, 0);
        painter.setClipping(false);
        style()->drawItemText(&painter, titleRect.adjusted(gap, 0, -gap, 0), Qt::AlignLeft | Qt::AlignTop,
                              palette(), isEnabled(), title(), QPalette::WindowText);
    }
};

// The controls that take Tab, in template order.
struct FrameFocus {
    std::vector<QWidget*> chain;

    void join(QWidget* widget)
    {
        if (widget != nullptr && (widget->focusPolicy() & Qt::TabFocus))
            chain.push_back(widget);
    }
};

void commandOnClick(QPushButton* button, FrameWidget* frame, unsigned long id)
{
    // The frame widget can be left without its frame object, which frame() then reports as
    // nullptr; a click is dropped in that case. The button is the connection's context, so the
    // connection ends with it.
    QPointer<FrameWidget> guard(frame);
    QObject::connect(button, &QPushButton::clicked, button, [guard, id] {
        if (guard && guard->frame() != nullptr)
            sendCommand(guard->frame(), id);
    });
}

Qt::FocusPolicy focusPolicyOf(unsigned long style)
{
    // Without the tab stop a click still focuses the control, but makeControl leaves it out of the
    // Tab chain.
    return (style & ControlStyle::tabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

// A control of a template in its frame: where it goes and what it says.
struct Place {
    const ControlTemplate& control;
    FrameWidget* frame;
    QRect rect;     // the template's rectangle in pixels
    IString bytes;  // the template's text
    QString text;   // as Qt shows it
};

Place placeOf(const ControlTemplate& control, FrameWidget* frame, const dialogunits::Scale& scale)
{
    IString bytes(control.text != nullptr ? control.text : "");
    QString text = toQt(bytes);
    return Place{control, frame,
                 dialogunits::toPixels(scale, control.x, control.y, control.cx, control.cy, frame->height()),
                 std::move(bytes), std::move(text)};
}

// The widget made for a control, and the one that takes its focus.
struct Made {
    QWidget* widget;
    QWidget* focus;
};

Made pushButtonAt(const Place& place)
{
    if (place.control.style & ControlStyle::defaultButton)
        throw IException("a default button would press itself on Enter");
    auto* button = new QPushButton(place.text, place.frame);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(focusPolicyOf(place.control.style));
    commandOnClick(button, place.frame, place.control.id);
    button->setGeometry(place.rect);
    return {button, button};
}

Made staticTextAt(const Place& place)
{
    auto* label = new QLabel(place.text, place.frame);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(textAlignment(place.control.style));
    label->setGeometry(place.rect);
    label->setProperty(bytesProperty, bytesOf(place.bytes));
    label->setProperty(shownProperty, place.text);
    return {label, nullptr};
}

Made groupBoxAt(const Place& place)
{
    auto* box = new GroupFrame(place.text, place.frame);
    box->setFocusPolicy(Qt::NoFocus);
    box->setGeometry(place.rect);
    return {box, nullptr};
}

Made entryFieldAt(const Place& place)
{
    const bool margin = place.control.style & ControlStyle::margin;
    auto* line = new QLineEdit(place.text, place.frame);
    line->setFrame(margin);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line->setFocusPolicy(focusPolicyOf(place.control.style));
    line->setGeometry(grownToFit(place.rect, line->sizeHint().height(), margin ? 3 : 0));
    return {line, line};
}

Made spinButtonAt(const Place& place)
{
    auto* spin = new SpinField(place.frame);
    spin->line()->setFocusPolicy(focusPolicyOf(place.control.style));
    spin->setGeometry(grownToFit(place.rect, spin->line()->sizeHint().height(), 0));
    return {spin, spin->line()};
}

Made comboBoxAt(const Place& place)
{
    auto* box = new QComboBox(place.frame);
    // A drop-down list offers its items only; any other box takes typing.
    box->setEditable(!(place.control.style & ControlStyle::dropDownList));
    box->setFocusPolicy(focusPolicyOf(place.control.style));
    // The template's height includes the dropped list; the box itself
    // hangs from the rectangle's top.
    box->setGeometry(place.rect.left(), place.rect.top(), place.rect.width(), box->sizeHint().height());
    return {box, box};
}

Made listBoxAt(const Place& place)
{
    auto* list = new QListWidget(place.frame);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The template asks for no horizontal scrolling; a bar would take a
    // third of the list's few lines.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A line wider than the list is cut at its edge, as a plain list
    // box does; an ellipsis would hide the zone at the line's end.
    list->setTextElideMode(Qt::ElideNone);
    // Every line is one line of the same font: measuring the first serves
    // for all, where measuring each would hold up a long list's first paint.
    list->setUniformItemSizes(true);
    list->setFocusPolicy(focusPolicyOf(place.control.style));
    list->setGeometry(place.rect);
    return {list, list};
}

Made radioButtonAt(const Place& place)
{
    auto* radio = new QRadioButton(place.text, place.frame);
    // An automatic radio button checks itself and unchecks its group.
    radio->setAutoExclusive(place.control.style & ControlStyle::autoRadio);
    radio->setChecked(false);
    radio->setFocusPolicy(focusPolicyOf(place.control.style));
    radio->setGeometry(place.rect);
    return {radio, radio};
}

Made makeOfKind(const Place& place)
{
    switch (place.control.kind) {
    case ControlKind::pushButton:
        return pushButtonAt(place);
    case ControlKind::staticText:
        return staticTextAt(place);
    case ControlKind::groupBox:
        return groupBoxAt(place);
    case ControlKind::entryField:
        return entryFieldAt(place);
    case ControlKind::spinButton:
        return spinButtonAt(place);
    case ControlKind::comboBox:
        return comboBoxAt(place);
    case ControlKind::listBox:
        return listBoxAt(place);
    case ControlKind::radioButton:
        return radioButtonAt(place);
    }
    throw IException("a control of no known kind");
}

// What every control carries: its id and kind, found by the wrappers, and
// its visibility.
void markControl(QWidget* widget, const ControlTemplate& control)
{
    widget->setProperty(idProperty, QVariant::fromValue<qulonglong>(control.id));
    widget->setProperty(kindProperty, static_cast<int>(control.kind));
    widget->setVisible(control.style & ControlStyle::visible);
}

QWidget* makeControl(const ControlTemplate& control, FrameWidget* frame, const dialogunits::Scale& scale,
                     FrameFocus& focus)
{
    const Made made = makeOfKind(placeOf(control, frame, scale));
    markControl(made.widget, control);
    focus.join(made.focus);
    return made.widget;
}

}  // namespace

void buildControls(FrameWidget* frame, const DialogTemplate& dialog, const dialogunits::Scale& scale)
{
    FrameFocus focus;
    std::vector<QWidget*> groupBoxes;
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = makeControl(control, frame, scale, focus);
        if (control.kind == ControlKind::groupBox)
            groupBoxes.push_back(widget);
    }
    // A group box only frames its neighbours; it must not lie over them.
    for (auto it = groupBoxes.rbegin(); it != groupBoxes.rend(); ++it)
        (*it)->lower();
    for (std::size_t i = 1; i < focus.chain.size(); ++i)
        QWidget::setTabOrder(focus.chain[i - 1], focus.chain[i]);
}
