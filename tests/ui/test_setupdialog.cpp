// The setup dialog driven as a user would: clicks, keys and typing on the
// template's controls, with NodeZoneList and logLayout checked afterwards.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalvento.h"
#include "modalscript.h"
#include "setupdialog.h"
#include "sharedstate.h"
#include "state.h"

namespace {

using Lines = std::vector<std::string>;

// Drives SetupDialog through scripted clicks and typing and compares what it shows with what it
// leaves in NodeZoneList and logLayout. Each test fills a ModalScript first and then calls
// runSetup, because the dialog's constructor runs it modally and comes back only after a step has
// ended it. Inside a step the list box is checked against the expected lines while the node table
// must still be the old one; after runSetup the table and the layout are checked again. The
// fixture resets this shared state around each test, so loops inside a test set it again wherever
// an earlier pass has stored something.
Lines listItems(QWidget* dialog)
{
    Lines lines;
    auto* list = qobject_cast<QListWidget*>(controlById(dialog, ID_SETUP_NODELIST));
    if (list == nullptr) {
        // ASSERT macros return without a value and don't compile in a function that returns lines,
        // so the failure is recorded by hand. The cast gives null for a missing control as well as
        // for one of another class.
        ADD_FAILURE() << "the node list is no list box";
        return lines;
    }
    for (int row = 0; row < list->count(); ++row)
        lines.push_back(list->item(row)->text().toStdString());
    return lines;
}

void clickRow(QWidget* dialog, int row)
{
    auto* list = qobject_cast<QListWidget*>(controlById(dialog, ID_SETUP_NODELIST));
    ASSERT_NE(list, nullptr);
    // A row past the end would make item() return null below. The assertion leaves only this
    // helper; the calling step carries on.
    ASSERT_LT(row, list->count());
    // The click goes to the viewport, not the list itself, because visualItemRect gives its
    // rectangle in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
}

// Replaces the address field's text by typing, as the user would.
void typeAddress(QWidget* dialog, const QString& text)
{
    auto* field = qobject_cast<QLineEdit*>(controlById(dialog, ID_SETUP_ADDRESS));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Selecting everything first lets one Backspace clear the preset address. With an empty text
    // the typing afterwards sends no keys and the field stays empty, which the empty-address case
    // of the "+" test relies on.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void chooseZone(QWidget* dialog, int zone)
{
    auto* box = qobject_cast<QComboBox*>(controlById(dialog, ID_ZONEBOX));
    ASSERT_NE(box, nullptr);
    // Sets the index directly instead of opening the box. Index and zone number agree because
    // entry i of the box is zoneNames[i], as the opening test checks.
    box->setCurrentIndex(zone);
}

// Which of the layout buttons 613, 615, 614 (layouts 0, 1, 2) are checked.
std::vector<bool> checkedLayouts(QWidget* dialog)
{
    std::vector<bool> checked;
    // Position in this list is the layout number, so the ids must not be put in numeric order: 615
    // stands for layout 1 and 614 for layout 2.
    for (unsigned long id : {ID_SETUP_LAYOUT0, ID_SETUP_LAYOUT1, ID_SETUP_LAYOUT2}) {
        auto* button = qobject_cast<QRadioButton*>(controlById(dialog, id));
        checked.push_back(button != nullptr && button->isChecked());
    }
    return checked;
}

// Opens the setup dialog and runs the steps on the modal windows that come
// up; the dialog must have returned when the script is done.
void runSetup(ModalScript& script)
{
    {
        // By the time this declaration is complete the dialog has been shown, worked by the script
        // and closed, so the script needs its steps before runSetup is called.
        SetupDialog dialog(nullptr);
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_TRUE(script.done());
}

// The empty entry is there on purpose. It has no counterpart in sortedTable, so five stored
// entries must show as four lines, and OK must store those four.
const Lines unsortedTable = {
    "2:2476/500 - Ort/City Bereich",
    "",
    "2:240/2188 - Fernzone",
    "1:396/1 - Welt I",
    "2:2476/12 - Ort/City Bereich",
};
const Lines sortedTable = {
    "1:396/1 - Welt I",
    "2:240/2188 - Fernzone",
    "2:2476/12 - Ort/City Bereich",
    "2:2476/500 - Ort/City Bereich",
};

class SetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the table is filled, as it would otherwise undo the filling.
        resetSharedState();
        setNodeTable(unsortedTable);
    }
    void TearDown() override { resetSharedState(); }
};

struct OpeningCase {
    // Put into logLayout before the dialog opens. 7 and -1 belong to no button, so nothing may be
    // checked for them.
    int layout;
    std::vector<bool> checked;  // 613, 615, 614
};

TEST_F(SetupDialogTest, OpensWithTheSortedTableTheZonesThePresetAddressAndTheLayoutChecked)
{
    const OpeningCase cases[] = {
        {0, {true, false, false}},
        {1, {false, true, false}},
        {2, {false, false, true}},
        {7, {false, false, false}},  // a hand-edited file
        {-1, {false, false, false}},
    };
    // The table isn't refilled between passes: each one ends with Cancel, which has to leave it
    // unsorted, and the check at the end of the pass proves that sorting touched only the list
    // box.
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout));
        logLayout = c.layout;
        ModalScript script;
        script.then([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Setup...");
            EXPECT_EQ(listItems(dialog), sortedTable);
            auto* box = qobject_cast<QComboBox*>(controlById(dialog, ID_ZONEBOX));
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->count(), 10);
            for (int zone = 0; zone < 10; ++zone)
                EXPECT_EQ(box->itemText(zone).toStdString(), zoneNames[zone]);
            EXPECT_EQ(box->currentIndex(), 0);
            auto* address = qobject_cast<QLineEdit*>(controlById(dialog, ID_SETUP_ADDRESS));
            ASSERT_NE(address, nullptr);
            EXPECT_EQ(address->text().toStdString(), presetNodeAddress);
            EXPECT_EQ(checkedLayouts(dialog), c.checked);
            clickControl(dialog, ID_CANCEL);
        });
        runSetup(script);
        EXPECT_EQ(logLayout, c.layout);
        EXPECT_EQ(nodeTableLines(), unsortedTable);
    }
}

