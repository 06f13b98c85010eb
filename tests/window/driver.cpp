/*
 * Drives a separate game process from outside and judges it by the pixels on the screen. Input
 * goes in as window messages, waitUntilIdle confirms pass notices until the game has settled, and
 * the screen copy in captured is then compared with an expected drawing or with the rules' own
 * board. That board is a mirror played alongside the game: followTurn adds the human's move and
 * searches for computer moves that explain the screen. startGame has to succeed first, because it
 * fills game with the handles and client size used everywhere else. The pixel tests read the last
 * copy taken, so a capture must follow the last change on screen.
 */
#include "tests/window/driver.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "rules/texts.h"
#include "ui/dialog_ids.h"

GameUnderTest game;
// Handed to CreateProcessA as the application name, which Windows does not look up along the
// search path: it must name the file itself, extension included.
char gamePath[MAX_PATH];
int checkFailures;
// A running total. clickAt and clickWatching report the notices of one click as the difference
// between two readings, so it must not be reset while a click is being waited for.
int passNoticesSeen;
int passNoticeFaults;

const char* const GAME_CLASS = "dvrl3";
const char* const GAME_TITLE = "Dovrel黑白棋 Dovrel Othello 3.12";
const char* const MESSAGE_BOX_CLASS = "#32770";

const DWORD START_TIMEOUT_MS = 30000;
const DWORD CLOSE_TIMEOUT_MS = 15000;
const DWORD TURN_TIMEOUT_MS = 300000; // a whole turn, searches and animations included
// A ping that runs out only means the game is busy, for example in a search. waitUntilIdle then
// tries again, and TURN_TIMEOUT_MS decides when to give up.
const UINT PING_TIMEOUT_MS = 500;
const DWORD POLL_MS = 10;

// --- Reporting.

int expect(int ok, const char* format, ...) {
    // Returns ok unchanged so that a caller can branch on the check it has just reported. Each
    // line is flushed at once, so the output is complete up to that point even if the run hangs or
    // dies later.
    va_list args;
    va_start(args, format);
    printf(ok ? "  ok    " : "  FAIL  ");
    vprintf(format, args);
    printf("\n");
    fflush(stdout);
    va_end(args);
    if (!ok) checkFailures++;
    return ok;
}

void note(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printf("  ..    ");
    vprintf(format, args);
    printf("\n");
    fflush(stdout);
    va_end(args);
}

// The subtraction is unsigned, so the result stays right when the tick counter wraps past zero
// between the two readings.
double secondsSince(DWORD startTicks) { return (GetTickCount() - startTicks) / 1000.0; }

// --- The game's process and window.

static HWND findGameWindow() {
    HWND window = FindWindowA(GAME_CLASS, GAME_TITLE);
    if (!window) return NULL;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // Another running copy has the same class and title, so the window counts only if it belongs
    // to the process startGame created.
    return processId == game.process.dwProcessId ? window : NULL;
}

// Returns 1 only when the window is visible, the game is idle, the client size is read and the
// mirror stands at the start position. After a failure later than the launch, the process handles
// remain in game, so closeGame can still end the process.
int startGame() {
    memset(&game, 0, sizeof game);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(gamePath, NULL, NULL, NULL, FALSE, 0, NULL, NULL, &startup,
                        &game.process)) {
        printf("cannot start %s (error %lu)\n", gamePath, GetLastError());
        return 0;
    }
    DWORD start = GetTickCount();
    while (!(game.window = findGameWindow()) || !IsWindowVisible(game.window)) {
        if (GetTickCount() - start > START_TIMEOUT_MS) return 0;
        Sleep(POLL_MS);
    }
    if (!waitUntilIdle()) return 0;
    readClientSize();
    resetMirror();
    return 1;
}

// Returns the game's exit code, or -1 when it did not end within CLOSE_TIMEOUT_MS and had to be
// terminated. A game that has already exited gets no close message, but its exit code is still
// read. Both handles are closed here, so game.process must not be used afterwards.
int closeGame() {
    if (WaitForSingleObject(game.process.hProcess, 0) == WAIT_TIMEOUT)
        PostMessageA(game.window, WM_SYSCOMMAND, SC_CLOSE, 0); // the close box
    DWORD exitCode = (DWORD)-1;
    if (WaitForSingleObject(game.process.hProcess, CLOSE_TIMEOUT_MS) == WAIT_OBJECT_0)
        GetExitCodeProcess(game.process.hProcess, &exitCode);
    else
        TerminateProcess(game.process.hProcess, 1);
    CloseHandle(game.process.hThread);
    CloseHandle(game.process.hProcess);
    return (int)exitCode;
}

