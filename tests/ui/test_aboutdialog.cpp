// The about box: closed by "Ok", Enter, keypad Enter and Esc; the version in
// red.

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "aboutdialog.h"
#include "iframewindow.h"
#include "kalvento.h"
#include "modalscript.h"
#include "state.h"
#include "windowinternals.h"

TEST(AboutBox, ClosesOnOkEnterKeypadEnterAndEsc)
{
    // Each case pairs a way to close the box with a name that the failure messages print.
    struct Case {
        const char* name;
        ModalScript::Step step;
    };
    const Case cases[] = {
        {"Ok", clickStep(ID_OK)},
        {"Enter", keyStep(Qt::Key_Return)},
        {"keypad Enter", keyStep(Qt::Key_Enter, Qt::KeypadModifier)},
        {"Esc", keyStep(Qt::Key_Escape)},
    };
    IFrameWindow owner(ID_MAINWINDOW);
    for (const Case& c : cases) {
        ModalScript script;
        script.then(c.step);
        // The constructor runs the box modally and returns once the step has closed it, so the
        // script must hold its step before this line.
        AboutDialog about(&owner);
        EXPECT_EQ(script.acted(), 1u) << c.name;
        EXPECT_FALSE(about.isVisible()) << c.name;
        EXPECT_TRUE(owner.isVisible()) << c.name << ": the owner stays";
    }
}

TEST(AboutBox, ShowsTheVersionInRedCentredOverItsOwner)
{
    IFrameWindow owner(ID_MAINWINDOW);
    ModalScript script;
    script.then([&owner](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("About"));
        EXPECT_EQ(window->parentWidget(), widgetOf(owner));
        auto* version = qobject_cast<QLabel*>(controlById(window, ID_ABOUT_VERSION));
        // A failed ASSERT leaves just this lambda, before the click on "Ok" at its end.
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->text().toStdString(), versionText);
        // WindowText is the palette role in which a QLabel draws its text.
        EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(version->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        // The notices must exist, carry text and have some other colour, so that red marks the
        // version alone among these labels.
        for (unsigned long id : {ID_ABOUT_NOTICE1, ID_ABOUT_NOTICE2, ID_ABOUT_NOTICE3, ID_ABOUT_NOTICE4}) {
            auto* notice = qobject_cast<QLabel*>(controlById(window, id));
            ASSERT_NE(notice, nullptr);
            EXPECT_FALSE(notice->text().isEmpty()) << id;
            EXPECT_NE(notice->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << id;
        }
        // Ends the modal run; the constructor below returns after it.
        clickControl(window, ID_OK);
    });
    AboutDialog about(&owner);
    EXPECT_EQ(script.acted(), 1u);
}
