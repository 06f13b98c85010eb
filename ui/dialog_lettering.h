// The lettering of the dialogs and the pass notice's message box: the Song face where
// their font is only a substitute (Wine without 宋体), and room for each static text
// of a dialog as wide as its font draws it.
#pragma once

#include <windows.h>

// At WM_INITDIALOG: the controls in the small Song face when the template's font is
// not 宋体 itself, then each static text widened (within the dialog) to its text.
void letterDialog(HWND dialog);
// At the message box's activation: its controls in the Song face when its font is a
// substitute (the box has laid itself out; the Song face draws its Chinese as wide).
void letterMessageBox(HWND box);
// At WM_NCDESTROY, or once the message box is closed: releases the font made, if any.
void releaseDialogLettering();
