/*
 * Renders a text off screen in a chosen font and compares its dark pixels with those of another
 * picture. The bounds found by inkBounds serve as the origins for glyphPixelsApart, so the same
 * glyphs match wherever they lie in their pictures. Both steps share one threshold for what counts
 * as ink.
 */
#include "tests/window/glyphs.h"

#include <string.h>

const unsigned TEXT_INK_BELOW = 0x80; // brightest channel of a text's pixel on the face
const int ROOM_PAST_ADVANCE = 24;
const int DIALOG_POINTS = 9; // the templates' 宋体 9
const int POINTS_PER_INCH = 72;

// All three channels must be dark: 0x7F7F7F is ink, while 0x808080 and a pure blue are not, so
// pale smoothed edges drop out.
static int isTextInk(DWORD pixel) {
    unsigned r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
    return r < TEXT_INK_BELOW && g < TEXT_INK_BELOW && b < TEXT_INK_BELOW;
}

InkBounds inkBounds(const ClientPicture* picture, int skipLeft, int top, int bottom) {
    // Starts inverted so that the first ink pixel sets all four edges; without ink, inkWidth gives
    // minus the picture's width.
    InkBounds ink = {picture->width, picture->height, -1, -1};
    if (bottom > picture->height) bottom = picture->height;
    for (int y = top; y < bottom; y++)
        for (int x = skipLeft; x < picture->width; x++) {
            if (!isTextInk(picture->pixels[y][x])) continue;
            if (x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            if (y < ink.top) ink.top = y;
            if (y > ink.bottom) ink.bottom = y;
        }
    return ink;
}

int inkWidth(InkBounds ink) { return ink.right - ink.left + 1; }

int drawTextInFont(const char* text, HFONT font, ClientPicture* picture) {
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ originalFont = SelectObject(dc, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    int width = size.cx + ROOM_PAST_ADVANCE;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, so row y starts at y * width in bits.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = NULL;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ originalBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, size.cy, WHITENESS);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 0, 0, text, lstrlenA(text));
    // GDI may batch drawing; the flush completes it before the bits are read directly.
    GdiFlush();
    picture->width = width < MAX_PICTURE_SIDE ? width : MAX_PICTURE_SIDE;
    picture->height = size.cy < MAX_PICTURE_SIDE ? size.cy : MAX_PICTURE_SIDE;
    for (int y = 0; y < picture->height; y++)
        memcpy(picture->pixels[y], (DWORD*)bits + y * width, picture->width * sizeof(DWORD));
    // A bitmap still selected into a DC cannot be deleted, so the originals go back first.
    SelectObject(dc, originalBitmap);
    SelectObject(dc, originalFont);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return size.cx;
}

static int inkAt(const ClientPicture* picture, int x, int y) {
    return x < picture->width && y < picture->height && isTextInk(picture->pixels[y][x]);
}

int glyphPixelsApart(const ClientPicture* a, InkBounds inA, const ClientPicture* b, InkBounds inB,
                     int width) {
    // An empty ink starts beyond its picture, so inkAt gives 0 there and the other's ink pixels
    // all count; two empty inks differ by 0.
    if (!width) width = inkWidth(inA) > inkWidth(inB) ? inkWidth(inA) : inkWidth(inB);
    int heightA = inA.bottom - inA.top + 1, heightB = inB.bottom - inB.top + 1;
    int height = heightA > heightB ? heightA : heightB;
    int apart = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            apart += inkAt(a, inA.left + x, inA.top + y) != inkAt(b, inB.left + x, inB.top + y);
    return apart;
}

int dialogPixelHeight() {
    HDC screen = GetDC(NULL);
    // At 96 dots per inch this is 9 * 96 / 72 = 12.
    int height = MulDiv(DIALOG_POINTS, GetDeviceCaps(screen, LOGPIXELSY), POINTS_PER_INCH);
    ReleaseDC(NULL, screen);
    return height;
}
