#include "modalscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include "screen.h"
#include "widgetproperties.h"

ModalScript::ModalScript(int timeoutMs) : timeoutMs_(timeoutMs)
{
    ignored_ = QApplication::activeModalWidget();
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    clock_.start();
    timer_.start();
}

ModalScript::~ModalScript()
{
    timer_.stop();
    if (!steps_.empty() && !failed_)
        ADD_FAILURE() << steps_.size() << " step(s) of the modal script never ran: no modal window came";
}

ModalScript& ModalScript::then(Step step)
{
    steps_.push_back(std::move(step));
    return *this;
}

void ModalScript::tick()
{
    QWidget* active = QApplication::activeModalWidget();
    if (lastActed_ && active == lastActed_) {
        if (clock_.elapsed() > timeoutMs_) {
            ADD_FAILURE() << "the modal window \"" << lastActed_->windowTitle().toStdString()
                          << "\" stayed open after its step";
            failed_ = true;
            steps_.clear();
            lastActed_->close();
            clock_.restart();
        }
        return;
    }
    lastActed_ = nullptr;
    if (steps_.empty()) {
        // A window no step expected: fail, once it has stayed a while (another
        // script may be about to answer it), and close it so the test goes on.
        if (active == nullptr || active == ignored_) {
            unexpected_ = nullptr;
        } else if (active != unexpected_) {
            unexpected_ = active;
            unexpectedClock_.start();
        } else if (unexpectedClock_.elapsed() > timeoutMs_) {
            ADD_FAILURE() << "an unexpected modal window \"" << active->windowTitle().toStdString()
                          << "\" came after the last step";
            failed_ = true;
            unexpected_ = nullptr;
            active->close();
        }
        return;
    }
    if (active == nullptr || active == ignored_) {
        if (clock_.elapsed() > timeoutMs_) {
            ADD_FAILURE() << "no modal window came within " << timeoutMs_ << " ms for step " << titles_.size() + 1;
            failed_ = true;
            steps_.clear();
            timer_.stop();
        }
        return;
    }
    // A window counts as come up when it is still on top at the next tick
    // and on screen (a window manager maps and focuses it in its own time);
    // one only uncovered between a modal window and the next is passed over.
    if (active != candidate_) {
        candidate_ = active;
        return;
    }
    // Offscreen no window manager hands the focus on; Qt's activation there is
    // no question of being on screen. On an X server Qt must have seen the
    // focus come as well, or a step's keys find no focused control.
    if (!isViewable(active) || (onXServer() && !(hasInputFocus(active) && active->isActiveWindow()))) {
        if (clock_.elapsed() > timeoutMs_) {
            ADD_FAILURE() << "the modal window \"" << active->windowTitle().toStdString()
                          << "\" did not come on screen for step " << titles_.size() + 1
                          << (isViewable(active) ? " (viewable, but without the input focus)" : "");
            failed_ = true;
            steps_.clear();
            active->close();
            clock_.restart();
        }
        return;
    }
    candidate_ = nullptr;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    lastActed_ = active;
    titles_.push_back(active->windowTitle());
    clock_.restart();
    // Run the step from a timer of its own, so that a modal window which the
    // step opens still gets this timer's ticks.
    QPointer<QWidget> target(active);
    QTimer::singleShot(0, active, [target, step] {
        if (target)
            step(target);
    });
}

QWidget* controlById(QWidget* window, unsigned long id)
{
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QVariant value = child->property(idProperty);
        if (value.isValid() && value.toULongLong() == id)
            return child;
    }
    ADD_FAILURE() << "no control " << id << " in \"" << window->windowTitle().toStdString() << "\"";
    return nullptr;
}

void clickControl(QWidget* window, unsigned long id)
{
    if (QWidget* control = controlById(window, id))
        QTest::mouseClick(control, Qt::LeftButton);
}

void typeKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

ModalScript::Step clickStep(unsigned long id)
{
    return [id](QWidget* window) { clickControl(window, id); };
}

ModalScript::Step keyStep(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return [key, modifiers](QWidget* window) { typeKey(window, key, modifiers); };
}

ModalScript::Step closeStep()
{
    return [](QWidget* window) { window->close(); };
}

ModalScript::Step inspectBox(SeenBox& seen, QMessageBox::StandardButton press, std::function<void()> meanwhile)
{
    return [&seen, press, meanwhile](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr) {
            ADD_FAILURE() << "expected a message box, got \"" << window->windowTitle().toStdString() << "\"";
            window->close();
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.parent = box->parentWidget();
        if (meanwhile)
            meanwhile();
        QAbstractButton* button = press == QMessageBox::NoButton ? box->buttons().front() : box->button(press);
        if (button == nullptr) {
            ADD_FAILURE() << "the message box has no such button";
            box->close();
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    };
}
