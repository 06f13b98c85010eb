/*
 * Works the game's dialogs from the driver's process through window messages alone. A dialog is
 * opened by a button or a command, awaited by polling for its caption, and the handle found is
 * then passed to the functions that read, click and close it. Messages that open or close a dialog
 * are posted, so the driver does not wait inside the modal loop; reads and clicks on its controls
 * are sent with a timeout, so that their effect is there on return.
 */
#include "tests/window/game_dialogs.h"

#include "rules/board.h"
#include "tests/window/game_process.h"
#include "tests/window/input.h"
#include "ui/dialog_ids.h"

const char* const SETTINGS_CAPTION = "选项";
const DWORD DIALOG_POLL_MS = 10;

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
        Sleep(DIALOG_POLL_MS);
    }
    // The box can be visible while its thread is still busy with it; an answered ping shows that
    // the thread handles messages again. A timeout is ignored and the dialog returned all the
    // same.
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
    // GetGUIThreadInfo fails unless the size is set; the key then goes to the dialog itself.
    info.cbSize = sizeof info;
    HWND target = dialog;
    if (GetGUIThreadInfo(game.process.dwThreadId, &info) && info.hwndFocus &&
        (info.hwndFocus == dialog || IsChild(dialog, info.hwndFocus)))
        target = info.hwndFocus;
    // The scan code belongs in bits 16 to 23 above a repeat count of 1; bits 30 and 31 mark a
    // release. Enter, with scan code 0x1C, gives 0x001C0001 down and 0xC01C0001 up.
    UINT scanCode = MapVirtualKeyA((UINT)key, MAPVK_VK_TO_VSC);
    PostMessageA(target, WM_KEYDOWN, key, 1 | (scanCode << 16));
    PostMessageA(target, WM_KEYUP, key, 1 | (scanCode << 16) | (3u << 30));
}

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
    // A dialog that is only hidden counts as closed too.
    while (IsWindow(dialog) && IsWindowVisible(dialog)) {
        if (GetTickCount() - start > DIALOG_TIMEOUT_MS) return 0;
        Sleep(DIALOG_POLL_MS);
    }
    return waitUntilIdle();
}

void controlText(HWND control, char* text, int size) {
    text[0] = '\0';
    DWORD_PTR copied = 0;
    // The size includes the terminator and must be at least 1; a timeout leaves an empty text.
    if (!SendMessageTimeoutA(control, WM_GETTEXT, size, (LPARAM)text, SMTO_NORMAL,
                             DIALOG_TIMEOUT_MS, &copied))
        text[0] = '\0';
}

int isChecked(HWND dialog, int control) {
    DWORD_PTR state = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, control), BM_GETCHECK, 0, 0, SMTO_NORMAL,
                        DIALOG_TIMEOUT_MS, &state);
    return state == BST_CHECKED;
}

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
    HWND dialog = openDialogByButton(COMMAND_SETTINGS, SETTINGS_CAPTION);
    if (!dialog) return 0;
    // A click flips the box, so it is clicked only on a difference. The argument must be exactly 0
    // or 1, as isChecked returns.
    if (isChecked(dialog, IDC_COMPUTER_BLACK) != computerPlaysBlack)
        clickControl(dialog, IDC_COMPUTER_BLACK);
    clickControl(dialog, IDC_LEVEL_1 + level - MIN_LEVEL);
    if (!closeDialog(dialog, CLOSE_BY_OK)) return 0;
    // The mirror follows only after the dialog has closed; a failure above leaves it unchanged.
    settings.computerPlaysBlack = computerPlaysBlack;
    settings.level = level;
    return 1;
}
