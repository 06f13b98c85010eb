// Control identifiers of the three dialogs. Plain macros, so that the resource
// script can include this header as well as the C++ code.
#pragma once

// Settings dialog "OPTION".
#define IDC_COMPUTER_BLACK 1004 // check box: the computer holds black
#define IDC_LEVEL_1 1005        // radio button of level n is IDC_LEVEL_1 + n - 1
#define IDC_LEVEL_2 1006
#define IDC_LEVEL_3 1007
#define IDC_LEVEL_4 1008
#define IDC_LEVEL_5 1009
#define IDC_LEVEL_6 1010
#define IDC_LEVEL_7 1011
#define IDC_LEVEL_8 1012

// Help dialog "HELP".
#define IDC_HELP_TEXT 1021 // read-only multiline edit that shows HELP_TEXT

// Controls that are never addressed: labels, the group box, the icon.
#define IDC_NONE -1
