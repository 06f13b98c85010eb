#include "ui/main_window.h"

#include <windowsx.h>

#include "rules/board.h"
#include "rules/turn.h"
#include "ui/dialogs.h"
#include "ui/layout.h"
#include "ui/paint.h"
#include "ui/window_hooks.h"
#include "ui/window_state.h"
#include "ui/window_texts.h"

enum Command {
    COMMAND_RESTART = 10,
    COMMAND_OPTIONS = 20,
    COMMAND_HELP = 30,
    COMMAND_ABOUT = 40,
};

// The buttons in creation order (their places are BUTTON_PLACES): command, text
// and size at creation.
struct ButtonSpec {
    int command;
    const char* text;
    int createWidth;
    int createHeight;
};

static const ButtonSpec BUTTONS[BUTTON_COUNT] = {
    {COMMAND_RESTART, TEXT_RESTART_BUTTON, 150, 25},
    {COMMAND_OPTIONS, TEXT_OPTIONS_BUTTON, 120, 25},
    {COMMAND_HELP, TEXT_HELP_BUTTON, 150, 25},
    {COMMAND_ABOUT, TEXT_ABOUT_BUTTON, 150, 25},
};
static_assert(sizeof BUTTON_PLACES / sizeof BUTTON_PLACES[0] == BUTTON_COUNT,
              "one place per button");

static BOOL onCreate(HWND window, LPCREATESTRUCT creation) {
    mainWindow.window = window;
    mainWindow.instance = creation->hInstance;
    for (int i = 0; i < BUTTON_COUNT; i++) {
        const ButtonSpec& button = BUTTONS[i];
        mainWindow.buttons[i] = CreateWindowExA(
            0, "BUTTON", button.text, WS_CHILD | WS_VISIBLE, 0, 0, button.createWidth,
            button.createHeight, window, (HMENU)(INT_PTR)button.command, mainWindow.instance, NULL);
    }
    return TRUE;
}

static void onSize(HWND window, UINT state, int width, int height) {
    // The size arrives as two unsigned 16-bit words.
    layOutClient((unsigned short)width, (unsigned short)height);
    for (int i = 0; i < BUTTON_COUNT; i++) {
        RECT place = panelRect(BUTTON_PLACES[i]);
        MoveWindow(mainWindow.buttons[i], place.left, place.top, place.right - place.left,
                   place.bottom - place.top, TRUE);
    }
    FORWARD_WM_SIZE(window, state, width, height, DefWindowProcA);
}

static void onPaint(HWND window) { paintWindow(window); }

static void openDialog(const char* templateName, DLGPROC procedure) {
    DialogBoxParamA(mainWindow.instance, templateName, mainWindow.window, procedure, 0);
}

static void onCommand(HWND window, int id, HWND control, UINT notification) {
    switch (id) {
    case COMMAND_RESTART:
        restartGame(WINDOW_HOOKS);
        break;
    case COMMAND_OPTIONS:
        openDialog(DIALOG_OPTIONS, optionsDialogProc);
        break;
    case COMMAND_HELP:
        openDialog(DIALOG_HELP, helpDialogProc);
        break;
    case COMMAND_ABOUT:
        openDialog(DIALOG_ABOUT, aboutDialogProc);
        break;
    }
    FORWARD_WM_COMMAND(window, id, control, notification, DefWindowProcA);
}

// The square under a client point, or 0 when the point lies outside the board.
static int squareAtPoint(unsigned x, unsigned y) {
    int width = mainWindow.cellWidth;
    int height = mainWindow.cellHeight;
    if (width <= 0 || height <= 0) return 0;
    if (x >= (unsigned)(BOARD_SIDE * width) || y >= (unsigned)(BOARD_SIDE * height)) return 0;
    return squareAt((int)y / height, (int)x / width);
}

// A click on the board plays the human's turn; when the computer answered, the
// score and status marked during the turn are painted before the click ends.
// The point arrives as two unsigned 16-bit words; the cracker has made them signed.
static void onLeftButtonDown(HWND window, BOOL doubleClick, int x, int y, UINT keyFlags) {
    int square = squareAtPoint((unsigned short)x, (unsigned short)y);
    if (square && playHumanTurn(square, WINDOW_HOOKS)) {
        paintWindow(window);
        return;
    }
    FORWARD_WM_LBUTTONDOWN(window, doubleClick, x, y, keyFlags, DefWindowProcA);
}

static void onDestroy(HWND) { PostQuitMessage(0); }

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(window, WM_CREATE, onCreate);
        HANDLE_MSG(window, WM_SIZE, onSize);
        HANDLE_MSG(window, WM_PAINT, onPaint);
        HANDLE_MSG(window, WM_COMMAND, onCommand);
        HANDLE_MSG(window, WM_LBUTTONDOWN, onLeftButtonDown);
        HANDLE_MSG(window, WM_DESTROY, onDestroy);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
