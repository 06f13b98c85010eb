// The layout of the client area: the board's cells from the top-left corner, and
// the panel's boxes, texts and buttons at fixed offsets from the bottom-right corner.
#pragma once

#include <windows.h>

const int BOARD_SIDE = 8;             // cells per row and per column
const int PANEL_RESERVED_WIDTH = 150; // taken from the client width before the cells share it

const int WINDOW_WIDTH = 620; // outer size of the fixed window
const int WINDOW_HEIGHT = 482;

// A place in the panel: offsets of its edges from the right and bottom of the
// client area (right and bottom exclusive), or of a text's top-left corner.
struct PanelRect {
    int fromRight;      // of the left edge
    int fromBottom;     // of the top edge
    int rightFromRight; // of the right edge
    int bottomFromBottom;
};
struct PanelPoint {
    int fromRight;
    int fromBottom;
};

const PanelRect SCORE_BOX = {133, 385, 23, 345};
const PanelRect STATUS_BOX = {133, 315, 23, 215};
const PanelPoint WHITE_COUNT_PLACE = {103, 375};
const PanelPoint COLON_PLACE = {83, 375};
const PanelPoint BLACK_COUNT_PLACE = {73, 375};
const PanelPoint STATUS_TEXT_PLACE = {108, 300};
const PanelPoint THINKING_TEXT_PLACE = {130, 300};
const PanelPoint PASS_TEXT_PLACE = {113, 270};

// The buttons' places, in the order of MainWindow's buttons: 110 x 27 each.
const PanelRect BUTTON_PLACES[] = {
    {133, 140, 23, 113}, // restart
    {133, 105, 23, 78},  // settings
    {133, 70, 23, 43},   // help
    {133, 35, 23, 8},    // about
};

// Takes the new client size (WM_SIZE) and fixes the cell size from it.
void layOutClient(int width, int height);
// The rectangle of a panel place in the current client area.
RECT panelRect(PanelRect place);
POINT panelPoint(PanelPoint place);
// The cell of row and column (0..7) in the current cell size.
RECT cellRect(int row, int column);
