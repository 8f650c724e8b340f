// The question for the zone of an unknown node: "Ok", "Add", Esc and the
// title bar's close, the answer kept in lastChosenZone, the node line.

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalvento.h"
#include "modalscript.h"
#include "sharedstate.h"
#include "state.h"
#include "uihooks.h"
#include "unknownnodedialog.h"

namespace {

// Calls askZoneForNode with a scripted user and checks the zone it returns, lastChosenZone and the
// lines in NodeZoneList. A Question pairs the keys and the way of leaving with the state expected
// afterwards; answerStep turns the first part into a modal step and ask compares the second. The
// step must be queued before the call, which returns only once the dialog has ended. Shared state
// is reset around each test but not between the questions of one ask, so each question starts from
// what the earlier ones left.
enum class Answer { ok, add, escape, close };

struct Question {
    const char* node;
    // The box opens on zone 0, so the number of presses is also the zone picked: 3 presses give
    // zone 3.
    int pick;  // Down presses in the zone box
    Answer answer;
    // Expected both as the return value and in lastChosenZone. After Esc or close it is the
    // previous answer, not the pick.
    int expectedZone;
    std::vector<std::string> expectedLines;  // NodeZoneList afterwards
};

ModalScript::Step answerStep(int pick, Answer answer)
{
    // Captured by value, because the step runs after this function has returned.
    return [pick, answer](QWidget* window) {
        QWidget* box = controlById(window, ID_ZONEBOX);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        for (int i = 0; i < pick; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        switch (answer) {
        case Answer::ok:
            clickControl(window, ID_OK);
            break;
        case Answer::add:
            clickControl(window, ID_ADD);
            break;
        case Answer::escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Answer::close:
            window->close();
            break;
        }
    };
}

class ZoneQuestion : public testing::Test {
protected:
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }

    // Asks the questions one after the other, as one evaluation would.
    void ask(const std::vector<Question>& questions)
    {
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const Question& q = questions[i];
            ModalScript script;
            script.then(answerStep(q.pick, q.answer));
            EXPECT_EQ(askZoneForNode(q.node), q.expectedZone) << "question " << i + 1;
            EXPECT_EQ(lastChosenZone, q.expectedZone) << "question " << i + 1;
            EXPECT_EQ(nodeTableLines(), q.expectedLines) << "question " << i + 1;
            // One step acted on means that the dialog really came up for this node and the zone
            // wasn't answered without asking.
            EXPECT_EQ(script.acted(), 1u);
        }
    }
};

}  // namespace

TEST_F(ZoneQuestion, OkAnswersForThisCallOnly)
{
    ask({{"2:2476/12", 3, Answer::ok, 3, {}},
         {"2:2476/12", 0, Answer::ok, 0, {}}});  // asked again; zone 0 is an answer too
}

TEST_F(ZoneQuestion, AddAppendsNodeAndDisplayNameAndAnswers)
{
    // Lines stay in the order of the answers: 1:1/1 goes behind 2:2476/12, unsorted.
    ask({{"2:2476/12", 3, Answer::add, 3, {"2:2476/12 - Fernzone"}},
         {"1:1/1", 9, Answer::add, 9, {"2:2476/12 - Fernzone", "1:1/1 - Welt IV"}},
         {"2:240/5", 0, Answer::add, 0, {"2:2476/12 - Fernzone", "1:1/1 - Welt IV", "2:240/5 - Ort/City Bereich"}}});
}

TEST_F(ZoneQuestion, AddKeepsTheNodesBlanksAndAppendsBehindAnExistingLine)
{
    NodeZoneList.addAsLast("2:2476/12 kein Zonenname");
    // The node's two trailing blanks and the one in " - " make three before the dash.
    ask({{"2:2476/12  ", 1, Answer::add, 1, {"2:2476/12 kein Zonenname", "2:2476/12   - Region 50km"}}});
}

TEST_F(ZoneQuestion, EscAndCloseLeaveThePreviousAnswerAcrossQuestions)
{
    // The 5 given with Ok outlasts the Esc and the close that follow; Add then replaces it with 2,
    // which the last Esc returns in place of its pick of 8.
    ask({{"2:1/1", 0, Answer::escape, 0, {}},  // before any answer: 0
         {"2:1/2", 5, Answer::ok, 5, {}},
         {"2:1/3", 2, Answer::escape, 5, {}},  // the pick without Ok counts for nothing
         {"2:1/4", 7, Answer::close, 5, {}},
         {"2:1/5", 2, Answer::add, 2, {"2:1/5 - Region 200km"}},
         {"2:1/6", 8, Answer::escape, 2, {"2:1/5 - Region 200km"}}});
}

TEST_F(ZoneQuestion, TheDialogShowsTheNodeInRedAndTheTenZonesWithTheFirstSelected)
{
    ModalScript script;
    script.then([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Unbekannter Node"));
        EXPECT_EQ(window->parentWidget(), nullptr) << "the question has no owner";
        auto* node = qobject_cast<QLabel*>(controlById(window, ID_UNKNOWN_NODE));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(), QStringLiteral(" 2:2476/12 "));
        EXPECT_EQ(node->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        auto* zones = qobject_cast<QComboBox*>(controlById(window, ID_ZONEBOX));
        ASSERT_NE(zones, nullptr);
        ASSERT_EQ(zones->count(), 10);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(zones->itemText(i).toStdString(), zoneNames[i]);
        EXPECT_EQ(zones->currentIndex(), 0);
        clickControl(window, ID_OK);
    });
    EXPECT_EQ(askZoneForNode(" 2:2476/12 "), 0);
    EXPECT_EQ(script.acted(), 1u);
}

TEST_F(ZoneQuestion, EnterPressesNoButton)
{
    ModalScript script;
    script.then([](QWidget* window) {
        QWidget* ok = controlById(window, ID_ADD);
        // The focus is on the Add button, so an Enter that pressed it would leave a line in the
        // table, which is checked at the end.
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(window->isVisible()) << "Enter closed the question";
        // Ends the question, since Enter must not have done so. With no earlier answer the call
        // returns 0.
        QTest::keyClick(ok, Qt::Key_Escape);
    });
    EXPECT_EQ(askZoneForNode("2:2476/12"), 0);
    EXPECT_TRUE(NodeZoneList.isEmpty()) << "Enter pressed Add";
}