// The panel takes a fixed 150 pixels and the board shares the rest. Integer division drops the
// remainder: a client area of 614 by 454 gives cells of (614 - 150) / 8 = 58 by 454 / 8 = 56
// pixels. Every place and cell rectangle depends on these fields, so call this before using them.
void readClientSize() {
    RECT client;
    GetClientRect(game.window, &client);
    game.clientWidth = client.right;
    game.clientHeight = client.bottom;
    game.cellWidth = (game.clientWidth - PANEL_WIDTH) / 8;
    game.cellHeight = game.clientHeight / 8;
}

// Turns distances from the bottom-right corner into client coordinates. In a client area of 614 by
// 454 the score box {133, 385, 23, 345} becomes left 481, top 69, right 591, bottom 109.
RECT placeRect(ExpectedRect place) {
    RECT area = {game.clientWidth - place.fromRight, game.clientHeight - place.fromBottom,
                 game.clientWidth - place.rightFromRight,
                 game.clientHeight - place.bottomFromBottom};
    return area;
}

POINT placePoint(ExpectedPoint place) {
    POINT point = {game.clientWidth - place.fromRight, game.clientHeight - place.fromBottom};
    return point;
}

RECT cellRectOf(int row, int column) {
    RECT cell = {column * game.cellWidth, row * game.cellHeight, (column + 1) * game.cellWidth,
                 (row + 1) * game.cellHeight};
    return cell;
}

// --- The screen.

const int MAX_CAPTURE_SIDE = 1024;
// Rows are always MAX_CAPTURE_SIDE pixels apart, whatever the window's width. Only the first
// capturedHeight rows and capturedWidth columns belong to the latest copy; what lies beyond may be
// left from an earlier one.
static DWORD captured[MAX_CAPTURE_SIDE][MAX_CAPTURE_SIDE]; // 0x00RRGGBB, as a DIB holds it
static int capturedWidth;
static int capturedHeight;

// A DIB pixel has red in the high byte and a COLORREF has blue there, so the two cannot be
// compared directly. The pixel 0x007D7DF0 becomes 0xF07D7D, which is BOARD_BLUE. The masks also
// drop the unused top byte.
static COLORREF colorOfDibPixel(DWORD pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// A top-down 32-bit DIB section of the client size, selected into a memory DC.
struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ original;
    // This memory belongs to the bitmap and is gone after closeCanvas. At 32 bits a pixel the rows
    // have no padding, so pixel x, y is bits[y * width + x].
    DWORD* bits;
    int width, height;
};

