/*
 * Runs a modal Qt message box over the owner's top-level window and turns the pressed button into
 * a Response. The exception overload only chooses style bits and passes them to the text overload,
 * which settles the title first because both the box and the stderr line use it.
 */
#include "imessagebox.h"

#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <string>

#include "eventrun.h"
#include "iapplication.h"
#include "iexception.h"
#include "iframewindow.h"
#include "qttext.h"
#include "windowinternals.h"

IMessageBox::IMessageBox(IWindow* owner) : owner_(owner) {}

IMessageBox& IMessageBox::setTitle(const IString& title)
{
    title_ = title;
    // Kept apart from the text, so a title set to empty stays empty instead of falling back to the
    // frame's.
    hasTitle_ = true;
    return *this;
}

IMessageBox::Response IMessageBox::show(const IString& text, unsigned long style, unsigned long /*helpId*/)
{
    ensureApplication();
    QWidget* ownerWidget = topLevelOf(owner_);
    IString title = title_;
    if (!hasTitle_) {
        FrameWidget* frame = frameWidgetOf(ownerWidget);
        title = frame != nullptr && frame->frame() != nullptr ? frame->frame()->title() : IString();
    }
    // The program is ending and nobody is left to answer: the text goes
    // where a log of the session finds it.
    if (runsEnded()) {
        const std::string line =
            "kalvento: " + (title.isEmpty() ? std::string() : title.str() + ": ") + text.str() + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        return unknown;
    }
    QMessageBox box(ownerWidget);
    box.setWindowTitle(toQt(title));
    box.setText(toQt(text));
    box.setTextFormat(Qt::PlainText);
    // The error icon wins when both icon bits are set.
    if (style & errorIcon)
        box.setIcon(QMessageBox::Critical);
    else if (style & informationIcon)
        box.setIcon(QMessageBox::Information);
    else
        box.setIcon(QMessageBox::NoIcon);
    if (style & retryCancelButton) {
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        // Esc or closing the box counts as this button, so an OK-only box answers ok and the other
        // cancel.
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setWindowModality(Qt::ApplicationModal);
    const int pressed = box.exec();
    box.hide();
    activateAfterModalRun(ownerWidget);
    switch (pressed) {
    case QMessageBox::Ok:
        return ok;
    case QMessageBox::Retry:
        return retry;
    case QMessageBox::Cancel:
        return cancel;
    default:
        return unknown;
    }
}

IMessageBox::Response IMessageBox::show(const IException& exception)
{
    // A recoverable exception gives 0x20 | 0x100 | 0x2 = 0x122, hence Retry and Cancel.
    return show(exception.text(), errorIcon | moveable | (exception.isRecoverable() ? retryCancelButton : okButton));
}
