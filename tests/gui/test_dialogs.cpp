// The message box and the Save-As dialog.

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "iexception.h"
#include "ifiledialog.h"
#include "iframewindow.h"
#include "imessagebox.h"
#include "kalvento.h"
#include "modalscript.h"
#include "screen.h"
#include "windowinternals.h"

TEST(MessageBox, WithoutATitleOfItsOwnItShowsTheOwnersTitle)
{
    IFrameWindow owner(ID_RESULT);
    SeenBox seen;
    ModalScript script;
    // show() returns only once the box has been answered, so the step that looks at the box and
    // presses Ok must be queued before the call.
    script.then(inspectBox(seen, QMessageBox::Ok));
    const auto answer = IMessageBox(&owner).show(
        "Costfile > x.log < wurde nicht gefunden oder Zugriff darauf möglich !",
        IMessageBox::okButton | IMessageBox::informationIcon | IMessageBox::moveable);
    EXPECT_EQ(answer, IMessageBox::ok);
    EXPECT_EQ(seen.title, QStringLiteral("Telefon Kosten"));
    EXPECT_EQ(seen.text, QStringLiteral("Costfile > x.log < wurde nicht gefunden oder Zugriff darauf möglich !"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen.parent, widgetOf(owner)) << "modal over its owner";
}

TEST(MessageBox, ExceptionBoxesOfTheDesktop)
{
    struct Case {
        bool recoverable;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        IMessageBox::Response answer;
    };
    // An exception that is not recoverable offers Ok alone. A recoverable one offers Retry and
    // Cancel, and either button must give back its own response.
    const Case cases[] = {
        {false, QMessageBox::Ok, QMessageBox::Ok, IMessageBox::ok},
        {true, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, IMessageBox::retry},
        {true, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel, IMessageBox::cancel},
    };
    for (const Case& c : cases) {
        SeenBox seen;
        ModalScript script;
        script.then(inspectBox(seen, c.press));
        // With no owner there is no title to take over, so the box is given one, and the parent
        // seen below is null.
        IMessageBox box(nullptr);
        box.setTitle("exception box");
        EXPECT_EQ(box.show(IException("no control with id 7", c.recoverable)), c.answer);
        EXPECT_EQ(seen.title, QStringLiteral("exception box"));
        EXPECT_EQ(seen.text, QStringLiteral("no control with id 7"));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.parent, nullptr);
    }

    // The same box can also show a plain text. Without an icon flag of its own kind it must show
    // none, unlike the critical icon of an exception.
    SeenBox seen;
    ModalScript script;
    script.then(inspectBox(seen, QMessageBox::Ok));
    IMessageBox(nullptr).setTitle("exception box").show("need more handlers", IMessageBox::okButton |
                                                                                 IMessageBox::noIcon |
                                                                                 IMessageBox::moveable);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.text, QStringLiteral("need more handlers"));
}

namespace {

// Runs each test in a new temporary directory, so that bare names such as May.cst lead there. The
// current directory belongs to the whole process, so the old one is remembered and set again for
// the tests that follow.
class InTemporaryDirectory : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory_.isValid());
        previous_ = QDir::currentPath();
        QDir::setCurrent(directory_.path());
    }
    // TearDown runs before the members are destroyed, so the process has left the directory by the
    // time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previous_); }

    QString path(const QString& name) const { return QDir(directory_.path()).absoluteFilePath(name); }
    QString directory_path() const { return directory_.path(); }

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
    // This step runs while the IFileDialog constructor further down is still busy. It may
    // therefore use the locals by reference, as they outlive the dialog.
    script.then([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The steps find their way by the object names inside Qt's own dialog. A dialog of the
        // platform would have no such children.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->parentWidget(), widgetOf(owner));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        QTest::keyClick(name, Qt::Key_Return);
    });
    IFileDialog::Settings settings;
    settings.setSaveAsDialog().setFileName("Septembe.cst");
    // The constructor shows the dialog and returns when it has ended, so the proposed name and the
    // result can be read straight after it.
    IFileDialog dialog(nullptr, &owner, settings);
    EXPECT_EQ(proposed, QStringLiteral("Septembe.cst"));
    EXPECT_TRUE(dialog.pressedOK());
    // A bare name was proposed, and the answer is the absolute path in the current directory.
    EXPECT_EQ(dialog.fileName(0), IString(path("Septembe.cst").toStdString()));
}