static void openCanvas(Canvas* canvas, int width, int height) {
    HDC screen = GetDC(NULL);
    canvas->dc = CreateCompatibleDC(screen);
    ReleaseDC(NULL, screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory. With a positive one every reader of bits
    // would see the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    canvas->bitmap =
        CreateDIBSection(canvas->dc, &info, DIB_RGB_COLORS, (void**)&canvas->bits, NULL, 0);
    canvas->original = SelectObject(canvas->dc, canvas->bitmap);
    canvas->width = width;
    canvas->height = height;
}

static void closeCanvas(Canvas* canvas) {
    // A bitmap cannot be deleted while it is selected into a DC, so the original one goes back
    // first.
    SelectObject(canvas->dc, canvas->original);
    DeleteObject(canvas->bitmap);
    DeleteDC(canvas->dc);
}

// Copies from the screen and not from the window's own DC, so anything lying over the game is
// copied too. A side longer than MAX_CAPTURE_SIDE is cut off, and an empty client area leaves an
// empty capture, in which every pixel reads as CLR_INVALID.
void captureWindow() {
    POINT origin = {0, 0};
    ClientToScreen(game.window, &origin);
    int width = game.clientWidth < MAX_CAPTURE_SIDE ? game.clientWidth : MAX_CAPTURE_SIDE;
    int height = game.clientHeight < MAX_CAPTURE_SIDE ? game.clientHeight : MAX_CAPTURE_SIDE;
    if (width <= 0 || height <= 0) {
        capturedWidth = capturedHeight = 0;
        return;
    }
    Canvas canvas;
    openCanvas(&canvas, width, height);
    HDC screen = GetDC(NULL);
    BitBlt(canvas.dc, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(NULL, screen);
    // GDI may batch its drawing calls. The flush makes sure the copy has reached the bitmap before
    // its memory is read directly.
    GdiFlush();
    for (int y = 0; y < height; y++)
        memcpy(captured[y], canvas.bits + (size_t)y * width, width * sizeof(DWORD));
    capturedWidth = width;
    capturedHeight = height;
    closeCanvas(&canvas);
}

COLORREF capturedPixel(int x, int y) {
    // CLR_INVALID has its top byte set and so equals no color made by RGB: a pixel outside the
    // capture matches nothing.
    if (x < 0 || y < 0 || x >= capturedWidth || y >= capturedHeight) return CLR_INVALID;
    return colorOfDibPixel(captured[y][x]);
}

int countPixelsOf(RECT area, COLORREF color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
            if (capturedPixel(x, y) == color) count++;
    return count;
}

// Pixels outside the capture count as different, because countPixelsOf never matches them.
int countPixelsNot(RECT area, COLORREF color) {
    return (area.right - area.left) * (area.bottom - area.top) - countPixelsOf(area, color);
}

// Reads one pixel per cell, PROBE_OFFSET in from its top-left corner, from the latest capture.
// With cells of 58 by 56 pixels, row 2 and column 3 are probed at 3 * 58 + 30 = 204, 2 * 56 + 30 =
// 142. A white disc is recognised by DISC_GREY, and any other color leaves UNKNOWN_CELL. Entries
// that are no square of the 8 by 8 board stay EMPTY.
void readScreenBoard(Board screen) {
    for (int i = 0; i < BOARD_CELLS; i++) screen[i] = EMPTY;
    for (int row = 0; row < 8; row++) {
        for (int column = 0; column < 8; column++) {
            RECT cell = cellRectOf(row, column);
            COLORREF probe = capturedPixel(cell.left + PROBE_OFFSET, cell.top + PROBE_OFFSET);
            int value = UNKNOWN_CELL;
            if (probe == BLACK_COLOR) value = BLACK;
            if (probe == DISC_GREY) value = WHITE;
            if (probe == BOARD_BLUE) value = EMPTY;
            screen[squareAt(row, column)] = value;
        }
    }
}

// Draws the expected box with the same GDI calls on a canvas as large as the capture, so client
// coordinates fit both, then counts the pixels that differ inside the box. Border and background
// are compared as well, so leftovers of an earlier text count too. The caller must have captured
// the window after its last change.
int countBoxDifferences(ExpectedRect box, const BoxText* texts, int textCount) {
    Canvas canvas;
    openCanvas(&canvas, capturedWidth, capturedHeight);
    RECT area = placeRect(box);
    HPEN pen = CreatePen(PS_SOLID, 0, LIGHT_GREY);
    HBRUSH brush = CreateSolidBrush(BOARD_BLUE);
    HGDIOBJ originalPen = SelectObject(canvas.dc, pen);
    HGDIOBJ originalBrush = SelectObject(canvas.dc, brush);
    Rectangle(canvas.dc, area.left, area.top, area.right, area.bottom);
    SetBkColor(canvas.dc, BOARD_BLUE);
    for (int i = 0; i < textCount; i++) {
        POINT at = placePoint(texts[i].point);
        SetTextColor(canvas.dc, texts[i].color);
        TextOutA(canvas.dc, at.x, at.y, texts[i].text, lstrlenA(texts[i].text));
    }
    GdiFlush();
    int differences = 0;
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
            if (colorOfDibPixel(canvas.bits[(size_t)y * canvas.width + x]) != capturedPixel(x, y))
                differences++;
    // Pen and brush must be out of the DC before they are deleted, since GDI does not delete a
    // selected object.
    SelectObject(canvas.dc, originalPen);
    SelectObject(canvas.dc, originalBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    closeCanvas(&canvas);
    return differences;
}

// --- Pass notices.

// The text of the message box: its one static control that carries text.
static void readMessageText(HWND box, char* text, int size) {
    text[0] = '\0';
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32];
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") != 0) continue;
        GetWindowTextA(child, text, size);
        if (text[0]) return;
    }
}

// Dialogs of other programs can share the class and caption, so the search goes on until it meets
// a visible one owned by the game's main thread. Returns NULL when there is none at the moment; it
// does not wait.
HWND findGameDialog(const char* caption) {
    for (HWND box = FindWindowExA(NULL, NULL, MESSAGE_BOX_CLASS, caption); box;
         box = FindWindowExA(NULL, box, MESSAGE_BOX_CLASS, caption)) {
        if (GetWindowThreadProcessId(box, NULL) == game.process.dwThreadId && IsWindowVisible(box))
            return box;
    }
    return NULL;
}

// Only the pass notice is confirmed on the way: the dialogs of the buttons are
// left open for their own checks.
// 1 for an information box: an icon and one button, OK.
static int hasIconAndOkOnly(HWND box) {
    int icons = 0, buttons = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32];
        GetClassNameA(child, className, sizeof className);
        LONG style = GetWindowLongA(child, GWL_STYLE);
        // Hidden children do not count, so a box that carries unused buttons still passes if OK is
        // the only one showing.
        if (!(style & WS_VISIBLE)) continue;
        if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) icons++;
        if (lstrcmpiA(className, "Button") == 0) buttons++;
    }
    return icons == 1 && buttons == 1 && GetDlgItem(box, IDOK) != NULL;
}

