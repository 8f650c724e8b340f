#pragma once

// The spin button's widget: a line for digits with up and down arrows of its
// own. A QSpinBox would correct what the user typed; this one never does.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

class SpinField : public QWidget {
public:
    explicit SpinField(QWidget* parent);

    QLineEdit* line() const { return line_; }
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

    long lowest = 0;
    long highest = 0;

    long value() const;
    void setValue(long value);
    void spin(int direction);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* line_;
    QToolButton* up_;
    QToolButton* down_;
};
