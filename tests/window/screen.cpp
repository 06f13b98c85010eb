/*
 * Compares what the game shows on the screen with what it should show, pixel by pixel. One half
 * copies a screen rectangle through a temporary canvas into a picture, and the readers then look
 * only at that copy. The other half draws the expected cells, boxes and texts on a black canvas of
 * the picture's size and counts the pixels that differ, zero meaning a match. The readers without
 * a picture argument share captured, so captureWindow has to run before them. The expected board
 * and counts come from the mirror's current state, which must hold the wanted position before a
 * comparison.
 */
#include "tests/window/screen.h"

#include <stdio.h>
#include <string.h>

#include "rules/texts.h"
#include "tests/window/game_process.h"

ClientPicture captured;

// A DIB pixel holds red in its high colour byte and a COLORREF holds it in the low one, so the two
// never compare directly: 0x00FF8000 becomes RGB(255, 128, 0), which is 0x000080FF. The unused top
// byte is dropped.
static COLORREF colorOfDibPixel(DWORD pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// CLR_INVALID has its top byte set, which no result of RGB has, so a point off the picture matches
// no real colour and counts as a difference.
COLORREF pictureColor(const ClientPicture* picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture->width || y >= picture->height) return CLR_INVALID;
    return colorOfDibPixel(picture->pixels[y][x]);
}

void readPictureBoard(const ClientPicture* picture, Board result) {
    // Entries that squareAt never yields in the loops below stay EMPTY.
    for (int i = 0; i < BOARD_CELLS; i++) result[i] = EMPTY;
    for (int row = 0; row < 8; row++) {
        for (int column = 0; column < 8; column++) {
            RECT cell = cellRectOf(row, column);
            COLORREF probe =
                pictureColor(picture, cell.left + PROBE_OFFSET, cell.top + PROBE_OFFSET);
            // Stays when the probe has none of the three colours, which includes a probe point
            // outside the picture.
            int value = UNKNOWN_CELL;
            if (probe == BLACK_COLOR) value = BLACK;
            // A white disc has a grey body, as in WHITE_DISC; white itself is only its highlight.
            if (probe == DISC_GREY) value = WHITE;
            if (probe == BOARD_BLUE) value = EMPTY;
            result[squareAt(row, column)] = value;
        }
    }
}

// Only the first width pixels of each row count, because the rest of a row may still hold pixels
// of an earlier, wider picture.
int picturesEqual(const ClientPicture* a, const ClientPicture* b) {
    if (a->width != b->width || a->height != b->height) return 0;
    for (int y = 0; y < a->height; y++)
        if (memcmp(a->pixels[y], b->pixels[y], a->width * sizeof(DWORD)) != 0) return 0;
    return 1;
}

// --- A canvas: a top-down 32-bit DIB section selected into a memory DC, black
// when it is opened.

struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    // The bitmap the DC was created with, kept so that closeCanvas can put it back.
    HGDIOBJ original;
    // Memory of the DIB section: it belongs to bitmap and is gone after closeCanvas.
    DWORD* bits;
    int width, height;
};

