#include "ui/dialog_lettering.h"

#include "ui/song_font.h"

const int DIALOG_MARGIN = 4; // pixels kept between a widened text and the dialog's edge
// Beyond the text's advance: the last glyph's ink may reach past it by a pixel or two.
const int GLYPH_OVERHANG_ROOM = 2;
const int MAX_CONTROL_TEXT = 256;

// The font made for the open dialog (dialogs are modal: one at a time).
static HFONT dialogFont;

static int templateFontIsSong(HWND dialog, HFONT font) {
    HDC dc = GetDC(dialog);
    HGDIOBJ original = SelectObject(dc, font);
    int song = fontIsSong(dc);
    SelectObject(dc, original);
    ReleaseDC(dialog, dc);
    return song;
}

// The template's font in the fallback face, the same size; NULL when the template's
// font is 宋体 or the system has no fallback face.
static HFONT songFontLike(HWND dialog, HFONT templateFont) {
    if (!templateFont || templateFontIsSong(dialog, templateFont)) return NULL;
    LOGFONTA font;
    if (!GetObjectA(templateFont, sizeof font, &font)) return NULL;
    char face[LF_FACESIZE];
    songFaceName(face);
    if (lstrcmpiA(face, font.lfFaceName) == 0) return NULL;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

static void setControlsFont(HWND dialog, HFONT font) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageA(child, WM_SETFONT, (WPARAM)font, FALSE);
}

// 1 for a static control that draws a left-aligned or centred text.
static int isStaticText(HWND control) {
    char className[16];
    GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "Static") != 0) return 0;
    LONG kind = GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK;
    return kind == SS_LEFT || kind == SS_CENTER;
}

static int controlTextWidth(HWND control) {
    char text[MAX_CONTROL_TEXT];
    int length = GetWindowTextA(control, text, sizeof text);
    HDC dc = GetDC(control);
    HGDIOBJ original = SelectObject(dc, (HFONT)SendMessageA(control, WM_GETFONT, 0, 0));
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, length, &size);
    SelectObject(dc, original);
    ReleaseDC(control, dc);
    return size.cx;
}

// A left-aligned text grows to the right, a centred one on both sides; neither past
// the dialog's margin.
static void widenToText(HWND dialog, HWND control) {
    RECT area, client;
    GetWindowRect(control, &area);
    MapWindowPoints(NULL, dialog, (POINT*)&area, 2);
    GetClientRect(dialog, &client);
    int width = area.right - area.left;
    int needed = controlTextWidth(control) + GLYPH_OVERHANG_ROOM;
    if (needed <= width) return;
    int centred = (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_CENTER;
    area.left -= centred ? (needed - width) / 2 : 0;
    area.right = area.left + needed;
    if (area.right > client.right - DIALOG_MARGIN) {
        area.left -= area.right - (client.right - DIALOG_MARGIN);
        area.right = client.right - DIALOG_MARGIN;
    }
    if (area.left < DIALOG_MARGIN) area.left = DIALOG_MARGIN;
    MoveWindow(control, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
}

void letterDialog(HWND dialog) {
    releaseDialogLettering();
    dialogFont = songFontLike(dialog, (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0));
    if (dialogFont) setControlsFont(dialog, dialogFont);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (isStaticText(child)) widenToText(dialog, child);
}

void releaseDialogLettering() {
    if (dialogFont) DeleteObject(dialogFont);
    dialogFont = NULL;
}
