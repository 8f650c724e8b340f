// The engine's message box: OK, the information icon, the owner's title.

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include "iframewindow.h"
#include "kalvento.h"
#include "modalscript.h"
#include "uihooks.h"
#include "windowinternals.h"

TEST(EngineMessage, ShowsTheTextUnderItsOwnersTitle)
{
    IFrameWindow owner(ID_RESULT);
    // The "ö" takes two bytes in UTF-8, so the check decodes the text with fromUtf8 before it
    // compares.
    const IString text("Costfile > C:\\LOG\\COST.LOG < wurde nicht gefunden oder Zugriff darauf möglich !");
    // Stays false when no window comes or when it is not a QMessageBox, as the ASSERT then leaves
    // the lambda early.
    bool seen = false;
    ModalScript script;
    script.then([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Telefon Kosten"));
        EXPECT_EQ(box->text(), QString::fromUtf8(text.str().c_str()));
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        // Compares the whole set, so a further button beside "Ok" fails too.
        EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(box->parentWidget(), widgetOf(owner));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    showEngineMessage(&owner, text);
    EXPECT_TRUE(seen);
}
