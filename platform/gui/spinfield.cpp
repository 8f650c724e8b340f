/*
 * Reads and steps a number kept as text in a plain line. That text is the only copy of the value:
 * spin reads it, works out the next number and writes it back, for the arrow buttons and the Up
 * and Down keys alike. The bounds lowest and highest act in spin alone; typed text and setValue
 * are not held to them.
 */
#include "spinfield.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "qttext.h"
#include "textrules.h"

SpinField::SpinField(QWidget* parent)
    : QWidget(parent), line_(new QLineEdit(this)), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    line_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line_));
    setFocusProxy(line_);
    // Qt hands this policy on to the focus proxy, so the line takes no focus by Tab or click until
    // it gets its own policy, as in spinButtonAt.
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    QObject::connect(up_, &QToolButton::clicked, this, [this] { spin(+1); });
    QObject::connect(down_, &QToolButton::clicked, this, [this] { spin(-1); });
    line_->installEventFilter(this);
}

long SpinField::value() const
{
    // The number with which the text begins, read as the program reads one;
    // a text that does not begin with a digit reads 0, a sign included.
    const IString text = fromQt(line_->text());
    if (text.isEmpty() || !textrules::isDigit(text[0]))
        return 0;
    return textrules::leadingInt(text.view());
}

void SpinField::setValue(long value)
{
    line_->setText(QString::number(value));
}

void SpinField::spin(int direction)
{
    const long current = value();
    long next;
    // Out of range, a step lands on the nearer bound whatever its direction: with 1 to 59, the
    // text 75 gives 59, and an empty one, read as 0, gives 1.
    if (current < lowest)
        next = lowest;
    else if (current > highest)
        next = highest;
    else
        next = std::clamp(current + direction, lowest, highest);
    setValue(next);
}

void SpinField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int arrowWidth = std::max(10, height() * 2 / 3);
    // The lower arrow gets the odd pixel: a height of 25 splits into 12 and 13.
    const int half = height() / 2;
    line_->setGeometry(0, 0, width() - arrowWidth, height());
    up_->setGeometry(width() - arrowWidth, 0, arrowWidth, half);
    down_->setGeometry(width() - arrowWidth, half, arrowWidth, height() - half);
}

bool SpinField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == line_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            spin(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