static HWND findPassNotice() { return findGameDialog(TEXT_PASS_CAPTION); }

static int boxesOverlap(RECT a, RECT b) {
    RECT both;
    return IntersectRect(&both, &a, &b);
}

// Looks the notice over, then presses its OK button. The pass text is checked when
// the box does not cover the status box (its own repaint would wipe the text).
static void confirmPassNotice(HWND box) {
    passNoticesSeen++;
    char caption[64], message[256];
    GetWindowTextA(box, caption, sizeof caption);
    readMessageText(box, message, sizeof message);
    int fault = strcmp(caption, TEXT_PASS_CAPTION) != 0 || strcmp(message, TEXT_PASS_MESSAGE) != 0;
    if (GetWindow(box, GW_OWNER) != game.window || !hasIconAndOkOnly(box)) fault = 1;
    RECT boxRect, status = placeRect(STATUS_BOX_PLACE);
    GetWindowRect(box, &boxRect);
    POINT origin = {0, 0};
    ClientToScreen(game.window, &origin);
    // GetWindowRect answers in screen coordinates while placeRect works in client ones, so the
    // status box is moved by the client origin before the two are compared.
    OffsetRect(&status, origin.x, origin.y);
    if (!boxesOverlap(boxRect, status)) {
        captureWindow();
        POINT at = placePoint(PASS_TEXT_POINT);
        RECT textArea = {at.x, at.y, at.x + 60, at.y + 12};
        if (countPixelsOf(textArea, BLACK_COLOR) == 0) fault = 1;
    }
    if (fault) {
        passNoticeFaults++;
        printf("  ..    pass notice: caption \"%s\", owner %s\n", caption,
               GetWindow(box, GW_OWNER) == game.window ? "the main window" : "another window");
    }
    // Posted, so the driver does not block inside the game's handling of the button. The wait
    // below lets the box disappear first; otherwise waitUntilIdle could find the same notice again
    // and count it twice.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < START_TIMEOUT_MS) Sleep(POLL_MS);
}

// --- Input.

// The game has handled everything sent and posted to it and painted once two pings
// in a row come back from its main loop with no notice open and nothing to paint.
// (A ping may overtake the posted click; the second one cannot.) Wine copies a
// window's drawing to the X screen when the program next waits for messages, just
// after it answered the ping: a short pause and a last ping let that copy land.
const DWORD SCREEN_SETTLE_MS = 40;

