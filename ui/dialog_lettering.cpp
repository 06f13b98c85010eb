#include "ui/dialog_lettering.h"

#include "ui/song_font.h"

const int DIALOG_MARGIN = 4; // pixels kept between a widened text and the dialog's edge
// Beyond the text's advance: the last glyph's ink may reach past it by a pixel or two.
const int GLYPH_OVERHANG_ROOM = 2;
const int MAX_CONTROL_TEXT = 256;

// The font made for the open dialog or message box (both modal: one at a time).
static HFONT dialogFont;

// 1 when the system draws the font in another face than it names: a substitute.
static int isSubstitute(HWND window, HFONT font, const LOGFONTA* named) {
    HDC dc = GetDC(window);
    HGDIOBJ original = SelectObject(dc, font);
    char drawn[LF_FACESIZE] = "";
    GetTextFaceA(dc, LF_FACESIZE, drawn);
    SelectObject(dc, original);
    ReleaseDC(window, dc);
    return lstrcmpiA(drawn, named->lfFaceName) != 0;
}

// The font in the Song face, the same size; NULL when the system draws the font in
// its own face or has no face to offer instead.
static HFONT songFontLike(HWND window, HFONT font) {
    LOGFONTA named;
    if (!font || !GetObjectA(font, sizeof named, &named) || !isSubstitute(window, font, &named))
        return NULL;
    char face[LF_FACESIZE];
    songFaceName(face);
    if (lstrcmpiA(face, named.lfFaceName) == 0) return NULL;
    lstrcpynA(named.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectA(&named);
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

// The controls' font in the Song face where theirs is a substitute.
static void useSongFace(HWND window, HFONT font) {
    releaseDialogLettering();
    dialogFont = songFontLike(window, font);
    if (dialogFont) setControlsFont(window, dialogFont);
}

void letterDialog(HWND dialog) {
    useSongFace(dialog, (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0));
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (isStaticText(child)) widenToText(dialog, child);
}

void letterMessageBox(HWND box) {
    HWND text = NULL;
    for (HWND child = GetWindow(box, GW_CHILD); child && !text;
         child = GetWindow(child, GW_HWNDNEXT))
        if (isStaticText(child)) text = child;
    HFONT font = text ? (HFONT)SendMessageA(text, WM_GETFONT, 0, 0) : NULL;
    if (!dialogFont || font != dialogFont) useSongFace(box, font);
}

void releaseDialogLettering() {
    if (dialogFont) DeleteObject(dialogFont);
    dialogFont = NULL;
}
