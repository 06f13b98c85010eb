/*
 * Redraws the score box, the status box and all 64 cells from the current game state. paintWindow
 * creates the pens and brushes once, lends them to the drawing functions and deletes them at the
 * end. Each function fills its background first and puts text or disc on top, so the order inside
 * them matters.
 */
#include "ui/paint.h"

#include "rules/board.h"
#include "rules/texts.h"
#include "ui/drawing.h"
#include "ui/layout.h"

// A count as exactly two decimal digits: 2 is "02".
static void formatCount(int count, char text[3]) {
    // Works for 0 to 99, which covers the 64 squares: 64 gives '6' and '4'. From 100 on the first
    // character would no longer be a digit.
    text[0] = (char)('0' + count / 10);
    text[1] = (char)('0' + count % 10);
    text[2] = '\0';
}

static void drawBox(const DrawingTools* tools, HDC dc, PanelRect place) {
    RECT box = panelRect(place);
    selectTools(tools, dc, COLOR_LIGHT_GREY, COLOR_BOARD_BLUE);
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
}

static void drawScore(const DrawingTools* tools, HDC dc) {
    drawBox(tools, dc, SCORE_BOX);
    DiscCount count = countDiscs();
    char text[3];
    formatCount(count.white, text);
    drawText(dc, panelX(WHITE_COUNT_PLACE), panelY(WHITE_COUNT_PLACE), text, COLOR_WHITE);
    drawText(dc, panelX(COLON_PLACE), panelY(COLON_PLACE), ":", COLOR_BLACK);
    // Reuses the buffer, so the white count must already be drawn.
    formatCount(count.black, text);
    drawText(dc, panelX(BLACK_COUNT_PLACE), panelY(BLACK_COUNT_PLACE), text, COLOR_BLACK);
}

static void drawStatus(const DrawingTools* tools, HDC dc) {
    drawBox(tools, dc, STATUS_BOX);
    const char* text = TEXT_PROMPT;
    if (gameState.gameOver) {
        DiscCount count = countDiscs();
        text = resultText(count.black, count.white);
    }
    drawText(dc, panelX(STATUS_TEXT_PLACE), panelY(STATUS_TEXT_PLACE), text, COLOR_BLACK);
}

// One cell: blue with a black outline, a light-grey top and left edge, its disc.
static void drawCell(const DrawingTools* tools, HDC dc, int row, int column) {
    RECT cell = cellRect(row, column);
    selectTools(tools, dc, COLOR_BLACK, COLOR_BOARD_BLUE);
    Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
    // Only the pen changes. These lines replace the black outline at the top and left, so they
    // must follow Rectangle.
    SelectObject(dc, tools->pens[COLOR_LIGHT_GREY]);
    MoveToEx(dc, cell.left, cell.top, NULL);
    LineTo(dc, cell.left, cell.bottom);
    // LineTo moved the current position to the bottom-left corner, so the second edge starts again
    // from the top left.
    MoveToEx(dc, cell.left, cell.top, NULL);
    LineTo(dc, cell.right, cell.top);
    drawDisc(tools, dc, cell, board[squareAt(row, column)]);
}

// Also called directly after a click: BeginPaint validates the update area, so the same area is
// not painted again by a later WM_PAINT.
void paintWindow(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    DrawingTools tools;
    // Each color that the functions below select must be requested here, because the other entries
    // stay NULL.
    createDrawingTools(&tools, dc,
                       colorBit(COLOR_LIGHT_GREY) | colorBit(COLOR_DISC_GREY) |
                           colorBit(COLOR_BLACK) | colorBit(COLOR_WHITE),
                       colorBit(COLOR_BOARD_BLUE) | colorBit(COLOR_BLACK) | colorBit(COLOR_WHITE) |
                           colorBit(COLOR_DISC_GREY));
    drawScore(&tools, dc);
    drawStatus(&tools, dc);
    for (int column = 0; column < BOARD_SIDE; column++)
        for (int row = 0; row < BOARD_SIDE; row++) drawCell(&tools, dc, row, column);
    // Needs the device context to select its original objects back, so it comes before EndPaint.
    deleteDrawingTools(&tools, dc);
    EndPaint(window, &paint);
}