TEST_F(InTemporaryDirectory, CancelAndCloseEndWithoutOkAndWithoutAName)
{
    // Closing the window and pressing the cancel button are different ways out and must give the
    // same result.
    for (const bool close : {false, true}) {
        ModalScript script;
        script.then([close](QWidget* window) {
            if (close) {
                window->close();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            // The button is found by its label, in English or in German, so this test does not
            // depend on the language of the dialog.
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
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
        // The file must not exist afterwards: a dialog that was given up leaves nothing behind.
        EXPECT_FALSE(QFile::exists(path("May.cst")));
    }
}

TEST_F(InTemporaryDirectory, TheSaveAsDialogSpeaksGermanWhateverTheLocale)
{
    // The dialog's list needs a real file and a real folder, since the type names are read from
    // their rows.
    QFile text(path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("x\n");
    text.close();
    ASSERT_TRUE(QDir(directory_path()).mkdir("reports"));
    for (const QLocale& user : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(user.name().toStdString());
        // Takes a copy of the default locale, so it has to come before setDefault changes it.
        const QLocale previous;
        QLocale::setDefault(user);
        std::map<std::string, std::string> seen;
        ModalScript script;
        script.then([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            seen["title"] = dialog->windowTitle().toStdString();
            // A label that is not found leaves its key out of the map, and the comparison with the
            // German texts then fails.
            if (auto* lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel")))
                seen["look in"] = lookIn->text().toStdString();
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
                // The ampersand marks the shortcut letter and is not part of the visible word.
                seen["accept"] = buttons->button(QDialogButtonBox::Save)->text().remove('&').toStdString();
                seen["cancel"] = buttons->button(QDialogButtonBox::Cancel)->text().remove('&').toStdString();
            }
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            const QModelIndex file = model->index(path("notes.txt"));
            const QModelIndex folder = model->index(path("reports"));
            // QFileSystemModel collects its data in the background, so the type in column 2 may be
            // empty at first. Reading it without waiting would make the result a matter of timing.
            waitUntil([&] { return !model->data(file.siblingAtColumn(2)).toString().isEmpty(); });
            seen["file type"] = model->data(file.siblingAtColumn(2)).toString().toStdString();
            seen["folder type"] = model->data(folder.siblingAtColumn(2)).toString().toStdString();
            // Ends the dialog, which lets the constructor below return.
            dialog->reject();
        });
        IFileDialog::Settings settings;
        settings.setSaveAsDialog().setFileName("May.cst");
        IFileDialog dialog(nullptr, nullptr, settings);
        // Must be read before the next line sets the old locale again, else it would not show what
        // the dialog left behind.
        const QString after = QLocale().name();
        QLocale::setDefault(previous);
        // The same German texts are expected for both users, the English one included.
        const std::map<std::string, std::string> german = {
            {"title", "Speichern unter"}, {"look in", "Suchen in:"},
            {"accept", "Speichern"},      {"cancel", "Abbrechen"},
            {"file type", "Einfaches Textdokument"}, {"folder type", "Verzeichnis"},
        };
        EXPECT_EQ(seen, german);
        EXPECT_EQ(after, user.name()) << "the user's locale is back after the dialog";
    }
}

// The Save-As dialog's question whether to replace a file is a window of
// Qt's own; answered "Nein" by key, the dialog must be back on screen with
// the input focus (the script waits for it), else no key reaches it.
TEST_F(InTemporaryDirectory, AfterItsQuestionIsAnsweredNoTheSaveAsDialogHasTheFocusAgain)
{
    // The dialog asks about replacing a file only if one of that name exists, so it is created
    // first.
    QFile old(path("March.cst"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\n");
    old.close();
    // Both keys must answer no: after either of them the third step expects the file dialog to be
    // still open.
    const struct {
        const char* name;
        Qt::Key key;
    } answers[] = {{"Esc", Qt::Key_Escape}, {"Return", Qt::Key_Return}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        IFrameWindow owner(ID_RESULT);
        owner.setFocus();
        owner.show();
        // The owner has to be on screen before the dialog opens, as the last check expects the
        // focus to return to it.
        ASSERT_TRUE(waitUntilOnScreen(widgetOf(owner)));
        // Turns null when the dialog is deleted, so the comparisons below cannot match a window
        // that is gone.
        QPointer<QWidget> fileDialog;
        QString question;
        ModalScript script;
        // The three steps follow the windows in the order they come up: the file dialog, its
        // question, and the file dialog again. Return accepts the proposed name and so raises the
        // question, the key of the case answers it, and Esc then ends the dialog without a choice.
        script
            .then([&](QWidget* window) {
                fileDialog = window;
                typeKey(window, Qt::Key_Return);
            })
            .then([&](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->parentWidget(), fileDialog.data());
                question = box->text();
                typeKey(window, answer.key);
            })
            .then([&](QWidget* window) {
                // It must be the very window of the first step, not a second dialog opened after
                // the question.
                EXPECT_EQ(window, fileDialog.data());
                EXPECT_TRUE(hasInputFocus(window));
                typeKey(window, Qt::Key_Escape);
            });
        IFileDialog::Settings settings;
        // In full: the dialog opens where the last one was left.
        settings.setSaveAsDialog().setFileName(path("March.cst").toStdString());
        IFileDialog dialog(nullptr, &owner, settings);
        EXPECT_TRUE(script.done());
        EXPECT_TRUE(question.contains(QStringLiteral("March.cst"))) << question.toStdString();
        EXPECT_FALSE(dialog.pressedOK());
        // And the owner has it after the dialog.
        EXPECT_TRUE(waitUntil([&] { return hasInputFocus(widgetOf(owner)); }));
    }
}
