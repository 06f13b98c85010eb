// The main window: its one global record, its window procedure and the layout of
// the board and the right-hand panel.
#pragma once

#include <windows.h>

const int BUTTON_COUNT = 4;

// The window-layer record. The four size fields change only on WM_SIZE.
struct MainWindow {
    HWND window;
    int clientWidth;
    int clientHeight;
    int cellWidth;              // (clientWidth - PANEL_MIN_WIDTH) / 8
    int cellHeight;             // clientHeight / 8
    HWND buttons[BUTTON_COUNT]; // restart, settings, help, about
    HINSTANCE instance;
};

extern MainWindow mainWindow;

const int BOARD_SIDE = 8;        // cells per row and per column
const int PANEL_MIN_WIDTH = 150; // the panel's share of the client width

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

// The rectangle of a panel place in the current client area.
RECT panelRect(PanelRect place);
int panelX(PanelPoint place);
int panelY(PanelPoint place);
// The cell of row and column (0..7) in the current cell size.
RECT cellRect(int row, int column);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