TEST_F(SetupDialogTest, OkWithoutChangesStoresTheTableSortedAndKeepsTheLayout)
{
    // For 7 no button is checked when OK is clicked, and the old value must survive instead of
    // falling back to a layout that has a button.
    for (int layout : {0, 1, 2, 7}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        // OK in the previous pass stored the sorted lines, so without this the later passes would
        // start from a table already in order.
        setNodeTable(unsortedTable);
        logLayout = layout;
        ModalScript script;
        script.then(clickStep(ID_OK));
        runSetup(script);
        EXPECT_EQ(logLayout, layout);
        EXPECT_EQ(nodeTableLines(), sortedTable);
    }
}

TEST_F(SetupDialogTest, OkWithAnEmptyTableStoresAnEmptyTableAndTheCheckedLayout)
{
    NodeZoneList.removeAll();
    ModalScript script;
    script.then([](QWidget* dialog) {
        EXPECT_TRUE(listItems(dialog).empty());
        clickControl(dialog, ID_SETUP_LAYOUT2);
        clickControl(dialog, ID_OK);
    });
    runSetup(script);
    EXPECT_TRUE(NodeZoneList.isEmpty());
    EXPECT_EQ(logLayout, 2);
}

TEST_F(SetupDialogTest, TheClickedLayoutButtonIsStoredOnOk)
{
    struct Case {
        int before;
        unsigned long button;
        int stored;
    };
    // Each pass starts from a layout other than the clicked button's, so a click that did nothing
    // would be noticed.
    const Case cases[] = {
        {2, ID_SETUP_LAYOUT0, 0},
        {0, ID_SETUP_LAYOUT1, 1},  // the middle button, id 615
        {0, ID_SETUP_LAYOUT2, 2},  // the bottom button, id 614
        {7, ID_SETUP_LAYOUT1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        logLayout = c.before;
        ModalScript script;
        script.then([&](QWidget* dialog) {
            clickControl(dialog, c.button);
            // Exactly one button may be checked: for a stored layout of 2 the vector becomes
            // false, false, true, which also shows that the button checked on opening was
            // released.
            std::vector<bool> expected(3, false);
            expected[static_cast<std::size_t>(c.stored)] = true;
            EXPECT_EQ(checkedLayouts(dialog), expected);
            EXPECT_EQ(logLayout, c.before) << "a click alone must not store";
            clickControl(dialog, ID_OK);
        });
        runSetup(script);
        EXPECT_EQ(logLayout, c.stored);
    }
}

TEST_F(SetupDialogTest, AbbruchEscAndTheTitleBarStoreNothing)
{
    struct Case {
        const char* name;
        // Held as a step, so that the same edits run before each way of leaving the dialog.
        ModalScript::Step end;
    };
    const Case cases[] = {
        {"Abbruch", clickStep(ID_CANCEL)},
        {"Esc", keyStep(Qt::Key_Escape)},
        {"title bar", closeStep()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNodeTable(unsortedTable);
        logLayout = 1;
        ModalScript script;
        script.then([&](QWidget* dialog) {
            clickControl(dialog, ID_SETUP_LAYOUT2);
            typeAddress(dialog, "2:2499/77");
            clickControl(dialog, ID_ADD);
            clickRow(dialog, 0);
            clickControl(dialog, ID_SETUP_REMOVE);
            // Four lines plus the added one less the removed first one make four again. The size
            // matches the sorted table but the contents don't, so storing them would show in the
            // check after the run.
            EXPECT_EQ(listItems(dialog).size(), sortedTable.size());
            c.end(dialog);
        });
        runSetup(script);
        EXPECT_EQ(logLayout, 1);
        EXPECT_EQ(nodeTableLines(), unsortedTable);
    }
}

TEST_F(SetupDialogTest, PlusAddsTheAddressAndZoneAtItsSortedPlaceAndOkStoresIt)
{
    struct Case {
        const char* address;
        int zone;
        // Serves twice: as the list box after "+" and as the node table after OK.
        Lines shown;
    };
    // A line is the typed address, " - " and the zone's name. Zone 2 with 2:2499/77 lands behind
    // all the others, zone 9 with 1:1/1 in front of them.
    const Case cases[] = {
        {"2:2499/77", 2,
         {"1:396/1 - Welt I", "2:240/2188 - Fernzone", "2:2476/12 - Ort/City Bereich",
          "2:2476/500 - Ort/City Bereich", "2:2499/77 - Region 200km"}},
        {"1:1/1", 9,
         {"1:1/1 - Welt IV", "1:396/1 - Welt I", "2:240/2188 - Fernzone", "2:2476/12 - Ort/City Bereich",
          "2:2476/500 - Ort/City Bereich"}},
        // Nothing is tested: an empty address gives " - " and the zone.
        {"", 0,
         {" - Ort/City Bereich", "1:396/1 - Welt I", "2:240/2188 - Fernzone", "2:2476/12 - Ort/City Bereich",
          "2:2476/500 - Ort/City Bereich"}},
        // Nor stripped: blanks stay where they were typed.
        {" 2:2476/12 ", 5,
         {" 2:2476/12  - Euro II", "1:396/1 - Welt I", "2:240/2188 - Fernzone", "2:2476/12 - Ort/City Bereich",
          "2:2476/500 - Ort/City Bereich"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("address \"") + c.address + "\"");
        setNodeTable(unsortedTable);
        ModalScript script;
        script.then([&](QWidget* dialog) {
            typeAddress(dialog, c.address);
            chooseZone(dialog, c.zone);
            clickControl(dialog, ID_ADD);
            EXPECT_EQ(listItems(dialog), c.shown);
            EXPECT_EQ(nodeTableLines(), unsortedTable) << "\"+\" must not touch the node table";
            // The address and the zone stay for the next line.
            EXPECT_EQ(qobject_cast<QLineEdit*>(controlById(dialog, ID_SETUP_ADDRESS))->text(), c.address);
            EXPECT_EQ(qobject_cast<QComboBox*>(controlById(dialog, ID_ZONEBOX))->currentIndex(), c.zone);
            clickControl(dialog, ID_OK);
        });
        runSetup(script);
        EXPECT_EQ(nodeTableLines(), c.shown);
    }
}

TEST_F(SetupDialogTest, PlusTwiceAddsTwoEqualLinesAndBothAreStored)
{
    NodeZoneList.removeAll();
    ModalScript script;
    script.then([](QWidget* dialog) {
        typeAddress(dialog, "2:2410/7");
        chooseZone(dialog, 1);
        clickControl(dialog, ID_ADD);
        // Nothing is typed again, since address and zone stay after the first click. The second
        // click therefore builds the same line, and it must not be dropped as a duplicate.
        clickControl(dialog, ID_ADD);
        clickControl(dialog, ID_OK);
    });
    runSetup(script);
    EXPECT_EQ(nodeTableLines(), (Lines{"2:2410/7 - Region 50km", "2:2410/7 - Region 50km"}));
}

TEST_F(SetupDialogTest, MinusRemovesExactlyTheSelectedLine)
{
    // The row counts in the sorted list, not in the stored table: row 1 is "2:240/2188 -
    // Fernzone", although that line stands third in unsortedTable.
    for (int row = 0; row < static_cast<int>(sortedTable.size()); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        setNodeTable(unsortedTable);
        Lines expected = sortedTable;
        expected.erase(expected.begin() + row);
        ModalScript script;
        script.then([&](QWidget* dialog) {
            clickRow(dialog, row);
            clickControl(dialog, ID_SETUP_REMOVE);
            EXPECT_EQ(listItems(dialog), expected);
            EXPECT_EQ(nodeTableLines(), unsortedTable) << "\"-\" must not touch the node table";
            clickControl(dialog, ID_OK);
        });
        runSetup(script);
        EXPECT_EQ(nodeTableLines(), expected);
    }
}

TEST_F(SetupDialogTest, MinusWithoutASelectionTellsTheUserAndChangesNothing)
{
    // Declared outside the steps because the box is gone when its text, title and icon are
    // compared after the run.
    SeenBox seen;
    ModalScript script;
    // No row is clicked beforehand, so this also shows that the dialog opens without a selection.
    // The second step acts on the message box that the click brings up, the third on the setup
    // dialog again.
    script.then(clickStep(ID_SETUP_REMOVE))
        .then(inspectBox(seen, QMessageBox::Ok))
        .then([](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Setup...") << "the dialog must still be open";
            EXPECT_EQ(listItems(dialog), sortedTable);
            clickControl(dialog, ID_OK);
        });
    runSetup(script);
    EXPECT_EQ(seen.text, QString::fromUtf8("Zuerst einen Eintrag zum löschen selektieren !"));
    EXPECT_EQ(seen.title, "Setup...");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(nodeTableLines(), sortedTable);
}

TEST_F(SetupDialogTest, AnAddedLineCanBeRemovedAgainBeforeOk)
{
    ModalScript script;
    script.then([](QWidget* dialog) {
        typeAddress(dialog, "2:2499/77");
        chooseZone(dialog, 3);
        clickControl(dialog, ID_ADD);
        const Lines shown = listItems(dialog);
        // Must be fatal, as shown[4] would read past the end of a shorter list. The new address
        // sorts behind the four others, hence row 4.
        ASSERT_EQ(shown.size(), 5u);
        ASSERT_EQ(shown[4], "2:2499/77 - Fernzone");
        clickRow(dialog, 4);
        clickControl(dialog, ID_SETUP_REMOVE);
        clickControl(dialog, ID_OK);
    });
    runSetup(script);
    EXPECT_EQ(nodeTableLines(), sortedTable);
}

}  // namespace
