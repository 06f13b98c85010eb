// The settings, help and about dialogs. Only the settings dialog changes anything,
// and only the two settings, and only when it is confirmed with OK.
#include "ui/dialogs.h"

#include "rules/board.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_lettering.h"
#include "ui/help_text.h"

// The settings dialog's choices while it is open; copied into the settings on OK.
static int pendingComputerPlaysBlack;
static int pendingLevel;

// The radio button that stands for a level; anything outside 1..7 shows as level 8.
static int levelButton(int level) {
    if (level >= MIN_LEVEL && level < MAX_LEVEL) return IDC_LEVEL_1 + level - MIN_LEVEL;
    return IDC_LEVEL_8;
}

static INT_PTR initOptions(HWND dialog) {
    letterDialog(dialog);
    CheckDlgButton(dialog, IDC_COMPUTER_BLACK,
                   settings.computerPlaysBlack ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, levelButton(settings.level), BST_CHECKED);
    pendingComputerPlaysBlack = settings.computerPlaysBlack;
    pendingLevel = settings.level;
    return TRUE; // the system focuses the first control, OK
}

// The buttons toggle and mark themselves; the pending values follow each click.
static INT_PTR commandOptions(HWND dialog, int control) {
    if (control == IDOK) {
        settings.computerPlaysBlack = pendingComputerPlaysBlack;
        settings.level = pendingLevel;
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (control == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (control == IDC_COMPUTER_BLACK) {
        pendingComputerPlaysBlack = pendingComputerPlaysBlack ? 0 : 1;
    } else if (control >= IDC_LEVEL_1 && control <= IDC_LEVEL_8) {
        pendingLevel = control - IDC_LEVEL_1 + MIN_LEVEL;
    }
    return FALSE;
}

// Every dialog: its lettering released once it and its controls are gone.
static INT_PTR commonMessage(UINT message) {
    if (message == WM_NCDESTROY) releaseDialogLettering();
    return FALSE;
}

// OK, Enter, Esc and the close box all close the help and about boxes.
static INT_PTR closeOnOkOrCancel(HWND dialog, int control) {
    if (control != IDOK && control != IDCANCEL) return FALSE;
    EndDialog(dialog, 0);
    return TRUE;
}

INT_PTR CALLBACK optionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return initOptions(dialog);
    case WM_COMMAND:
        return commandOptions(dialog, LOWORD(wParam));
    }
    return commonMessage(message);
}

INT_PTR CALLBACK helpDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        letterDialog(dialog);
        SendDlgItemMessageA(dialog, IDC_HELP_TEXT, WM_SETTEXT, 0, (LPARAM)HELP_TEXT);
        return TRUE;
    case WM_COMMAND:
        return closeOnOkOrCancel(dialog, LOWORD(wParam));
    }
    return commonMessage(message);
}

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        letterDialog(dialog); // the template shows everything
        return TRUE;
    case WM_COMMAND:
        return closeOnOkOrCancel(dialog, LOWORD(wParam));
    }
    return commonMessage(message);
}
