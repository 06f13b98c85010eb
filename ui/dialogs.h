// The three modal dialogs of the main window: settings, help and about.
// Each is run with DialogBoxParamA from its template and ends with EndDialog(dialog, 0).
#pragma once

#include <windows.h>

// Template names in the resource script.
#define DIALOG_OPTIONS "OPTION"
#define DIALOG_HELP "HELP"
#define DIALOG_ABOUT "ABOUT"

INT_PTR CALLBACK optionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK helpDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