// Two copies of the client area a moment apart that agree: the screen has settled.
static void waitForSteadyScreen() {
    static DWORD previous[MAX_CAPTURE_SIDE][MAX_CAPTURE_SIDE];
    const int MAX_TRIES = 50;
    for (int tries = 0; tries < MAX_TRIES; tries++) {
        captureWindow();
        int same = tries > 0;
        for (int y = 0; y < capturedHeight && same; y++)
            same = memcmp(previous[y], captured[y], capturedWidth * sizeof(DWORD)) == 0;
        if (same) return;
        for (int y = 0; y < capturedHeight; y++)
            memcpy(previous[y], captured[y], capturedWidth * sizeof(DWORD));
        Sleep(SCREEN_SETTLE_MS / 2);
    }
}

// Returns 0 when the game has exited or stays busy for longer than TURN_TIMEOUT_MS, otherwise 1
// with a fresh copy in captured. It confirms each pass notice it meets on the way. Other dialogs
// stay open and do not stop it, since their message loops answer pings too.
int waitUntilIdle() {
    DWORD start = GetTickCount();
    int quietPings = 0;
    while (quietPings < 2) {
        if (GetTickCount() - start > TURN_TIMEOUT_MS) return 0;
        if (WaitForSingleObject(game.process.hProcess, 0) == WAIT_OBJECT_0) return 0;
        DWORD_PTR answer;
        int answered = SendMessageTimeoutA(game.window, WM_NULL, 0, 0, SMTO_NORMAL, PING_TIMEOUT_MS,
                                           &answer) != 0;
        HWND box = findPassNotice();
        if (box) {
            confirmPassNotice(box);
            // The game goes on after the notice is confirmed and may move, paint or pass again, so
            // the count of quiet pings starts over.
            quietPings = 0;
            continue;
        }
        RECT update;
        if (!answered || GetUpdateRect(game.window, &update, FALSE)) {
            quietPings = 0;
            Sleep(POLL_MS);
            continue;
        }
        quietPings++;
        if (quietPings == 2) {
            Sleep(SCREEN_SETTLE_MS);
            answered = SendMessageTimeoutA(game.window, WM_NULL, 0, 0, SMTO_NORMAL, PING_TIMEOUT_MS,
                                           &answer) != 0;
            if (!answered || findPassNotice() || GetUpdateRect(game.window, &update, FALSE))
                quietPings = 0;
        }
    }
    waitForSteadyScreen();
    return 1;
}

// Runs from the posting of the click to the end of waitUntilIdle, settling pauses and confirmed
// notices included. It is therefore fit for checking that a turn took at least some time, not how
// quick it was.
DWORD lastClickMilliseconds;

