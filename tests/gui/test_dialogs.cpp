// The message box and the Save-As dialog.

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "iexception.h"
#include "ifiledialog.h"
#include "iframewindow.h"
#include "imessagebox.h"
#include "kalvento.h"
#include "modalscript.h"

namespace {

// Opens modal message boxes and file dialogs and reads them from inside, while the call that
// opened them has not yet returned. A test queues a step in a ModalScript first and then makes the
// blocking call; the step gets the modal window, records or checks its state and ends it by click,
// key or close. The order matters: without a waiting step nothing here would answer the window.
// Values recorded by reference are compared after the call returns. The Save-As tests also move
// the process into a temporary directory, so relative file names resolve there.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
};

// The step keeps a reference to seen, so seen has to outlive the script; the tests declare it
// first, which makes it the last to be destroyed. press is copied.
ModalScript::Step inspect(SeenBox& seen, QMessageBox::StandardButton press)
{
    return [&seen, press](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "the modal window is no message box";
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.parent = box->parentWidget();
        // button() gives null for a button the box does not have, so press must be one of those
        // shown. The click comes last because it ends the box.
        QTest::mouseClick(box->button(press), Qt::LeftButton);
    };
}

}  // namespace

TEST(MessageBox, WithoutATitleOfItsOwnItShowsTheOwnersTitle)
{
    IFrameWindow owner(ID_RESULT);
    SeenBox seen;
    ModalScript script;
    script.then(inspect(seen, QMessageBox::Ok));
    const auto answer = IMessageBox(&owner).show(
        "Costfile > x.log < wurde nicht gefunden oder Zugriff darauf möglich !",
        IMessageBox::okButton | IMessageBox::informationIcon | IMessageBox::moveable);
    EXPECT_EQ(answer, IMessageBox::ok);
    // No setTitle() was called, so the expected text is the title of the ID_RESULT window.
    EXPECT_EQ(seen.title, QStringLiteral("Telefon Kosten"));
    EXPECT_EQ(seen.text, QStringLiteral("Costfile > x.log < wurde nicht gefunden oder Zugriff darauf möglich !"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen.parent, owner.widget()) << "modal over its owner";
}

TEST(MessageBox, ExceptionBoxesOfTheDesktop)
{
    struct Case {
        bool recoverable;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        IMessageBox::Response answer;
    };
    // A recoverable exception offers two buttons and so needs two rows, one for each answer; an
    // unrecoverable one leaves just Ok.
    const Case cases[] = {
        {false, QMessageBox::Ok, QMessageBox::Ok, IMessageBox::ok},
        {true, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, IMessageBox::retry},
        {true, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel, IMessageBox::cancel},
    };
    for (const Case& c : cases) {
        SeenBox seen;
        ModalScript script;
        script.then(inspect(seen, c.press));
        IMessageBox box(nullptr);
        box.setTitle("exception box");
        EXPECT_EQ(box.show(IException("no control with id 7", c.recoverable)), c.answer);
        EXPECT_EQ(seen.title, QStringLiteral("exception box"));
        EXPECT_EQ(seen.text, QStringLiteral("no control with id 7"));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.parent, nullptr);
    }

    SeenBox seen;
    ModalScript script;
    script.then(inspect(seen, QMessageBox::Ok));
    // The same title with plain text and explicit styles: noIcon must win here, where an exception
    // box shows the critical icon.
    IMessageBox(nullptr).setTitle("exception box").show("need more handlers", IMessageBox::okButton |
                                                                                 IMessageBox::noIcon |
                                                                                 IMessageBox::moveable);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.text, QStringLiteral("need more handlers"));
}

namespace {

class InTemporaryDirectory : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        previous_ = QDir::currentPath();
        // The dialog is given a bare name such as "Septembe.cst"; the full path expected from it
        // lies in whatever directory is current.
        QDir::setCurrent(directory_.path());
    }
    // Runs before the members are destroyed, so the process has left the directory by the time
    // QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previous_); }

    QString path(const QString& name) const { return QDir(directory_.path()).absoluteFilePath(name); }

private:
    QTemporaryDir directory_;
    QString previous_;
};

}  // namespace

TEST_F(InTemporaryDirectory, SaveAsProposesTheNameAndGivesTheFullPath)
{
    IFrameWindow owner(ID_RESULT);
    QString proposed;
    ModalScript script;
    script.then([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->parentWidget(), owner.widget());
        // This is the object name inside Qt's own file dialog; a native dialog would have no such
        // child, hence the option check above.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        QTest::keyClick(name, Qt::Key_Return);
    });
    IFileDialog::Settings settings;
    settings.setSaveAsDialog().setFileName("Septembe.cst");
    // The constructor runs the dialog to its end, so proposed and the result are ready on the next
    // line.
    IFileDialog dialog(nullptr, &owner, settings);
    EXPECT_EQ(proposed, QStringLiteral("Septembe.cst"));
    EXPECT_TRUE(dialog.pressedOK());
    EXPECT_EQ(dialog.fileName(0), IString(path("Septembe.cst").toStdString()));
}

TEST_F(InTemporaryDirectory, CancelAndCloseEndWithoutOkAndWithoutAName)
{
    for (const bool close : {false, true}) {
        ModalScript script;
        script.then([close](QWidget* window) {
            if (close) {
                window->close();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                // The button's label depends on the language in use, so either spelling counts.
                if (button->text().contains(QStringLiteral("Cancel")) ||
                    button->text().contains(QStringLiteral("Abbrechen")))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        IFileDialog::Settings settings;
        settings.setSaveAsDialog().setFileName("May.cst");
        IFileDialog dialog(nullptr, nullptr, settings);
        EXPECT_FALSE(dialog.pressedOK()) << (close ? "closed" : "cancelled");
        EXPECT_TRUE(dialog.fileName(0).isEmpty());
        // Asking for a name must leave the disk untouched.
        EXPECT_FALSE(QFile::exists(path("May.cst")));
    }
}
