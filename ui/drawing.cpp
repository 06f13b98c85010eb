#include "ui/drawing.h"

#include "rules/board.h"

// One ellipse of a disc, inset from the cell's edges (right and bottom insets
// are taken from the cell's exclusive right and bottom).
struct DiscEllipse {
    PaletteColor color;
    int left, top, right, bottom;
};

const int MAX_DISC_ELLIPSES = 3;

struct DiscShape {
    int ellipseCount;
    DiscEllipse ellipses[MAX_DISC_ELLIPSES];
};

// By cell value: BLACK, WHITE. The body first, then the highlights towards the
// top-left.
static const DiscShape DISC_SHAPES[2] = {
    {3,
     {{COLOR_BLACK, 5, 5, 5, 5}, {COLOR_DISC_GREY, 14, 14, 32, 32}, {COLOR_WHITE, 17, 17, 35, 35}}},
    {2, {{COLOR_DISC_GREY, 5, 5, 5, 5}, {COLOR_WHITE, 14, 14, 32, 32}}},
};

void createDrawingTools(DrawingTools* tools, HDC dc, unsigned penColors, unsigned brushColors) {
    for (int color = 0; color < PALETTE_SIZE; color++) {
        unsigned bit = colorBit((PaletteColor)color);
        tools->pens[color] = (penColors & bit) ? CreatePen(PS_SOLID, 0, PALETTE[color]) : NULL;
        tools->brushes[color] = (brushColors & bit) ? CreateSolidBrush(PALETTE[color]) : NULL;
    }
    tools->originalPen = GetCurrentObject(dc, OBJ_PEN);
    tools->originalBrush = GetCurrentObject(dc, OBJ_BRUSH);
}

void deleteDrawingTools(DrawingTools* tools, HDC dc) {
    SelectObject(dc, tools->originalPen);
    SelectObject(dc, tools->originalBrush);
    for (int color = 0; color < PALETTE_SIZE; color++) {
        if (tools->pens[color]) DeleteObject(tools->pens[color]);
        if (tools->brushes[color]) DeleteObject(tools->brushes[color]);
        tools->pens[color] = NULL;
        tools->brushes[color] = NULL;
    }
}

void selectTools(const DrawingTools* tools, HDC dc, PaletteColor pen, PaletteColor brush) {
    SelectObject(dc, tools->pens[pen]);
    SelectObject(dc, tools->brushes[brush]);
}

void drawDisc(const DrawingTools* tools, HDC dc, RECT cell, int cellValue) {
    if (cellValue != BLACK && cellValue != WHITE) return;
    const DiscShape& shape = DISC_SHAPES[cellValue];
    for (int i = 0; i < shape.ellipseCount; i++) {
        const DiscEllipse& e = shape.ellipses[i];
        selectTools(tools, dc, e.color, e.color);
        Ellipse(dc, cell.left + e.left, cell.top + e.top, cell.right - e.right,
                cell.bottom - e.bottom);
    }
}

PaletteColor discBodyColor(int cellValue) {
    return cellValue == BLACK ? COLOR_BLACK : COLOR_DISC_GREY;
}

static void useTextColors(HDC dc, PaletteColor textColor) {
    SetTextColor(dc, PALETTE[textColor]);
    SetBkColor(dc, PALETTE[COLOR_BOARD_BLUE]);
}

void drawText(HDC dc, int x, int y, const char* text, PaletteColor textColor) {
    useTextColors(dc, textColor);
    TextOutA(dc, x, y, text, lstrlenA(text));
}

void drawTextInBox(HDC dc, RECT box, POINT place, const char* text, PaletteColor textColor) {
    FittedText fitted = fitTextInBox(dc, box, place, text);
    useTextColors(dc, textColor);
    drawFittedText(dc, &fitted, text);
    releaseFittedText(&fitted);
}

// GdiFlush hands the calls that Windows batches to the display. Wine keeps the
// drawing in the window's surface and copies it to the X screen when the thread
// goes idle, or at the next drawing operation once 50 ms have passed; its GdiFlush
// does nothing, but a look at the message queue counts as idle (with no flags it
// handles no events and changes nothing on Windows).
void showDrawing() {
    GdiFlush();
    GetQueueStatus(0);
}
