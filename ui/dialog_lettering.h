// The lettering of the dialogs: the Song face where the template's 宋体 is only a
// substitute, and room for each static text as wide as its font draws it.
#pragma once

#include <windows.h>

// At WM_INITDIALOG: the controls in the small Song face when the template's font is
// not 宋体 itself, then each static text widened (within the dialog) to its text.
void letterDialog(HWND dialog);
// At WM_NCDESTROY: releases the font that letterDialog made, if any.
void releaseDialogLettering();