static void openCanvas(Canvas* canvas, int width, int height) {
    HDC screen = GetDC(NULL);
    canvas->dc = CreateCompatibleDC(screen);
    ReleaseDC(NULL, screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top-down, so pixel (x, y) is bits[y * width + x]. Rows
    // of 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    canvas->bitmap =
        CreateDIBSection(canvas->dc, &info, DIB_RGB_COLORS, (void**)&canvas->bits, NULL, 0);
    canvas->original = SelectObject(canvas->dc, canvas->bitmap);
    canvas->width = width;
    canvas->height = height;
}

static void closeCanvas(Canvas* canvas) {
    // A bitmap cannot be deleted while a DC has it selected, so the original goes back first, then
    // the bitmap and the DC are deleted.
    SelectObject(canvas->dc, canvas->original);
    DeleteObject(canvas->bitmap);
    DeleteDC(canvas->dc);
}

// Has no bounds check, unlike pictureColor: the caller keeps x and y inside the canvas and calls
// GdiFlush after the last drawing.
static COLORREF canvasColor(const Canvas* canvas, int x, int y) {
    return colorOfDibPixel(canvas->bits[(size_t)y * canvas->width + x]);
}

// A canvas holding the screen rectangle as Wine's GDI shows it.
static void grabScreenArea(Canvas* canvas, RECT screenArea) {
    int width = screenArea.right - screenArea.left, height = screenArea.bottom - screenArea.top;
    openCanvas(canvas, width, height);
    HDC screen = GetDC(NULL);
    BitBlt(canvas->dc, 0, 0, width, height, screen, screenArea.left, screenArea.top, SRCCOPY);
    ReleaseDC(NULL, screen);
    // GDI may batch its calls; the flush makes sure the copy has reached the bitmap before bits is
    // read directly.
    GdiFlush();
}

// --- The screen through Wine's GDI.

void captureWindow() {
    POINT origin = clientOrigin();
    RECT area = {origin.x, origin.y, origin.x + game.clientWidth, origin.y + game.clientHeight};
    grabScreenPicture(area, &captured);
}

COLORREF capturedPixel(int x, int y) { return pictureColor(&captured, x, y); }

// Right and bottom are exclusive. Points outside the capture never match a real colour.
int countPixelsOf(RECT area, COLORREF color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
            if (capturedPixel(x, y) == color) count++;
    return count;
}

// Found by subtraction: a 10 x 4 area with 25 matching pixels gives 15. Points outside the capture
// therefore count as differing.
int countPixelsNot(RECT area, COLORREF color) {
    return (area.right - area.left) * (area.bottom - area.top) - countPixelsOf(area, color);
}

void readScreenBoard(Board screen) { readPictureBoard(&captured, screen); }

int countScreenPixelsOf(RECT screenArea, COLORREF color) {
    // An empty or inverted rectangle returns before a canvas is opened, so there is nothing to
    // close.
    if (screenArea.right <= screenArea.left || screenArea.bottom <= screenArea.top) return 0;
    Canvas canvas;
    grabScreenArea(&canvas, screenArea);
    int count = 0;
    for (int i = 0; i < canvas.width * canvas.height; i++)
        if (colorOfDibPixel(canvas.bits[i]) == color) count++;
    closeCanvas(&canvas);
    return count;
}

void grabScreenPicture(RECT screenArea, ClientPicture* picture) {
    // Too large an area loses its right and bottom parts: left 200 and right 1500 become 200 and
    // 1224. The rectangle is passed by value, so the caller's own stays as it was.
    if (screenArea.right - screenArea.left > MAX_PICTURE_SIDE)
        screenArea.right = screenArea.left + MAX_PICTURE_SIDE;
    if (screenArea.bottom - screenArea.top > MAX_PICTURE_SIDE)
        screenArea.bottom = screenArea.top + MAX_PICTURE_SIDE;
    // Set before the early return, so an empty area leaves an empty picture rather than the
    // previous one.
    picture->width = picture->height = 0;
    if (screenArea.right <= screenArea.left || screenArea.bottom <= screenArea.top) return;
    Canvas canvas;
    grabScreenArea(&canvas, screenArea);
    // Copied row by row because the strides differ: a picture row is MAX_PICTURE_SIDE pixels long,
    // a canvas row only width.
    for (int y = 0; y < canvas.height; y++)
        memcpy(picture->pixels[y], canvas.bits + (size_t)y * canvas.width,
               canvas.width * sizeof(DWORD));
    picture->width = canvas.width;
    picture->height = canvas.height;
    closeCanvas(&canvas);
}

int savePicture(const ClientPicture* picture, const char* path) {
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = picture->width;
    info.biHeight = -picture->height; // top-down, row by row
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    // Always a multiple of four, as BMP rows must be, so no padding is written.
    DWORD rowBytes = (DWORD)picture->width * sizeof(DWORD);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    // For a picture of 400 x 300 this is 54 bytes of headers plus 1600 * 300, 480054 in all.
    file.bfSize = file.bfOffBits + rowBytes * picture->height;
    FILE* out = fopen(path, "wb");
    if (!out) return 0;
    int written =
        fwrite(&file, sizeof file, 1, out) == 1 && fwrite(&info, sizeof info, 1, out) == 1;
    for (int y = 0; y < picture->height && written; y++)
        written = fwrite(picture->pixels[y], rowBytes, 1, out) == 1;
    // fclose stands first so that the file is closed even after a failed write; it also reports
    // errors in flushing buffered data. A failure can leave a partial file at the path.
    return fclose(out) == 0 && written;
}

// --- What the game should show.

// Pens and brushes of one rendering, created as needed and deleted together.
const int MAX_RENDER_TOOLS = 8;
struct RenderTools {
    HGDIOBJ objects[MAX_RENDER_TOOLS];
    int count;
    HGDIOBJ originalPen, originalBrush;
};

// Has to run before the first selectColors, while the DC still holds its own pen and brush.
static void beginTools(RenderTools* tools, HDC dc) {
    tools->count = 0;
    tools->originalPen = GetCurrentObject(dc, OBJ_PEN);
    tools->originalBrush = GetCurrentObject(dc, OBJ_BRUSH);
}

// Selects a one-pixel solid pen and a solid brush.
static void selectColors(RenderTools* tools, HDC dc, COLORREF pen, COLORREF brush) {
    // Each call takes two of the eight slots, so four calls fit before endTools; a further one
    // changes nothing and the DC keeps its current colours.
    if (tools->count + 2 > MAX_RENDER_TOOLS) return;
    HGDIOBJ newPen = CreatePen(PS_SOLID, 0, pen), newBrush = CreateSolidBrush(brush);
    tools->objects[tools->count++] = newPen;
    tools->objects[tools->count++] = newBrush;
    SelectObject(dc, newPen);
    SelectObject(dc, newBrush);
}

// The originals go back first, since a pen or brush must not be deleted while selected. They also
// stay recorded, so the tools can be filled again without another beginTools, as renderDisc does.
static void endTools(RenderTools* tools, HDC dc) {
    SelectObject(dc, tools->originalPen);
    SelectObject(dc, tools->originalBrush);
    for (int i = 0; i < tools->count; i++) DeleteObject(tools->objects[i]);
    tools->count = 0;
}

// UnionRect ignores an empty rectangle, so an all-zero one leaves the area unchanged.
static void unionInto(RECT* area, RECT more) {
    RECT both;
    UnionRect(&both, area, &more);
    *area = both;
}

// The texts of a box where the game places them (ui/text_fit.h): the score's as one
// row, each other text fitted into its box.
static void placeBoxTexts(HDC dc, RECT box, const BoxText* texts, int count, int asRow,
                          FittedText placed[]) {
    // Room for MAX_BOX_TEXTS entries: count must not exceed it, which boxDifferences ensures by
    // clamping.
    POINT places[MAX_BOX_TEXTS];
    const char* strings[MAX_BOX_TEXTS];
    for (int i = 0; i < count; i++) {
        places[i] = placePoint(texts[i].point);
        strings[i] = texts[i].text;
        placed[i] = fitTextInBox(dc, box, places[i], texts[i].text);
    }
    if (!asRow) return;
    int x[MAX_BOX_TEXTS];
    layOutTextRow(dc, box, places, strings, count, x);
    for (int i = 0; i < count; i++) {
        // In a row the position from the single fitting is replaced: x comes from layOutTextRow
        // for all texts together, y from each text's own point.
        releaseFittedText(&placed[i]);
        placed[i].x = x[i];
        placed[i].y = places[i].y;
    }
}

// The band a fitted text covers: its width in its font, a line of the own font high.
static RECT drawnExtent(HDC dc, const FittedText* placed, const char* text) {
    TEXTMETRICA own;
    // Measured before the fitted font is selected, so the height is that of the DC's own font. A
    // text at (10, 20), 60 wide, with an own font 16 high covers (10, 20) - (70, 36).
    GetTextMetricsA(dc, &own);
    HGDIOBJ original = placed->font ? SelectObject(dc, placed->font) : NULL;
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    if (original) SelectObject(dc, original);
    RECT extent = {placed->x, placed->y, placed->x + size.cx, placed->y + own.tmHeight};
    return extent;
}

RECT textExtentAt(ExpectedRect box, ExpectedPoint point, const char* text) {
    // Measuring needs only a font, so a bare memory DC without a canvas is enough; the colour
    // given below plays no part.
    HDC dc = CreateCompatibleDC(NULL);
    BoxText one = {point, text, BLACK_COLOR};
    FittedText placed;
    placeBoxTexts(dc, placeRect(box), &one, 1, 0, &placed);
    RECT extent = drawnExtent(dc, &placed, text);
    releaseFittedText(&placed);
    DeleteDC(dc);
    return extent;
}

static int countDifferences(const ClientPicture* picture, const Canvas* canvas, RECT area) {
    int differences = 0;
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
            if (canvasColor(canvas, x, y) != pictureColor(picture, x, y)) differences++;
    return differences;
}

// Draws the box and its texts as expected, widening the compared area by each text's extent, so
// that a text reaching past the box is checked there too.
int boxDifferences(const ClientPicture* picture, ExpectedRect box, const BoxText* texts,
                   int textCount, int asRow, RECT extra) {
    Canvas canvas;
    openCanvas(&canvas, picture->width, picture->height);
    RECT area = placeRect(box), compared = area;
    RenderTools tools;
    beginTools(&tools, canvas.dc);
    selectColors(&tools, canvas.dc, LIGHT_GREY, BOARD_BLUE);
    Rectangle(canvas.dc, area.left, area.top, area.right, area.bottom);
    endTools(&tools, canvas.dc);
    // Text drawn in a DC's default opaque mode fills its background with this colour, which would
    // otherwise be white.
    SetBkColor(canvas.dc, BOARD_BLUE);
    FittedText placed[MAX_BOX_TEXTS];
    if (textCount > MAX_BOX_TEXTS) textCount = MAX_BOX_TEXTS;
    placeBoxTexts(canvas.dc, area, texts, textCount, asRow, placed);
    for (int i = 0; i < textCount; i++) {
        SetTextColor(canvas.dc, texts[i].color);
        drawFittedText(canvas.dc, &placed[i], texts[i].text);
        unionInto(&compared, drawnExtent(canvas.dc, &placed[i], texts[i].text));
        releaseFittedText(&placed[i]);
    }
    GdiFlush();
    unionInto(&compared, extra);
    RECT client = {0, 0, picture->width, picture->height};
    // Clipping to the picture, which has the canvas's size, keeps canvasColor within bits.
    IntersectRect(&compared, &compared, &client);
    int differences = countDifferences(picture, &canvas, compared);
    closeCanvas(&canvas);
    return differences;
}

// The ellipses of a disc, inset from the cell's edges: the body, then the
// highlights towards the top-left.
struct ExpectedEllipse {
    COLORREF color;
    // Distances inwards from each side of the cell, so the ellipse grows with the cell: in a cell
    // 60 wide, a left of 14 and a right of 32 span 14 to 28.
    int left, top, right, bottom;
};
// The order matters: each ellipse is painted over the ones before it.
static const ExpectedEllipse BLACK_DISC[] = {
    {BLACK_COLOR, 5, 5, 5, 5}, {DISC_GREY, 14, 14, 32, 32}, {WHITE_COLOR, 17, 17, 35, 35}};
static const ExpectedEllipse WHITE_DISC[] = {{DISC_GREY, 5, 5, 5, 5},
                                             {WHITE_COLOR, 14, 14, 32, 32}};

// Expects tools already begun on this DC. Any value but BLACK is drawn as a white disc, so
// renderCell filters out the others.
static void renderDisc(RenderTools* tools, HDC dc, RECT cell, int value) {
    const ExpectedEllipse* shape = value == BLACK ? BLACK_DISC : WHITE_DISC;
    // Must match the lengths of the two tables above.
    int count = value == BLACK ? 3 : 2;
    for (int i = 0; i < count; i++) {
        selectColors(tools, dc, shape[i].color, shape[i].color);
        Ellipse(dc, cell.left + shape[i].left, cell.top + shape[i].top, cell.right - shape[i].right,
                cell.bottom - shape[i].bottom);
        endTools(tools, dc);
    }
}

// A blue cell with a black outline, a light-grey top and left edge, and its disc.
static void renderCell(HDC dc, RECT cell, int value) {
    RenderTools tools;
    beginTools(&tools, dc);
    selectColors(&tools, dc, BLACK_COLOR, BOARD_BLUE);
    // Draws the whole outline in black; the grey lines then cover its top and left. LineTo leaves
    // out its end point, so in a cell of 50 x 50 the left line ends at (0, 49), which turns grey,
    // while (49, 49) stays black.
    Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
    selectColors(&tools, dc, LIGHT_GREY, BOARD_BLUE);
    MoveToEx(dc, cell.left, cell.top, NULL);
    LineTo(dc, cell.left, cell.bottom);
    MoveToEx(dc, cell.left, cell.top, NULL);
    LineTo(dc, cell.right, cell.top);
    endTools(&tools, dc);
    if (value == BLACK || value == WHITE) renderDisc(&tools, dc, cell, value);
}

int boardDifferences(const ClientPicture* picture) {
    Canvas canvas;
    openCanvas(&canvas, picture->width, picture->height);
    for (int row = 0; row < 8; row++)
        for (int column = 0; column < 8; column++)
            renderCell(canvas.dc, cellRectOf(row, column), board[squareAt(row, column)]);
    GdiFlush();
    RECT area = {0, 0, 8 * game.cellWidth, 8 * game.cellHeight};
    int differences = countDifferences(picture, &canvas, area);
    closeCanvas(&canvas);
    return differences;
}

// Two digits with a leading zero, 2 as "02" and 64 as "64"; count must lie within 0 to 99.
static void formatCount(int count, char text[3]) {
    text[0] = (char)('0' + count / 10);
    text[1] = (char)('0' + count % 10);
    text[2] = '\0';
}

int pictureShowsScore(const ClientPicture* picture) {
    DiscCount count = countDiscs();
    char white[3], black[3];
    formatCount(count.white, white);
    formatCount(count.black, black);
    BoxText texts[3] = {{WHITE_COUNT_POINT, white, WHITE_COLOR},
                        {COLON_POINT, ":", BLACK_COLOR},
                        {BLACK_COUNT_POINT, black, BLACK_COLOR}};
    RECT none = {0, 0, 0, 0};
    return boxDifferences(picture, SCORE_BOX_PLACE, texts, 3, 1, none) == 0;
}

int pictureShowsStatus(const ClientPicture* picture, const char* text) {
    BoxText texts[1] = {{STATUS_TEXT_POINT, text, BLACK_COLOR}};
    // The extra area is where the thinking text would stand. The rendering leaves it out, so any
    // remains of it in the picture count as differences.
    return boxDifferences(picture, STATUS_BOX_PLACE, texts, 1, 0,
                          textExtentAt(STATUS_BOX_PLACE, THINKING_TEXT_POINT, TEXT_THINKING)) == 0;
}

// Judges only the outline and the ring, not the inside. For a box from 100 to 200 the ring columns
// are 98, 99, 200 and 201, the outline columns 100 and 199. A ring pixel outside the picture
// counts as wrong.
int pictureBoxStandsClear(const ClientPicture* picture, ExpectedRect place) {
    RECT box = placeRect(place);
    int wrong = 0;
    for (int x = box.left - BOX_RING; x < box.right + BOX_RING; x++) {
        for (int y = box.top - BOX_RING; y < box.bottom + BOX_RING; y++) {
            int outside = x < box.left || x >= box.right || y < box.top || y >= box.bottom;
            int outline = !outside && (x == box.left || x == box.right - 1 || y == box.top ||
                                       y == box.bottom - 1);
            COLORREF shown = pictureColor(picture, x, y);
            if (outside && shown != BLACK_COLOR) wrong++;
            if (outline && shown != LIGHT_GREY) wrong++;
        }
    }
    return wrong == 0;
}

int pictureShowsThinking(const ClientPicture* picture) {
    BoxText texts[2] = {{STATUS_TEXT_POINT, TEXT_PROMPT, BLACK_COLOR},
                        {THINKING_TEXT_POINT, TEXT_THINKING, BLACK_COLOR}};
    RECT none = {0, 0, 0, 0};
    // The rendering would reach past the box along with an overlong text and still match, so the
    // clear ring is checked separately.
    return boxDifferences(picture, STATUS_BOX_PLACE, texts, 2, 0, none) == 0 &&
           pictureBoxStandsClear(picture, STATUS_BOX_PLACE);
}

int screenShowsScore() { return pictureShowsScore(&captured); }
int screenShowsStatus(const char* text) { return pictureShowsStatus(&captured, text); }
