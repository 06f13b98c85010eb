// The window layer's one global record: the main window, its client and cell
// sizes, its four buttons and the module instance.
#pragma once

#include <windows.h>

const int BUTTON_COUNT = 4;

// The four size fields change only on WM_SIZE (layOutClient).
struct MainWindow {
    HWND window;
    int clientWidth;
    int clientHeight;
    int cellWidth;              // (clientWidth - PANEL_RESERVED_WIDTH) / 8
    int cellHeight;             // clientHeight / 8
    HWND buttons[BUTTON_COUNT]; // restart, settings, help, about
    HINSTANCE instance;
};

extern MainWindow mainWindow;
