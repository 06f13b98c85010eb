// The main window's procedure: creation of the buttons, the layout on WM_SIZE,
// painting, the four commands and the clicks on the board.
#pragma once

#include <windows.h>

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
