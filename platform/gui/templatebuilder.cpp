// Builds a dialog template's controls into its frame.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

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

// The controls that take Tab, in template order.
struct FrameFocus {
    std::vector<QWidget*> chain;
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

QWidget* makeControl(const ControlTemplate& control, FrameWidget* frame, FrameFocus& focus)
{
    const dialogunits::Scale scale = dialogunits::scaleOf(frame->font());
    // The template counts y up from the frame's lower edge, so the frame's height is needed here;
    // the frame must have its font and final size before its controls are built.
    const QRect rect = dialogunits::toPixels(scale, control.x, control.y, control.cx, control.cy, frame->height());
    const QString text = QString::fromLocal8Bit(control.text != nullptr ? control.text : "");
    QWidget* widget = nullptr;
    QWidget* focusWidget = nullptr;
    switch (control.kind) {
    case ControlKind::pushButton: {
        // Refused before the widget is made. Controls built earlier stay children of the frame and
        // go with it.
        if (control.style & ControlStyle::defaultButton)
            throw IException("a default button would press itself on Enter");
        auto* button = new QPushButton(text, frame);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(focusPolicyOf(control.style));
        commandOnClick(button, frame, control.id);
        button->setGeometry(rect);
        widget = focusWidget = button;
        break;
    }
    case ControlKind::staticText: {
        auto* label = new QLabel(text, frame);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(textAlignment(control.style));
        label->setGeometry(rect);
        // Decoding from the local encoding can lose bytes, so the original ones are kept beside
        // the text as shown.
        label->setProperty(bytesProperty, QByteArray(control.text != nullptr ? control.text : ""));
        label->setProperty(shownProperty, text);
        widget = label;
        break;
    }
    case ControlKind::groupBox: {
        auto* box = new QGroupBox(text, frame);
        box->setFocusPolicy(Qt::NoFocus);
        box->setGeometry(rect);
        widget = box;
        break;
    }
    case ControlKind::entryField: {
        auto* line = new QLineEdit(text, frame);
        line->setFrame(control.style & ControlStyle::margin);
        line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        line->setFocusPolicy(focusPolicyOf(control.style));
        // With the margin style the field is widened by 3 pixels on each side; the height it must
        // reach comes from Qt's size hint.
        line->setGeometry(grownToFit(rect, line->sizeHint().height(), (control.style & ControlStyle::margin) ? 3 : 0));
        widget = focusWidget = line;
        break;
    }
    case ControlKind::spinButton: {
        auto* spin = new SpinField(frame);
        // The line inside takes the focus, so the policy is set on it, and it goes into the Tab
        // chain instead of the outer widget.
        spin->line()->setFocusPolicy(focusPolicyOf(control.style));
        spin->setGeometry(grownToFit(rect, spin->line()->sizeHint().height(), 0));
        widget = spin;
        focusWidget = spin->line();
        break;
    }
    case ControlKind::comboBox: {
        auto* box = new QComboBox(frame);
        box->setEditable(false);
        box->setFocusPolicy(focusPolicyOf(control.style));
        // The template's height includes the dropped list; the box itself
        // hangs from the rectangle's top.
        box->setGeometry(rect.left(), rect.top(), rect.width(), box->sizeHint().height());
        widget = focusWidget = box;
        break;
    }
    case ControlKind::listBox: {
        auto* list = new QListWidget(frame);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The template asks for no horizontal scrolling; a bar would take a
        // third of the list's few lines.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFocusPolicy(focusPolicyOf(control.style));
        list->setGeometry(rect);
        widget = focusWidget = list;
        break;
    }
    case ControlKind::radioButton: {
        auto* radio = new QRadioButton(text, frame);
        // Qt treats auto-exclusive buttons with the same parent as one group, so checking one
        // clears the others in the frame. None starts checked.
        radio->setAutoExclusive(true);
        radio->setChecked(false);
        radio->setFocusPolicy(focusPolicyOf(control.style));
        radio->setGeometry(rect);
        widget = focusWidget = radio;
        break;
    }
    }
    // findControl searches for this property. It is set on the outer widget, so for a spin button
    // the SpinField is found, not the line inside it.
    widget->setProperty(idProperty, QVariant::fromValue<qulonglong>(control.id));
    widget->setProperty(kindProperty, static_cast<int>(control.kind));
    widget->setVisible(control.style & ControlStyle::visible);
    if (focusWidget != nullptr && (focusWidget->focusPolicy() & Qt::TabFocus))
        focus.chain.push_back(focusWidget);
    return widget;
}

}  // namespace

void buildControls(FrameWidget* frame, const DialogTemplate& dialog)
{
    FrameFocus focus;
    // Kept in template order and lowered from last to first: each goes to the very bottom, so the
    // first box ends lowest and the boxes keep their order among themselves.
    std::vector<QWidget*> groupBoxes;
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = makeControl(control, frame, focus);
        if (control.kind == ControlKind::groupBox)
            groupBoxes.push_back(widget);
    }
    // A group box only frames its neighbours; it must not lie over them.
    for (auto it = groupBoxes.rbegin(); it != groupBoxes.rend(); ++it)
        (*it)->lower();
    // Pairs are linked front to back, each building on the one before: A, B, C gives A to B, then
    // B to C. A chain of none or one skips the loop.
    for (std::size_t i = 1; i < focus.chain.size(); ++i)
        QWidget::setTabOrder(focus.chain[i - 1], focus.chain[i]);
}