// Returns how many pass notices were confirmed during the click, which gameChecks compares with
// the passes the rules expect.
int clickAt(int x, int y) {
    int before = passNoticesSeen;
    DWORD start = GetTickCount();
    LPARAM point = MAKELPARAM(x, y);
    PostMessageA(game.window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(game.window, WM_LBUTTONUP, 0, point);
    if (!waitUntilIdle()) expect(0, "the game finishes the click at %d, %d", x, y);
    lastClickMilliseconds = GetTickCount() - start;
    return passNoticesSeen - before;
}

// Like clickAt, but first copies the screen over and over for watchMilliseconds and counts the
// copies in which the watched pixel has the color. That is a number of samples, not of frames the
// game drew. A pass notice that opens meanwhile stays open until the watching ends.
int clickWatching(int x, int y, POINT watch, COLORREF color, DWORD watchMilliseconds,
                  int* framesSeen) {
    int before = passNoticesSeen;
    DWORD start = GetTickCount();
    LPARAM point = MAKELPARAM(x, y);
    PostMessageA(game.window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(game.window, WM_LBUTTONUP, 0, point);
    *framesSeen = 0;
    while (GetTickCount() - start < watchMilliseconds) {
        captureWindow();
        if (capturedPixel(watch.x, watch.y) == color) *framesSeen += 1;
    }
    if (!waitUntilIdle()) expect(0, "the game finishes the click at %d, %d", x, y);
    lastClickMilliseconds = GetTickCount() - start;
    return passNoticesSeen - before;
}

int clickSquare(int square) {
    RECT cell = cellRectOf(rowOf(square), columnOf(square));
    return clickAt((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

void sendCommand(int command) {
    PostMessageA(game.window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    if (!waitUntilIdle()) expect(0, "the game finishes command %d", command);
}

// --- The game's dialogs.

// Waits until a posted or sent input has been handled by the game's thread.
static int pingGame(HWND window) {
    DWORD_PTR answer;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS, &answer) != 0;
}

int clickGameButton(int command) {
    // Posted: the button's click opens a modal dialog inside its handling.
    PostMessageA(GetDlgItem(game.window, command), BM_CLICK, 0, 0);
    return waitUntilIdle();
}

static HWND waitForDialog(const char* caption) {
    DWORD start = GetTickCount();
    HWND dialog;
    while (!(dialog = findGameDialog(caption))) {
        if (GetTickCount() - start > DIALOG_TIMEOUT_MS) return NULL;
        Sleep(POLL_MS);
    }
    // The dialog can be visible before its thread is back at its message loop. The answered ping
    // shows that it handles messages, so its controls can be questioned.
    pingGame(dialog);
    return dialog;
}

HWND openDialogByButton(int command, const char* caption) {
    clickGameButton(command);
    return waitForDialog(caption);
}

HWND openDialogByCommand(int command, const char* caption) {
    sendCommand(command);
    return waitForDialog(caption);
}

// Sent and not posted, so on return the control has handled the click, unless the timeout ran out.
// closeDialog posts its clicks instead, because they end the dialog during their handling.
void clickControl(HWND dialog, int control) {
    DWORD_PTR answer;
    SendMessageTimeoutA(GetDlgItem(dialog, control), BM_CLICK, 0, 0, SMTO_NORMAL, DIALOG_TIMEOUT_MS,
                        &answer);
}

const char* const DIALOG_CLOSING_NAMES[] = {"OK", "Cancel", "Enter", "Esc", "the close box"};

// A key as the keyboard gives it to the control that has the focus; the dialog's
// loop hands it to the dialog manager.
static void pressKey(HWND dialog, WPARAM key) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    HWND target = dialog;
    if (GetGUIThreadInfo(game.process.dwThreadId, &info) && info.hwndFocus &&
        (info.hwndFocus == dialog || IsChild(dialog, info.hwndFocus)))
        target = info.hwndFocus;
    UINT scanCode = MapVirtualKeyA((UINT)key, MAPVK_VK_TO_VSC);
    // The low word is the repeat count and the scan code starts at bit 16. Bits 30 and 31 of the
    // release say that the key was down and is going up. Enter, with scan code 0x1C, gives
    // 0x001C0001 and then 0xC01C0001.
    PostMessageA(target, WM_KEYDOWN, key, 1 | (scanCode << 16));
    PostMessageA(target, WM_KEYUP, key, 1 | (scanCode << 16) | (3u << 30));
}

// Returns 1 only if the dialog disappeared within DIALOG_TIMEOUT_MS and the game then became idle.
// The input is posted, so the loop has to watch the window itself to learn whether it worked.
int closeDialog(HWND dialog, DialogClosing how) {
    switch (how) {
    case CLOSE_BY_OK:
        PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        break;
    case CLOSE_BY_CANCEL:
        PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        break;
    case CLOSE_BY_ENTER:
        pressKey(dialog, VK_RETURN);
        break;
    case CLOSE_BY_ESCAPE:
        pressKey(dialog, VK_ESCAPE);
        break;
    case CLOSE_BY_CLOSE_BOX:
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
    DWORD start = GetTickCount();
    while (IsWindow(dialog) && IsWindowVisible(dialog)) {
        if (GetTickCount() - start > DIALOG_TIMEOUT_MS) return 0;
        Sleep(POLL_MS);
    }
    return waitUntilIdle();
}

// Asks the control by message, because GetWindowText does not fetch the text of a control in
// another process. A timeout gives an empty string.
void controlText(HWND control, char* text, int size) {
    text[0] = '\0';
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXT, size, (LPARAM)text, SMTO_NORMAL,
                             DIALOG_TIMEOUT_MS, &copied))
        text[0] = '\0';
}

int isChecked(HWND dialog, int control) {
    // Starting from 0 makes a control that does not answer in time read as unchecked.
    DWORD_PTR state = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, control), BM_GETCHECK, 0, 0, SMTO_NORMAL,
                        DIALOG_TIMEOUT_MS, &state);
    return state == BST_CHECKED;
}

// Returns 0 when no level is marked and also when several are, so a result other than 0 proves
// exactly one mark. The level buttons' ids must be consecutive, starting at IDC_LEVEL_1 for
// MIN_LEVEL.
int markedLevel(HWND dialog) {
    int marked = 0, count = 0;
    for (int level = MIN_LEVEL; level <= MAX_LEVEL; level++) {
        if (!isChecked(dialog, IDC_LEVEL_1 + level - MIN_LEVEL)) continue;
        marked = level;
        count++;
    }
    return count == 1 ? marked : 0;
}

int chooseSettings(int computerPlaysBlack, int level) {
    HWND dialog = openDialogByButton(COMMAND_SETTINGS, "选项");
    if (!dialog) return 0;
    // A click flips the check box, so it is clicked only when its state differs.
    // computerPlaysBlack must be exactly 0 or 1, as isChecked returns nothing else.
    if (isChecked(dialog, IDC_COMPUTER_BLACK) != computerPlaysBlack)
        clickControl(dialog, IDC_COMPUTER_BLACK);
    clickControl(dialog, IDC_LEVEL_1 + level - MIN_LEVEL);
    if (!closeDialog(dialog, CLOSE_BY_OK)) return 0;
    // The driver's own settings change only after the dialog has closed through OK, so a failed
    // attempt leaves them as they were.
    settings.computerPlaysBlack = computerPlaysBlack;
    settings.level = level;
    return 1;
}

// --- The rules' mirror.

void resetMirror() {
    newGame();
    gameState.gameOver = 0;
    gameState.endgameMode = 0;
}

int screenMatchesMirror() {
    Board screen;
    captureWindow();
    readScreenBoard(screen);
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++)
        if (isPlayableSquare(i) && screen[i] != board[i]) return 0;
    return 1;
}

