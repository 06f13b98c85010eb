// The game's dialogs and message boxes, found, opened, read and closed as a user
// would. While one is open the main window is disabled and the dialog's own loop
// answers the driver's pings.
#pragma once

#include <windows.h>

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
