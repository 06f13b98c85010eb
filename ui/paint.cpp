/*
 * Repaints the score box, the status box and all 64 cells from the current board and game state,
 * with one set of pens and brushes shared by the whole pass. Nothing is skipped by position:
 * BeginPaint clips the output to the update area, so only invalidated parts change on screen. Each
 * box or cell fills its background before its text or disc goes on top.
 */
#include "ui/paint.h"

#include "rules/board.h"
#include "rules/texts.h"
#include "ui/drawing.h"
#include "ui/layout.h"

const int SCORE_TEXTS = 3;

// A count as exactly two decimal digits: 2 is "02".
static void formatCount(int count, char text[3]) {
    // Holds for 0 to 99, which covers a full board: 64 gives '6' and '4'.
    text[0] = (char)('0' + count / 10);
    text[1] = (char)('0' + count % 10);
    text[2] = '\0';
}

static void drawBox(const DrawingTools* tools, HDC dc, PanelRect place) {
    RECT box = panelRect(place);
    selectTools(tools, dc, COLOR_LIGHT_GREY, COLOR_BOARD_BLUE);
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

// White's count, the colon, black's count: at their places where the font's widths
// keep them apart, else side by side in the box.
static void drawScore(const DrawingTools* tools, HDC dc) {
    drawBox(tools, dc, SCORE_BOX);
    DiscCount count = countDiscs();
    char white[3], black[3];
    formatCount(count.white, white);
    formatCount(count.black, black);
    const char* const texts[SCORE_TEXTS] = {white, ":", black};
    const PaletteColor colors[SCORE_TEXTS] = {COLOR_WHITE, COLOR_BLACK, COLOR_BLACK};
    POINT places[SCORE_TEXTS] = {panelPoint(WHITE_COUNT_PLACE), panelPoint(COLON_PLACE),
                                 panelPoint(BLACK_COUNT_PLACE)};
    int x[SCORE_TEXTS];
    layOutTextRow(dc, panelRect(SCORE_BOX), places, texts, SCORE_TEXTS, x);
    for (int i = 0; i < SCORE_TEXTS; i++) drawText(dc, x[i], places[i].y, texts[i], colors[i]);
}

static void drawStatus(const DrawingTools* tools, HDC dc) {
    drawBox(tools, dc, STATUS_BOX);
    const char* text = TEXT_PROMPT;
    if (gameState.gameOver) {
        DiscCount count = countDiscs();
        text = resultText(count.black, count.white);
    }
    drawTextInBox(dc, panelRect(STATUS_BOX), panelPoint(STATUS_TEXT_PLACE), text, COLOR_BLACK);
}

// One cell: blue with a black outline, a light-grey top and left edge, its disc.
static void drawCell(const DrawingTools* tools, HDC dc, int row, int column) {
    RECT cell = cellRect(row, column);
    // Selected anew for each cell, since drawing the previous one left other tools in the device
    // context.
    selectTools(tools, dc, COLOR_BLACK, COLOR_BOARD_BLUE);
    Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
    // The grey lines must follow Rectangle, as they cover its black top and left edges. LineTo
    // leaves out its end point, so they stop at bottom - 1 and right - 1, inside the cell; the
    // black right and bottom edges otherwise remain.
    SelectObject(dc, tools->pens[COLOR_LIGHT_GREY]);
    MoveToEx(dc, cell.left, cell.top, NULL);
    LineTo(dc, cell.left, cell.bottom);
    MoveToEx(dc, cell.left, cell.top, NULL);
    LineTo(dc, cell.right, cell.top);
    drawDisc(tools, dc, cell, board[squareAt(row, column)]);
}

void paintWindow(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    DrawingTools tools;
    createDrawingTools(&tools, dc,
                       colorBit(COLOR_LIGHT_GREY) | colorBit(COLOR_DISC_GREY) |
                           colorBit(COLOR_BLACK) | colorBit(COLOR_WHITE),
                       colorBit(COLOR_BOARD_BLUE) | colorBit(COLOR_BLACK) | colorBit(COLOR_WHITE) |
                           colorBit(COLOR_DISC_GREY));
    drawScore(&tools, dc);
    drawStatus(&tools, dc);
    for (int column = 0; column < BOARD_SIDE; column++)
        for (int row = 0; row < BOARD_SIDE; row++) drawCell(&tools, dc, row, column);
    // Must come before EndPaint: it selects the original pen and brush back into the device
    // context, which EndPaint releases.
    deleteDrawingTools(&tools, dc);
    EndPaint(window, &paint);
}