static int boardsEqual(const Board a, const Board b) {
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++)
        if (isPlayableSquare(i) && a[i] != b[i]) return 0;
    return 1;
}

static int colorHasMove(int color) {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isPlayableSquare(square) && isLegalForColor(square, color)) return 1;
    return 0;
}

int mirrorGameOver() { return !colorHasMove(BLACK) && !colorHasMove(WHITE); }

int lastTurnFlips;

// Tries the move on the mirror's board, counts the changed squares other than the new disc, and
// puts the board back. An illegal move gives 0, which chooseHumanSquare uses as its test of
// legality.
int discsTurnedBy(int square, int color) {
    if (!isPlayableSquare(square) || !isLegalForColor(square, color)) return 0;
    Board saved;
    memcpy(saved, board, sizeof board);
    board[square] = color;
    flipFrom(square);
    int turned = 0;
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++)
        if (saved[i] != board[i] && i != square) turned++;
    memcpy(board, saved, sizeof board);
    return turned;
}

// Computer moves, each legal, with the human passing between them, that lead from
// the mirror to the screen's board; on success the mirror holds the screen's board.
static int findComputerReplies(const Board screen, int* moves, int* passes) {
    int computer = colorOfSide(SIDE_COMPUTER);
    int human = colorOfSide(SIDE_HUMAN);
    Board saved;
    memcpy(saved, board, sizeof board);
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (!isPlayableSquare(square) || !isLegalForColor(square, computer)) continue;
        int flips = discsTurnedBy(square, computer);
        board[square] = computer;
        flipFrom(square);
        // When the human has no move but the computer does, the turn is not over, so this position
        // is not compared with the screen. If neither side can move, the game has ended and the
        // position is compared.
        int humanMust = !colorHasMove(human) && colorHasMove(computer);
        if (!humanMust && boardsEqual(board, screen)) {
            *moves += 1;
            lastTurnFlips += flips;
            return 1;
        }
        if (humanMust) {
            int deeperMoves = 0, deeperPasses = 0;
            lastTurnFlips += flips;
            if (findComputerReplies(screen, &deeperMoves, &deeperPasses)) {
                *moves += 1 + deeperMoves;
                *passes += 1 + deeperPasses;
                return 1;
            }
            lastTurnFlips -= flips;
        }
        memcpy(board, saved, sizeof board);
    }
    return 0;
}

