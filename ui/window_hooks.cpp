// The turn sequence's hooks, drawn and sounded in the main window. The animation,
// the thinking text and the pass text go straight to the screen: the message loop
// is blocked while a turn runs, so nothing would repaint them, and each of them is
// sent to the screen as soon as it is drawn.
#include "ui/window_hooks.h"

#include "rules/board.h"
#include "rules/computer_move.h"
#include "rules/texts.h"
#include "ui/dialog_lettering.h"
#include "ui/drawing.h"
#include "ui/layout.h"
#include "ui/window_state.h"

const UINT SIMPLE_BEEP = 0xFFFFFFFF;

// The flip: the body narrows from top and bottom to a thin band, then widens in
// the new color; one frame per inset step.
const int FLIP_INSET_FIRST = 6;
const int FLIP_INSET_LAST = 25;
const DWORD FLIP_FRAME_MILLISECONDS = 10;
const int DISC_MARGIN = 5;
const int PROBE_OFFSET = 30; // inside the body of a disc for the window's cell size

static void drawFlipFrame(const DrawingTools* tools, HDC dc, RECT cell, int inset,
                          PaletteColor body) {
    selectTools(tools, dc, COLOR_BOARD_BLUE, COLOR_BOARD_BLUE);
    Ellipse(dc, cell.left + DISC_MARGIN, cell.top + DISC_MARGIN, cell.right - DISC_MARGIN,
            cell.bottom - DISC_MARGIN);
    selectTools(tools, dc, body, body);
    Ellipse(dc, cell.left + DISC_MARGIN, cell.top + inset, cell.right - DISC_MARGIN,
            cell.bottom - inset);
    showDrawing();
    Sleep(FLIP_FRAME_MILLISECONDS);
}

static void playFlip(const DrawingTools* tools, HDC dc, RECT cell, int newValue) {
    PaletteColor oldBody = discBodyColor(opponentOf(newValue));
    PaletteColor newBody = discBodyColor(newValue);
    for (int inset = FLIP_INSET_FIRST; inset <= FLIP_INSET_LAST; inset++)
        drawFlipFrame(tools, dc, cell, inset, oldBody);
    for (int inset = FLIP_INSET_LAST; inset >= FLIP_INSET_FIRST; inset--)
        drawFlipFrame(tools, dc, cell, inset, newBody);
}

// 1 when the screen still shows the other color's body at the cell's probe point.
static int screenShowsOtherColor(HDC dc, RECT cell, int value) {
    COLORREF probe = GetPixel(dc, cell.left + PROBE_OFFSET, cell.top + PROBE_OFFSET);
    if (value == WHITE && probe == PALETTE[COLOR_BLACK]) return 1;
    if (value == BLACK && probe == PALETTE[COLOR_DISC_GREY]) return 1;
    return 0;
}

static void animateMove(int square) {
    HDC dc = GetDC(mainWindow.window);
    DrawingTools tools;
    unsigned colors = colorBit(COLOR_BLACK) | colorBit(COLOR_DISC_GREY) | colorBit(COLOR_WHITE) |
                      colorBit(COLOR_BOARD_BLUE);
    createDrawingTools(&tools, dc, colors, colors);
    drawDisc(&tools, dc, cellRect(rowOf(square), columnOf(square)), board[square]);
    showDrawing();
    for (int column = 0; column < BOARD_SIDE; column++) {
        for (int row = 0; row < BOARD_SIDE; row++) {
            int cellSquare = squareAt(row, column);
            int value = board[cellSquare];
            if (cellSquare == square || value == EMPTY) continue;
            RECT cell = cellRect(row, column);
            if (screenShowsOtherColor(dc, cell, value)) playFlip(&tools, dc, cell, value);
            drawDisc(&tools, dc, cell, value);
            showDrawing();
        }
    }
    deleteDrawingTools(&tools, dc);
    ReleaseDC(mainWindow.window, dc);
}

static void invalidatePanelPlace(PanelRect place) {
    RECT area = panelRect(place);
    InvalidateRect(mainWindow.window, &area, TRUE);
}

static void invalidateScore() { invalidatePanelPlace(SCORE_BOX); }

// Fitted inside the status box, so that its clear erases all of it.
static void showThinking(int mode) {
    if (mode == THINKING_CLEAR) {
        invalidatePanelPlace(STATUS_BOX);
        return;
    }
    HDC dc = GetDC(mainWindow.window);
    drawTextInBox(dc, panelRect(STATUS_BOX), panelPoint(THINKING_TEXT_PLACE), TEXT_THINKING,
                  COLOR_BLACK);
    showDrawing();
    ReleaseDC(mainWindow.window, dc);
}

// While the pass notice is open: its lettering, given as the box is activated (laid
// out, not yet shown).
static HHOOK passNoticeHook;

static LRESULT CALLBACK letterPassNotice(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) letterMessageBox((HWND)wParam);
    return CallNextHookEx(passNoticeHook, code, wParam, lParam);
}

static void showPassNotice() {
    MessageBeep(MB_OK);
    HDC dc = GetDC(mainWindow.window);
    drawTextInBox(dc, panelRect(STATUS_BOX), panelPoint(PASS_TEXT_PLACE), TEXT_PASS, COLOR_BLACK);
    showDrawing();
    passNoticeHook = SetWindowsHookExA(WH_CBT, letterPassNotice, NULL, GetCurrentThreadId());
    MessageBoxA(mainWindow.window, TEXT_PASS_MESSAGE, TEXT_PASS_CAPTION, MB_ICONINFORMATION);
    if (passNoticeHook) UnhookWindowsHookEx(passNoticeHook);
    passNoticeHook = NULL;
    releaseDialogLettering();
    ReleaseDC(mainWindow.window, dc);
}

static void declareGameOver() {
    gameState.gameOver = 1;
    invalidatePanelPlace(STATUS_BOX);
}

static void invalidateWindow() { InvalidateRect(mainWindow.window, NULL, TRUE); }

static void moveBeep() { MessageBeep(SIMPLE_BEEP); }

const TurnHooks WINDOW_HOOKS = {moveBeep,         animateMove,       invalidateScore,
                                showThinking,     showPassNotice,    declareGameOver,
                                invalidateWindow, chooseComputerMove};
