// The game under test: its process and window, started and closed by the driver,
// and the places of the window's parts in its live client size.
#pragma once

#include <windows.h>

#include "tests/window/expected_window.h"

struct GameUnderTest {
    PROCESS_INFORMATION process;
    HWND window;
    int clientWidth;
    int clientHeight;
    int cellWidth;
    int cellHeight;
};
extern GameUnderTest game;
extern char gamePath[MAX_PATH]; // the Windows path of dovrel.exe

int launchGame();      // starts the process; 1 when its window appeared
int closeGame();       // closes the window; the process's exit code (-1 if it hangs)
void readClientSize(); // fills the size fields of game from the live window
int gameHasEnded();    // 1 when the game's process is gone
// A visible dialog or message box (class #32770) of the game with the caption, or
// with any caption for NULL; NULL when there is none.
HWND findGameDialog(const char* caption);
RECT placeRect(ExpectedRect place);
POINT placePoint(ExpectedPoint place);
RECT cellRectOf(int row, int column);
// The client area's origin on the screen.
POINT clientOrigin();
// A Unix path (as the build and the scripts give them under Wine) on Wine's Z:
// drive; other paths stay as they are.
void windowsPathOf(const char* path, char result[MAX_PATH]);
