// Colors, pens and brushes, disc shapes and texts: the pieces that the paint
// pass and the immediate drawing of a turn share.
#pragma once

#include <windows.h>

#include "ui/text_fit.h"

enum PaletteColor {
    COLOR_BOARD_BLUE = 0,
    COLOR_LIGHT_GREY,
    COLOR_DISC_GREY,
    COLOR_BLACK,
    COLOR_WHITE,
    PALETTE_SIZE
};

const COLORREF PALETTE[PALETTE_SIZE] = {
    0xF07D7D, // board blue: cells, boxes, text background, erasing a disc
    0xDCDCDC, // light grey: box outlines, top and left cell edges
    0xC8C8C8, // disc grey: white disc body, black disc's first highlight
    0x000000, // black: cell outlines, black disc body, texts
    0xFFFFFF, // white: highlights, the white count
};

// Bit masks of the palette colors, to say which pens or brushes to create.
inline unsigned colorBit(PaletteColor color) { return 1u << color; }

// The pens and brushes that one drawing operation creates at its start and
// deletes at its end; entries it did not ask for stay NULL.
struct DrawingTools {
    HPEN pens[PALETTE_SIZE];
    HBRUSH brushes[PALETTE_SIZE];
    HGDIOBJ originalPen; // the device context's own, selected back before deleting
    HGDIOBJ originalBrush;
};

void createDrawingTools(DrawingTools* tools, HDC dc, unsigned penColors, unsigned brushColors);
void deleteDrawingTools(DrawingTools* tools, HDC dc);
void selectTools(const DrawingTools* tools, HDC dc, PaletteColor pen, PaletteColor brush);

// Draws the disc of a board cell value (BLACK or WHITE; EMPTY draws nothing) in the
// cell; needs the pens and brushes of black, disc grey and white.
void drawDisc(const DrawingTools* tools, HDC dc, RECT cell, int cellValue);
// The body color of a disc: black for BLACK, disc grey for WHITE.
PaletteColor discBodyColor(int cellValue);
// A text with its top-left corner at (x, y), on board blue.
void drawText(HDC dc, int x, int y, const char* text, PaletteColor textColor);
// A text of a panel box where the box fits it (ui/text_fit.h), on board blue.
void drawTextInBox(HDC dc, RECT box, POINT place, const char* text, PaletteColor textColor);
// Sends what was drawn outside a paint pass to the screen at once, while the
// message loop is blocked.
void showDrawing();
