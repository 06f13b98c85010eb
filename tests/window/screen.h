// The screen as Wine's GDI gives it to the driver: pictures of the game's client
// area copied from the screen, pixel readers over them, and comparisons with what
// the driver's own GDI draws from the rules (the same default font).
#pragma once

#include <windows.h>

#include "rules/board.h"
#include "tests/window/expected_window.h"
#include "ui/text_fit.h"

const int MAX_PICTURE_SIDE = 1024;
const int UNKNOWN_CELL = -1; // a probe that shows neither a disc body nor the board

// A picture of the client area, pixels 0x00RRGGBB as a DIB holds them.
struct ClientPicture {
    int width, height;
    DWORD pixels[MAX_PICTURE_SIDE][MAX_PICTURE_SIDE];
};
// The client area as the last captureWindow found it on the screen.
extern ClientPicture captured;

// --- Reading a picture.
COLORREF pictureColor(const ClientPicture* picture, int x, int y); // CLR_INVALID outside
// The board as the probe points show it (BLACK, WHITE, EMPTY or UNKNOWN_CELL).
void readPictureBoard(const ClientPicture* picture, Board result);
int picturesEqual(const ClientPicture* a, const ClientPicture* b);

// --- The screen through Wine's GDI: captureWindow copies the client area into
// captured, and the readers below look at that copy.
void captureWindow();
COLORREF capturedPixel(int x, int y);
// How many pixels of the rectangle have, or differ from, the color.
int countPixelsOf(RECT area, COLORREF color);
int countPixelsNot(RECT area, COLORREF color);
void readScreenBoard(Board screen);
// How many pixels of a screen rectangle (outside the client area too) have the color.
int countScreenPixelsOf(RECT screenArea, COLORREF color);
// A screen rectangle (at most MAX_PICTURE_SIDE on a side) through Wine's GDI.
void grabScreenPicture(RECT screenArea, ClientPicture* picture);
// Saves the picture as a 32-bit BMP file; 1 when it was written.
int savePicture(const ClientPicture* picture, const char* path);

// --- What the game should show, drawn by the driver from the rules, its texts placed
// as the game places them.
const int MAX_BOX_TEXTS = 4;
struct BoxText {
    ExpectedPoint point;
    const char* text; // GBK
    COLORREF color;
};
// How many pixels differ between the picture and a rendering of a panel box with
// its texts (asRow: laid out as the score's row) over the black background; compared
// are the box, the texts' extents and the extra area (for the extent of a text that
// should be gone).
int boxDifferences(const ClientPicture* picture, ExpectedRect box, const BoxText* texts,
                   int textCount, int asRow, RECT extra);
// The extent of a text of the box drawn from the panel point, as the game fits it.
RECT textExtentAt(ExpectedRect box, ExpectedPoint point, const char* text);
// How many pixels of the board differ between the picture and the mirror's board,
// every cell drawn with its edges and every disc with its highlights.
int boardDifferences(const ClientPicture* picture);
// 1 when the picture's score box shows the mirror's counts, white's first.
int pictureShowsScore(const ClientPicture* picture);
// 1 when the picture's status box shows exactly this text (and nothing of the
// thinking text past the box).
int pictureShowsStatus(const ClientPicture* picture, const char* text);
// 1 when the box's outline is whole and the ring of BOX_RING pixels around it shows
// the black background: nothing drawn in the box reaches past it.
const int BOX_RING = 2;
int pictureBoxStandsClear(const ClientPicture* picture, ExpectedRect place);
// 1 when the picture shows the thinking text over the prompt, inside the status box.
int pictureShowsThinking(const ClientPicture* picture);
// The same three for the last capture.
int screenShowsScore();
int screenShowsStatus(const char* text);
