#pragma once

// The ids of the program's resources: dialog templates (whose accelerator
// tables carry the same id), their controls and commands, and the icon.

// Shared by several templates.
inline constexpr unsigned long ID_OK = 1001;      // every "Ok" push button
inline constexpr unsigned long ID_CANCEL = 816;   // "Abbruch", and Esc in 200, 600, 700, 900
inline constexpr unsigned long ID_ADD = 617;      // "+" in 600, "Add" in 900
inline constexpr unsigned long ID_ZONEBOX = 903;  // the zone box in 600 and 900

inline constexpr unsigned long ID_ICON = 100;

// 100: the main window.
inline constexpr unsigned long ID_MAINWINDOW = 100;
inline constexpr unsigned long ID_MAIN_COSTFILE = 101;
inline constexpr unsigned long ID_MAIN_STARTDAY = 102;
inline constexpr unsigned long ID_MAIN_STARTMONTH = 103;
inline constexpr unsigned long ID_MAIN_STARTYEAR = 104;
inline constexpr unsigned long ID_MAIN_ENDDAY = 105;
inline constexpr unsigned long ID_MAIN_ENDMONTH = 106;
inline constexpr unsigned long ID_MAIN_ENDYEAR = 107;
inline constexpr unsigned long ID_MAIN_FROMLABEL = 111;
inline constexpr unsigned long ID_MAIN_TOLABEL = 112;
inline constexpr unsigned long ID_MAIN_COSTFILEGROUP = 113;
inline constexpr unsigned long ID_MAIN_PERIODGROUP = 114;
inline constexpr unsigned long ID_MAIN_BUTTONGROUP = 115;
inline constexpr unsigned long ID_MAIN_ESCAPE = 116;  // Esc; no control has it
inline constexpr unsigned long ID_MAIN_SETUP = 118;
inline constexpr unsigned long ID_MAIN_CALCULATE = 119;
inline constexpr unsigned long ID_MAIN_ABOUT = 120;

// 200: the about box.
inline constexpr unsigned long ID_ABOUT = 200;
inline constexpr unsigned long ID_ABOUT_VERSION = 201;
inline constexpr unsigned long ID_ABOUT_NOTICE1 = 202;
inline constexpr unsigned long ID_ABOUT_NOTICE2 = 203;
inline constexpr unsigned long ID_ABOUT_NOTICE3 = 204;
inline constexpr unsigned long ID_ABOUT_NOTICE4 = 205;
inline constexpr unsigned long ID_ABOUT_GROUP = 206;

// 600: the setup dialog.
inline constexpr unsigned long ID_SETUP = 600;
inline constexpr unsigned long ID_SETUP_NODELIST = 301;
inline constexpr unsigned long ID_SETUP_ADDRESS = 302;
inline constexpr unsigned long ID_SETUP_ADDRESSLABEL = 303;
inline constexpr unsigned long ID_SETUP_LISTGROUP = 602;
inline constexpr unsigned long ID_SETUP_ZONELABEL = 610;
inline constexpr unsigned long ID_SETUP_NODEGROUP = 612;
inline constexpr unsigned long ID_SETUP_LAYOUT0 = 613;  // layout 0
inline constexpr unsigned long ID_SETUP_LAYOUT2 = 614;  // layout 2
inline constexpr unsigned long ID_SETUP_LAYOUT1 = 615;  // layout 1
inline constexpr unsigned long ID_SETUP_LAYOUTGROUP = 616;
inline constexpr unsigned long ID_SETUP_REMOVE = 618;   // "-"

// 700: the result dialog.
inline constexpr unsigned long ID_RESULT = 700;
inline constexpr unsigned long ID_RESULT_ONLINELABEL = 702;
inline constexpr unsigned long ID_RESULT_CALLSLABEL = 703;
inline constexpr unsigned long ID_RESULT_UNITSLABEL = 704;
inline constexpr unsigned long ID_RESULT_COSTLABEL = 705;
inline constexpr unsigned long ID_RESULT_GROUP = 706;
inline constexpr unsigned long ID_RESULT_ONLINE = 708;
inline constexpr unsigned long ID_RESULT_CALLS = 709;
inline constexpr unsigned long ID_RESULT_UNITS = 710;
inline constexpr unsigned long ID_RESULT_COST = 711;
inline constexpr unsigned long ID_RESULT_SENT = 714;
inline constexpr unsigned long ID_RESULT_RECEIVED = 715;
inline constexpr unsigned long ID_RESULT_SENTLABEL = 718;
inline constexpr unsigned long ID_RESULT_RECEIVEDLABEL = 719;
inline constexpr unsigned long ID_RESULT_DETAIL = 720;
inline constexpr unsigned long ID_RESULT_SAVE = 721;

// 900: the unknown-node question.
inline constexpr unsigned long ID_UNKNOWNNODE = 900;
inline constexpr unsigned long ID_UNKNOWN_NODE = 901;
inline constexpr unsigned long ID_UNKNOWN_ZONELABEL = 902;
inline constexpr unsigned long ID_UNKNOWN_GROUP = 904;
inline constexpr unsigned long ID_UNKNOWN_ADDRESSLABEL = 905;

// 1000: the detail window, a plain frame (no template).
inline constexpr unsigned long ID_DETAIL = 1000;
inline constexpr unsigned long ID_DETAIL_CONTAINER = 1002;
