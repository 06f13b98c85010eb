#include "ui/text_fit.h"

#include "ui/song_font.h"

// The small face's heights tried, largest first: the dialogs' 9 points at 96 dpi down
// to the smallest still readable.
const int SMALL_TEXT_HEIGHT = 12;
const int SMALLEST_TEXT_HEIGHT = 8;
const int MAX_ROW_TEXTS = 4;

static int textWidth(HDC dc, const char* text) {
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    return size.cx;
}

static int textWidthInFont(HDC dc, HFONT font, const char* text) {
    HGDIOBJ original = SelectObject(dc, font);
    int width = textWidth(dc, text);
    SelectObject(dc, original);
    return width;
}

static int insideLeft(RECT box) { return box.left + TEXT_CLEARANCE; }
static int insideRight(RECT box) { return box.right - TEXT_CLEARANCE; }

// From its place, or moved left as far as it must to end inside the box.
static int leftEdgeInside(RECT box, int placeX, int width) {
    if (placeX + width <= insideRight(box)) return placeX;
    return insideRight(box) - width;
}

// The small face at the largest height at which the text fits the box's width.
static HFONT smallFontThatFits(HDC dc, RECT box, const char* text, int* width) {
    for (int height = SMALL_TEXT_HEIGHT; height >= SMALLEST_TEXT_HEIGHT; height--) {
        HFONT font = createSongFont(height);
        *width = textWidthInFont(dc, font, text);
        if (*width <= insideRight(box) - insideLeft(box) || height == SMALLEST_TEXT_HEIGHT)
            return font;
        DeleteObject(font);
    }
    return NULL;
}

FittedText fitTextInBox(HDC dc, RECT box, POINT place, const char* text) {
    FittedText fitted = {place.x, place.y, NULL};
    int width = textWidth(dc, text);
    if (width > insideRight(box) - insideLeft(box))
        fitted.font = smallFontThatFits(dc, box, text, &width);
    fitted.x = leftEdgeInside(box, place.x, width);
    return fitted;
}

void drawFittedText(HDC dc, const FittedText* fitted, const char* text) {
    int length = lstrlenA(text);
    if (!fitted->font) {
        TextOutA(dc, fitted->x, fitted->y, text, length);
        return;
    }
    TEXTMETRICA own;
    GetTextMetricsA(dc, &own);
    HGDIOBJ original = SelectObject(dc, fitted->font);
    RECT band = {fitted->x, fitted->y, fitted->x + textWidth(dc, text), fitted->y + own.tmHeight};
    ExtTextOutA(dc, fitted->x, fitted->y, ETO_OPAQUE, &band, text, length, NULL);
    SelectObject(dc, original);
}

void releaseFittedText(FittedText* fitted) {
    if (fitted->font) DeleteObject(fitted->font);
    fitted->font = NULL;
}

// 1 when every text of the row, at its place, ends clear of the next and of the box.
static int rowFitsAtPlaces(RECT box, const POINT places[], const int widths[], int count) {
    if (places[0].x < insideLeft(box)) return 0;
    for (int i = 0; i + 1 < count; i++)
        if (places[i].x + widths[i] + TEXT_CLEARANCE > places[i + 1].x) return 0;
    return places[count - 1].x + widths[count - 1] <= insideRight(box);
}

void layOutTextRow(HDC dc, RECT box, const POINT places[], const char* const texts[], int count,
                   int x[]) {
    int widths[MAX_ROW_TEXTS], total = 0;
    if (count > MAX_ROW_TEXTS) count = MAX_ROW_TEXTS;
    for (int i = 0; i < count; i++) {
        widths[i] = textWidth(dc, texts[i]);
        total += widths[i] + (i ? TEXT_CLEARANCE : 0);
    }
    if (rowFitsAtPlaces(box, places, widths, count)) {
        for (int i = 0; i < count; i++) x[i] = places[i].x;
        return;
    }
    int left = box.left + (box.right - box.left - total) / 2;
    for (int i = 0; i < count; i++) {
        x[i] = left;
        left += widths[i] + TEXT_CLEARANCE;
    }
}
