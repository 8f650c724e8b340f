#pragma once

// Drives the modal windows that open inside constructors. Arm a script
// before the call that opens the first window; each step acts on the next
// modal window that comes up on top (found with a short timer and
// QApplication::activeModalWidget()). A step that finds no window in time,
// a window that stays open after its step, and steps left over at the end
// are test failures, and so is a modal window that comes after the last step
// and stays; a window left open is closed so that the test goes on.

#include <QMessageBox>
#include <QString>
#include <QPointer>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

class ModalScript {
public:
    using Step = std::function<void(QWidget* window)>;

    explicit ModalScript(int timeoutMs = 10000);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& then(Step step);

    // The titles of the windows the steps acted on, in order.
    const std::vector<QString>& titles() const { return titles_; }
    std::size_t acted() const { return titles_.size(); }
    bool done() const { return steps_.empty(); }

private:
    void tick();

    int timeoutMs_;
    QTimer timer_;
    QElapsedTimer clock_;
    std::deque<Step> steps_;
    QPointer<QWidget> ignored_;
    QPointer<QWidget> lastActed_;
    QPointer<QWidget> unexpected_;
    QElapsedTimer unexpectedClock_;
    QPointer<QWidget> candidate_;
    std::vector<QString> titles_;
    bool failed_ = false;
};

// Steps and helpers.
QWidget* controlById(QWidget* window, unsigned long id);
void clickControl(QWidget* window, unsigned long id);
// A key as the user types it, to the window's focused control.
void typeKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
ModalScript::Step clickStep(unsigned long id);
ModalScript::Step keyStep(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Closes the window as its title bar's close button does.
ModalScript::Step closeStep();

// What a message box showed.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
};

// Notes the message box that comes into seen, calls meanwhile while it is
// open, and presses press (its first button for NoButton); fails when the
// window is no message box.
ModalScript::Step inspectBox(SeenBox& seen, QMessageBox::StandardButton press = QMessageBox::NoButton,
                             std::function<void()> meanwhile = {});
