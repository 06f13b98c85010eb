// The window test driver's library: it starts dovrel.exe, finds its window, reads
// the window's pixels from the screen, clicks and sends commands as a user would,
// confirms the message boxes, and keeps a mirror of the game by the project's rules.
//
// Every check group (a *_checks.cpp file defining <name>Checks()) runs against a
// freshly started game; the driver closes it afterwards and checks its exit code.
#pragma once

#include <windows.h>

#include "rules/board.h"

// --- What the window should look like, from the bottom-right corner of the client.
struct ExpectedRect {
    int fromRight, fromBottom, rightFromRight, bottomFromBottom;
};
struct ExpectedPoint {
    int fromRight, fromBottom;
};

const ExpectedRect SCORE_BOX_PLACE = {133, 385, 23, 345};
const ExpectedRect STATUS_BOX_PLACE = {133, 315, 23, 215};
const ExpectedPoint WHITE_COUNT_POINT = {103, 375};
const ExpectedPoint COLON_POINT = {83, 375};
const ExpectedPoint BLACK_COUNT_POINT = {73, 375};
const ExpectedPoint STATUS_TEXT_POINT = {108, 300};
const ExpectedPoint PASS_TEXT_POINT = {113, 270};

const int OUTER_WIDTH = 620;
const int OUTER_HEIGHT = 482;
const int PANEL_WIDTH = 150;
const int PROBE_OFFSET = 30;

const COLORREF BOARD_BLUE = 0xF07D7D;
const COLORREF LIGHT_GREY = 0xDCDCDC;
const COLORREF DISC_GREY = 0xC8C8C8;
const COLORREF BLACK_COLOR = 0x000000;
const COLORREF WHITE_COLOR = 0xFFFFFF;

const int COMMAND_RESTART = 10;
const int UNKNOWN_CELL = -1; // a probe that shows neither a disc body nor the board

// --- The game under test.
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

int startGame();       // 1 when the window appeared
int closeGame();       // closes the window; the process's exit code (-1 if it hangs)
void readClientSize(); // fills the size fields of game from the live window
RECT placeRect(ExpectedRect place);
POINT placePoint(ExpectedPoint place);
RECT cellRectOf(int row, int column);

// --- The screen. captureWindow copies the client area from the screen; the pixel
// readers below look at that copy.
void captureWindow();
COLORREF capturedPixel(int x, int y);
// How many pixels of the rectangle differ from the colour.
int countPixelsNot(RECT area, COLORREF color);
int countPixelsOf(RECT area, COLORREF color);
// The board as the probe points show it (BLACK, WHITE, EMPTY or UNKNOWN_CELL).
void readScreenBoard(Board screen);
// How many pixels of the area differ between the screen and a rendering, by this
// process's own GDI, of a panel box with its texts (the same default font).
struct BoxText {
    ExpectedPoint point;
    const char* text; // GBK
    COLORREF color;
};
int countBoxDifferences(ExpectedRect box, const BoxText* texts, int textCount);
// 1 when the score box shows the mirror's counts, white's first, exactly as the game draws them.
int screenShowsScore();
// 1 when the status box shows exactly this text.
int screenShowsStatus(const char* text);

// --- Input. A click is posted at a client point; the driver then waits until the
// turn is over, confirming every pass notice on the way. Returns the number of
// pass notices it confirmed.
int clickAt(int x, int y);
extern DWORD lastClickMilliseconds; // how long the last click took, notices included
int clickSquare(int square);
// A click during which the driver keeps reading one pixel of the screen for a
// while; framesSeen counts the readings that showed the colour.
int clickWatching(int x, int y, POINT watch, COLORREF color, DWORD watchMilliseconds,
                  int* framesSeen);
void sendCommand(int command);
// Waits until the game has handled everything posted to it and painted. A modal
// dialog left open counts as idle (its own loop answers); pass notices are confirmed.
int waitUntilIdle();
// A visible dialog or message box (class #32770) of the game with the caption, or
// with any caption for NULL; NULL when there is none.
HWND findGameDialog(const char* caption);
// The pass notices seen since the last call: how many, and whether every one had
// the caption, message and pass text that it should.
extern int passNoticesSeen;
extern int passNoticeFaults;

// --- The rules' mirror of the game: the rules' own board, settings and functions
// in this process hold what the game's board should be.
void resetMirror();
// 1 when the screen shows exactly the mirror.
int screenMatchesMirror();
// Plays a human square on the mirror (must be legal), then finds the computer
// replies that lead to the screen's board; 1 when such a sequence exists. Gives
// the number of computer moves and of the pass notices that sequence implies.
int followTurn(int humanSquare, int* computerMoves, int* expectedPasses);
// The discs turned in the turn that followTurn found, over all its moves: each is
// animated for at least FLIP_MILLISECONDS.
extern int lastTurnFlips;
const int FLIP_MILLISECONDS = 40 * 10;
// How many discs the square would turn for the colour on the mirror (0: illegal).
int discsTurnedBy(int square, int color);
// 1 when neither colour has a legal square on the mirror.
int mirrorGameOver();

// --- The game's dialogs, opened and closed as a user would. While one is open the
// main window is disabled and the dialog's own loop answers the driver's pings.
const int COMMAND_SETTINGS = 20;
const int COMMAND_HELP = 30;
const int COMMAND_ABOUT = 40;
const DWORD DIALOG_TIMEOUT_MS = 10000;
// Clicks the main window's button of the command; 1 when the game then is idle.
int clickGameButton(int command);
// Opens the dialog with the caption through its command: by a click on its button,
// or by the command message itself. The dialog, or NULL when none appeared.
HWND openDialogByButton(int command, const char* caption);
HWND openDialogByCommand(int command, const char* caption);
// A mouse click on a control of the dialog (the button's own click handling).
void clickControl(HWND dialog, int control);
enum DialogClosing {
    CLOSE_BY_OK,
    CLOSE_BY_CANCEL,
    CLOSE_BY_ENTER,
    CLOSE_BY_ESCAPE,
    CLOSE_BY_CLOSE_BOX
};
extern const char* const DIALOG_CLOSING_NAMES[];
// Closes the dialog: a click on OK or Cancel, Enter or Esc on the focused control,
// or the close box. 1 when it closed and the game is idle again.
int closeDialog(HWND dialog, DialogClosing how);
// A control's text (WM_GETTEXT, so that the text is the control's own).
void controlText(HWND control, char* text, int size);
int isChecked(HWND dialog, int control);
// The level whose radio button is marked, 0 when none or several are.
int markedLevel(HWND dialog);
// Sets both settings through the settings dialog (clicks, then OK) and keeps the
// mirror's settings alike. 1 when the dialog opened and closed.
int chooseSettings(int computerPlaysBlack, int level);
// How many pixels of a screen rectangle have the colour.
int countScreenPixelsOf(RECT screenArea, COLORREF color);

// Saves the window as the screen shows it, frame included, as a 32-bit BMP file.
int saveWindowPicture(const char* path);

// --- Reporting.
extern int checkFailures;
// Records the outcome; prints every failure, and passes when verbose.
int expect(int ok, const char* format, ...);
void note(const char* format, ...);
double secondsSince(DWORD startTicks);
