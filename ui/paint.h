// The paint pass of the main window: score box, status box and board.
#pragma once

#include <windows.h>

// One pass between BeginPaint and EndPaint over the window's update area.
void paintWindow(HWND window);
