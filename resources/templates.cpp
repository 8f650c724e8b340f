// The dialog templates, accelerator tables and icon of the program.

#include <array>

#include "iresources.h"
#include "kalvento.h"
#include "programicon.h"

namespace {

using K = ControlKind;

// Every control row below carries visible, directly or through spin, entry or label, so a new row
// has to bring it in one of these ways too.
constexpr unsigned long visible = ControlStyle::visible;
// By the usual dialog convention a run of controls starts at a row with this bit and lasts until
// the next such row. The three radio buttons of the setup dialog lack it and so stay together,
// between ID_SETUP_NODEGROUP and ID_SETUP_LAYOUTGROUP, which both have it. Giving it to one of
// them would split their choice in two.
constexpr unsigned long group = ControlStyle::group;
constexpr unsigned long tabStop = ControlStyle::tabStop;
// leftTop and centred hold alignment bits only. Unlike spin, entry and label they do not include
// visible, so a row that uses them has to add it.
constexpr unsigned long leftTop = ControlStyle::textLeft | ControlStyle::textTop;
constexpr unsigned long centred = ControlStyle::textCenter | ControlStyle::textVCenter;
// Shared by the six day, month and year fields of the main window. It includes group, so each of
// these fields begins a run of its own.
constexpr unsigned long spin = visible | group | tabStop | ControlStyle::numericOnly | ControlStyle::master;
// No alignment is included: the cost file field of the main window adds textLeft, while the
// address field of the setup dialog takes entry as it is.
constexpr unsigned long entry = visible | tabStop | ControlStyle::margin | ControlStyle::autoScroll;
// The frame bits that all five dialogs have in common. The main window adds a minimize button, and
// the result and unknown-node dialogs add clipSiblings and saveBits.
constexpr unsigned long dialogFrame =
    FrameStyle::visible | FrameStyle::dialogBorder | FrameStyle::titleBar | FrameStyle::systemMenu;

// 100: the main window.
constexpr std::array mainControls{
    ControlTemplate{ID_MAIN_STARTDAY, K::spinButton, "", 25, 77, 25, 12, spin},
    ControlTemplate{ID_MAIN_STARTMONTH, K::spinButton, "", 53, 77, 25, 12, spin},
    ControlTemplate{ID_MAIN_STARTYEAR, K::spinButton, "", 80, 77, 48, 12, spin},
    ControlTemplate{ID_MAIN_ENDDAY, K::spinButton, "", 25, 58, 25, 12, spin},
    ControlTemplate{ID_MAIN_ENDMONTH, K::spinButton, "", 53, 58, 25, 12, spin},
    ControlTemplate{ID_MAIN_ENDYEAR, K::spinButton, "", 80, 58, 48, 12, spin},
    ControlTemplate{ID_MAIN_CALCULATE, K::pushButton, "Berechnen", 8, 8, 119, 14, visible | tabStop},
    ControlTemplate{ID_MAIN_SETUP, K::pushButton, "Setup", 8, 26, 56, 14, visible | tabStop},
    ControlTemplate{ID_MAIN_ABOUT, K::pushButton, "About", 71, 26, 56, 14, visible | tabStop},
    ControlTemplate{ID_MAIN_FROMLABEL, K::staticText, "Ab", 7, 78, 16, 8, visible | group | leftTop},
    ControlTemplate{ID_MAIN_TOLABEL, K::staticText, "Bis", 7, 59, 16, 8, visible | group | leftTop},
    ControlTemplate{ID_MAIN_COSTFILEGROUP, K::groupBox, "Costdatei", 3, 101, 129, 25, visible | group},
    ControlTemplate{ID_MAIN_PERIODGROUP, K::groupBox, "Zeitraum", 3, 52, 129, 47, visible | group},
    ControlTemplate{ID_MAIN_BUTTONGROUP, K::groupBox, "", 3, 3, 129, 46, visible | group},
    ControlTemplate{ID_MAIN_COSTFILE, K::entryField, "", 10, 108, 113, 8, entry | ControlStyle::textLeft},
};

// 200: the about box.
constexpr std::array aboutControls{
    ControlTemplate{ID_ABOUT_VERSION, K::staticText, "", 5, 96, 118, 8, visible | centred},
    ControlTemplate{ID_ABOUT_NOTICE1, K::staticText, "Telefonkosten-Auswertung", 5, 75, 118, 8, visible | centred},
    ControlTemplate{ID_ABOUT_NOTICE2, K::staticText, "für FidoNet-Mailer", 5, 67, 118, 8, visible | centred},
    ControlTemplate{ID_OK, K::pushButton, "Ok", 44, 10, 40, 14, visible | tabStop},
    ControlTemplate{ID_ABOUT_NOTICE3, K::staticText, "Freeware", 5, 59, 118, 8, visible | centred},
    ControlTemplate{ID_ABOUT_NOTICE4, K::staticText, "vom Kalvento-Team", 5, 51, 118, 8, visible | centred},
    ControlTemplate{ID_ABOUT_GROUP, K::groupBox, "", 3, 44, 122, 73, visible},
};

// 600: the setup dialog.
constexpr std::array setupControls{
    ControlTemplate{ID_SETUP_NODELIST, K::listBox, "", 18, 108, 124, 39,
                    visible | tabStop | ControlStyle::singleSelection},
    ControlTemplate{ID_SETUP_ADDRESS, K::entryField, "", 52, 87, 83, 8, entry},
    ControlTemplate{ID_SETUP_LISTGROUP, K::groupBox, "", 11, 102, 140, 48, visible},
    ControlTemplate{ID_ZONEBOX, K::comboBox, "", 50, 48, 87, 35,
                    visible | tabStop | group | ControlStyle::dropDownList},
    ControlTemplate{ID_SETUP_ADDRESSLABEL, K::staticText, "Adresse", 7, 87, 41, 8, visible | leftTop},
    ControlTemplate{ID_SETUP_ZONELABEL, K::staticText, "Zone", 8, 72, 41, 8, visible | leftTop},
    ControlTemplate{ID_SETUP_NODEGROUP, K::groupBox, "Node's/Tarif Zonen", 3, 68, 153, 89, visible | group},
    ControlTemplate{ID_SETUP_LAYOUT0, K::radioButton, "Binkley. Binkley EE, Cantaloup", 6, 46, 148, 10,
                    visible | tabStop | ControlStyle::autoRadio},
    ControlTemplate{ID_SETUP_LAYOUT1, K::radioButton, "Binkley XE4, XE5 Mode A", 6, 36, 148, 10,
                    visible | tabStop | ControlStyle::autoRadio},
    ControlTemplate{ID_SETUP_LAYOUT2, K::radioButton, "Binkley XE4, XE5 Mode B", 6, 26, 148, 10,
                    visible | tabStop | ControlStyle::autoRadio},
    ControlTemplate{ID_SETUP_LAYOUTGROUP, K::groupBox, "Format des Costfiles/Berechnung", 3, 25, 153, 41,
                    visible | group},
    ControlTemplate{ID_OK, K::pushButton, "Ok", 6, 4, 40, 14, visible | tabStop},
    ControlTemplate{ID_CANCEL, K::pushButton, "Abbruch", 49, 4, 45, 14, visible | tabStop},
    ControlTemplate{ID_ADD, K::pushButton, "+", 139, 86, 12, 11, visible | tabStop},
    ControlTemplate{ID_SETUP_REMOVE, K::pushButton, "-", 139, 72, 12, 11, visible | tabStop},
};

// 700: the result dialog.
constexpr unsigned long label = visible | group | leftTop;
// The compiler deduces the array's length from its rows, so a control can be added without
// changing a count, but every row has to be a ControlTemplate. The six text rows are 8 high and
// lie 8 apart, from 44 to 84, which leaves no gap. Labels start at 11 and are 82 wide, so they end
// at 93, before the values at 100. A seventh row would need a taller ID_RESULT_GROUP, which spans
// 38 to 102.
constexpr std::array resultControls{
    ControlTemplate{ID_RESULT_ONLINELABEL, K::staticText, "Online (hh.mm.ss)", 11, 84, 82, 8, label},
    ControlTemplate{ID_RESULT_CALLSLABEL, K::staticText, "Anzahl Call's", 11, 76, 82, 8, label},
    ControlTemplate{ID_RESULT_UNITSLABEL, K::staticText, "Verbr. Einheiten", 11, 68, 82, 8, label},
    ControlTemplate{ID_RESULT_COSTLABEL, K::staticText, "Angefallene Kosten", 11, 60, 82, 8, label},
    ControlTemplate{ID_RESULT_ONLINE, K::staticText, "", 100, 84, 52, 8, label},
    ControlTemplate{ID_RESULT_CALLS, K::staticText, "", 100, 76, 52, 8, label},
    ControlTemplate{ID_RESULT_UNITS, K::staticText, "", 100, 68, 52, 8, label},
    ControlTemplate{ID_RESULT_COST, K::staticText, "", 100, 60, 52, 8, label},
    ControlTemplate{ID_OK, K::pushButton, "Ok", 14, 9, 39, 14, visible | tabStop},
    ControlTemplate{ID_RESULT_DETAIL, K::pushButton, "Detail", 56, 9, 43, 14, visible | tabStop},
    ControlTemplate{ID_RESULT_SAVE, K::pushButton, "Speichern", 102, 9, 50, 14, visible | tabStop},
    ControlTemplate{ID_RESULT_SENT, K::staticText, "", 100, 52, 52, 8, label},
    ControlTemplate{ID_RESULT_RECEIVED, K::staticText, "", 100, 44, 52, 8, label},
    ControlTemplate{ID_RESULT_SENTLABEL, K::staticText, "Gesendet", 11, 52, 82, 8, label},
    ControlTemplate{ID_RESULT_RECEIVEDLABEL, K::staticText, "Empfangen", 11, 44, 82, 8, label},
    ControlTemplate{ID_RESULT_GROUP, K::groupBox, "Auswertung", 4, 38, 154, 64, visible | group},
};

// 900: the unknown-node question.
constexpr std::array unknownNodeControls{
    ControlTemplate{ID_OK, K::pushButton, "Ok", 6, 7, 40, 14, visible | tabStop},
    ControlTemplate{ID_ADD, K::pushButton, "Add", 49, 7, 40, 14, visible | tabStop},
    ControlTemplate{ID_UNKNOWN_NODE, K::staticText, "", 52, 56, 85, 8, visible | group | leftTop},
    ControlTemplate{ID_UNKNOWN_ZONELABEL, K::staticText, "Zone", 9, 42, 39, 8, visible | group | leftTop},
    ControlTemplate{ID_ZONEBOX, K::comboBox, "", 50, 17, 82, 35,
                    visible | group | tabStop | ControlStyle::dropDownList},
    ControlTemplate{ID_UNKNOWN_GROUP, K::groupBox, "", 5, 33, 132, 40, visible | group},
    ControlTemplate{ID_UNKNOWN_ADDRESSLABEL, K::staticText, "Adresse", 9, 54, 39, 8, visible | group | leftTop},
};

// Ties each dialog id to its title, position, size, frame and controls. The control arrays have
// 15, 7, 15, 16 and 7 rows and are therefore of different types, yet all fit the same last field.
// Control ids need to be unique only within one dialog: ID_OK occurs in four of them, ID_ADD and
// ID_ZONEBOX in two. Positions can be negative, as the setup dialog's -8 shows, so they must stay
// signed.
constexpr std::array dialogs{
    DialogTemplate{ID_MAINWINDOW, "Kalvento", 50, 19, 136, 129, dialogFrame | FrameStyle::minimizeButton,
                   mainControls},
    DialogTemplate{ID_ABOUT, "About", 17, 5, 128, 119, dialogFrame, aboutControls},
    DialogTemplate{ID_SETUP, "Setup...", 62, -8, 160, 160, dialogFrame, setupControls},
    DialogTemplate{ID_RESULT, "Telefon Kosten", 20, 30, 162, 106,
                   dialogFrame | FrameStyle::clipSiblings | FrameStyle::saveBits, resultControls},
    DialogTemplate{ID_UNKNOWNNODE, "Unbekannter Node", 20, 68, 142, 74,
                   dialogFrame | FrameStyle::clipSiblings | FrameStyle::saveBits, unknownNodeControls},
};

// Shared by three dialogs. In the setup dialog Esc sends the same id as the "Abbruch" button; the
// result and unknown-node dialogs have no control with ID_CANCEL, so there the id comes from the
// key alone.
constexpr std::array escapeOnly{AcceleratorEntry{VirtualKey::esc, ID_CANCEL}};
// The main window has an id of its own for Esc, which keeps the key distinct from the ID_CANCEL of
// the dialogs. No control in mainControls uses this id.
constexpr std::array mainKeys{AcceleratorEntry{VirtualKey::esc, ID_MAIN_ESCAPE}};
// Enter and newLine are separate virtual keys, so both need an entry to act like the Ok button.
// Esc sends ID_CANCEL although the about box has no such button.
constexpr std::array aboutKeys{
    AcceleratorEntry{VirtualKey::enter, ID_OK},
    AcceleratorEntry{VirtualKey::newLine, ID_OK},
    AcceleratorEntry{VirtualKey::esc, ID_CANCEL},
};

// Each table is matched to its dialog by id, and the five ids are the same as in dialogs. A new
// dialog that needs keys must get a row here under its own id.
constexpr std::array accelerators{
    AcceleratorTable{ID_MAINWINDOW, mainKeys},
    AcceleratorTable{ID_ABOUT, aboutKeys},
    AcceleratorTable{ID_SETUP, escapeOnly},
    AcceleratorTable{ID_RESULT, escapeOnly},
    AcceleratorTable{ID_UNKNOWNNODE, escapeOnly},
};

// programIconXpm is declared without a bound, so its length cannot be taken here. An XPM image
// states its own size in its first string.
const std::array icons{IconResource{ID_ICON, programIconXpm}};

}  // namespace

// The only name here that other sources can link to; the tables themselves stay private to the
// unnamed namespace.
const ResourceSet& programResources()
{
    // Built on the first call and shared by all later ones. The caller gets a reference to this
    // one object and must not free it.
    static const ResourceSet resources{dialogs, accelerators, icons};
    return resources;
}