// Call it after the click on humanSquare has settled and while the mirror still holds the position
// before it. Returns 1 if the rules can explain the screen, and the mirror has then caught up with
// it. On 0 the mirror holds only the human's move, so the game cannot be followed any further.
int followTurn(int humanSquare, int* computerMoves, int* expectedPasses) {
    *computerMoves = 0;
    *expectedPasses = 0;
    lastTurnFlips = discsTurnedBy(humanSquare, colorOfSide(SIDE_HUMAN));
    board[humanSquare] = colorOfSide(SIDE_HUMAN);
    flipFrom(humanSquare);
    Board screen;
    captureWindow();
    readScreenBoard(screen);
    // A computer without a move passes, which calls for one notice if the human can go on. If the
    // human cannot move either, the game is over and no notice is expected.
    if (!colorHasMove(colorOfSide(SIDE_COMPUTER))) {
        if (colorHasMove(colorOfSide(SIDE_HUMAN))) *expectedPasses = 1;
        return boardsEqual(board, screen);
    }
    return findComputerReplies(screen, computerMoves, expectedPasses);
}

// Takes screen coordinates and its own copy of the screen, so it also works outside the client
// area and leaves captured untouched.
int countScreenPixelsOf(RECT screenArea, COLORREF color) {
    int width = screenArea.right - screenArea.left, height = screenArea.bottom - screenArea.top;
    if (width <= 0 || height <= 0) return 0;
    Canvas canvas;
    openCanvas(&canvas, width, height);
    HDC screen = GetDC(NULL);
    BitBlt(canvas.dc, 0, 0, width, height, screen, screenArea.left, screenArea.top, SRCCOPY);
    ReleaseDC(NULL, screen);
    GdiFlush();
    int count = 0;
    for (int i = 0; i < width * height; i++)
        if (colorOfDibPixel(canvas.bits[i]) == color) count++;
    closeCanvas(&canvas);
    return count;
}

// --- Pictures.

int saveWindowPicture(const char* path) {
    RECT outer;
    GetWindowRect(game.window, &outer);
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    Canvas canvas;
    openCanvas(&canvas, width, height);
    HDC screen = GetDC(NULL);
    BitBlt(canvas.dc, 0, 0, width, height, screen, outer.left, outer.top, SRCCOPY);
    ReleaseDC(NULL, screen);
    GdiFlush();
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = -height; // top-down, as the canvas holds it
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    DWORD pixelBytes = (DWORD)width * height * sizeof(DWORD);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes. A window of 620 by 482
    // has 620 * 482 * 4 = 1195360 pixel bytes, which makes a file of 1195414.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + pixelBytes;
    FILE* out = fopen(path, "wb");
    int written = 0;
    if (out) {
        written = fwrite(&file, sizeof file, 1, out) == 1 &&
                  fwrite(&info, sizeof info, 1, out) == 1 &&
                  fwrite(canvas.bits, pixelBytes, 1, out) == 1;
        // Buffered data may be written only at the close, so a failed fclose counts as a failed
        // picture. It stands first in the condition so that the file is closed even after a failed
        // write.
        written = fclose(out) == 0 && written;
    }
    closeCanvas(&canvas);
    return written;
}

// Compares the score box in the latest capture with the mirror's disc counts, as two digits each:
// 7 becomes "07". A board has 64 squares, so two digits are enough.
int screenShowsScore() {
    DiscCount count = countDiscs();
    char white[3] = {(char)('0' + count.white / 10), (char)('0' + count.white % 10), 0};
    char black[3] = {(char)('0' + count.black / 10), (char)('0' + count.black % 10), 0};
    BoxText texts[3] = {{WHITE_COUNT_POINT, white, WHITE_COLOR},
                        {COLON_POINT, ":", BLACK_COLOR},
                        {BLACK_COUNT_POINT, black, BLACK_COLOR}};
    return countBoxDifferences(SCORE_BOX_PLACE, texts, 3) == 0;
}

int screenShowsStatus(const char* text) {
    BoxText texts[1] = {{STATUS_TEXT_POINT, text, BLACK_COLOR}};
    return countBoxDifferences(STATUS_BOX_PLACE, texts, 1) == 0;
}
