// The window as it starts: class, title, style and size, the four buttons in the
// panel, the board's cells and edges, the two boxes with their texts, the black
// background between them, the starting position and the icon resource.
#include <stdio.h>
#include <string.h>

#include "rules/texts.h"
#include "tests/window/driver.h"

// Compares the running game's window with fixed expectations and reports each result through
// expect, whose return value lets a check skip steps that depend on a failed one. The frame and
// button checks ask Windows about the live window. The cell, background, box and position checks
// instead read pixels of one captured picture, so layoutChecks takes that picture between the two
// groups. They share the game's measured sizes and the driver's board, which must still hold the
// starting position. The icon check stands apart: it reads the program file, not the window.
struct ExpectedButton {
    int command;
    const char* text;
    int fromBottom; // of the top edge; every button's left edge is 133 from the right
};

// The tops lie 35 apart and a button is 27 high, so 8 rows separate neighbours and 8 remain under
// the last one (35 - 27). The topmost button must stay first: checkBackground takes
// BUTTONS[0].fromBottom as the lower end of the black panel area.
static const ExpectedButton BUTTONS[4] = {
    {10, "重新开始", 140}, {20, "设置...", 105}, {30, "帮助...", 70}, {40, "关于...", 35}};
// Also the right end of the black margin in checkBackground. With a width of 110 it leaves 23
// pixels between a button and the client's right edge.
const int BUTTON_FROM_RIGHT = 133;
const int BUTTON_WIDTH = 110;
const int BUTTON_HEIGHT = 27;
const int ICON_RESOURCE = 105;

static void checkWindowFrame() {
    char className[32], title[128];
    GetClassNameA(game.window, className, sizeof className);
    GetWindowTextA(game.window, title, sizeof title);
    expect(strcmp(className, "dvrl3") == 0, "window class is dvrl3 (%s)", className);
    expect(strcmp(title, "Dovrel黑白棋 Dovrel Othello 3.12") == 0, "window title");
    LONG style = GetWindowLongA(game.window, GWL_STYLE);
    LONG exStyle = GetWindowLongA(game.window, GWL_EXSTYLE);
    // The masked bits are compared with the whole mask because WS_CAPTION is two bits, WS_BORDER
    // and WS_DLGFRAME: a test for nonzero would accept a window with only one of them.
    expect((style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_CAPTION)) ==
               (WS_SYSMENU | WS_MINIMIZEBOX | WS_CAPTION),
           "style has caption, system menu and minimize box (0x%08lx)", style);
    // WS_OVERLAPPED is zero and cannot be tested itself; an overlapped window is one with neither
    // WS_CHILD nor WS_POPUP.
    expect((style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CHILD | WS_POPUP)) == 0,
           "style has no sizing border, no maximize box, is overlapped");
    RECT outer;
    GetWindowRect(game.window, &outer);
    expect(outer.right - outer.left == OUTER_WIDTH && outer.bottom - outer.top == OUTER_HEIGHT,
           "outer size 620 x 482 (%ld x %ld)", outer.right - outer.left, outer.bottom - outer.top);
    RECT frame = {0, 0, 0, 0};
    // Growing an empty rectangle leaves the frame alone: left and top go negative, right and
    // bottom positive. With -3, -22, 3, 3 the frame takes 6 x 25, so the client area must be 614 x
    // 457. The window's own styles go in, so the borders are those of the system the test runs on;
    // FALSE means no menu bar.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int width = OUTER_WIDTH - (frame.right - frame.left);
    int height = OUTER_HEIGHT - (frame.bottom - frame.top);
    expect(game.clientWidth == width && game.clientHeight == height,
           "client size %d x %d is the outer size less the frame (%d x %d)", game.clientWidth,
           game.clientHeight, width, height);
    expect(game.cellWidth > 0 && game.cellHeight > 0 && game.cellWidth >= PROBE_OFFSET + 6 &&
               game.cellHeight >= PROBE_OFFSET + 6,
           "cells of %d x %d pixels", game.cellWidth, game.cellHeight);
    // Compared for equality, not by mask, so an additional class bit such as CS_DBLCLKS fails too.
    DWORD classStyle = GetClassLongA(game.window, GCL_STYLE);
    expect(classStyle == (CS_HREDRAW | CS_VREDRAW), "class style redraws on every size change");
    // Wine answers for another process's class only its style, not its icons.
    if (GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")) {
        // Wine's ntdll exports wine_get_version and the one of Windows does not, so a found
        // address selects this branch, which leaves a note instead of a failed check.
        note("the class icons are not readable from another process under Wine");
    } else {
        HICON classIcon = (HICON)GetClassLongPtrA(game.window, GCLP_HICON);
        HICON smallIcon = (HICON)GetClassLongPtrA(game.window, GCLP_HICONSM);
        expect(classIcon != NULL && smallIcon != NULL, "the class has a large and a small icon");
    }
}

static void checkButtons() {
    int seen = 0;
    for (HWND child = GetWindow(game.window, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // Counted before the child is recognised, so a foreign child window also upsets the total
        // at the end.
        seen++;
        int command = GetDlgCtrlID(child);
        // Buttons are matched by control id, so the order in which Windows lists the children does
        // not matter. It stays NULL for an unknown id, and the loop must then skip the child
        // before expected is used.
        const ExpectedButton* expected = NULL;
        for (int i = 0; i < 4; i++)
            if (BUTTONS[i].command == command) expected = &BUTTONS[i];
        if (!expect(expected != NULL, "child window %d is one of the four buttons", command))
            continue;
        char className[32], text[64];
        GetClassNameA(child, className, sizeof className);
        GetWindowTextA(child, text, sizeof text);
        LONG style = GetWindowLongA(child, GWL_STYLE);
        RECT area;
        GetWindowRect(child, &area);
        // GetWindowRect answers in screen coordinates, while the wanted place is measured from the
        // client edges. The rectangle is passed as two points, so both corners are converted.
        MapWindowPoints(NULL, game.window, (POINT*)&area, 2);
        // In a client area of 614 x 457, the button with command 10 must span 481 to 591 across
        // (614 - 133, then 110 more) and 317 to 344 down (457 - 140, then 27 more).
        RECT wanted = {game.clientWidth - BUTTON_FROM_RIGHT,
                       game.clientHeight - expected->fromBottom,
                       game.clientWidth - BUTTON_FROM_RIGHT + BUTTON_WIDTH,
                       game.clientHeight - expected->fromBottom + BUTTON_HEIGHT};
        // The low four style bits hold the button's type, and BS_PUSHBUTTON is 0, so a default
        // push button (1) fails as well.
        expect(lstrcmpiA(className, "Button") == 0 && strcmp(text, expected->text) == 0 &&
                   (style & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE) &&
                   (style & 0x0F) == BS_PUSHBUTTON,
               "button %d: a visible push button with its text", command);
        expect(EqualRect(&area, &wanted),
               "button %d at %ld,%ld %ld x %ld (wanted %ld,%ld 110 x 27)", command, area.left,
               area.top, area.right - area.left, area.bottom - area.top, wanted.left, wanted.top);
    }
    // The loop sees only children that exist; a missing button shows up only in this count.
    expect(seen == 4, "the window has four child windows (%d)", seen);
}

// Each cell: light-grey top row and left column, black right column and bottom
// row below and right of them, board blue inside (where no disc lies).
static void checkCells() {
    int wrongEdges = 0, wrongInside = 0;
    for (int row = 0; row < 8; row++) {
        for (int column = 0; column < 8; column++) {
            RECT cell = cellRectOf(row, column);
            // The right and bottom of a RECT are exclusive, so these strips are one pixel thick.
            // The black ones start one pixel in, which leaves the top-right and bottom-left corner
            // pixels to the light grey.
            RECT top = {cell.left, cell.top, cell.right, cell.top + 1};
            RECT left = {cell.left, cell.top, cell.left + 1, cell.bottom};
            RECT right = {cell.right - 1, cell.top + 1, cell.right, cell.bottom};
            RECT bottom = {cell.left + 1, cell.bottom - 1, cell.right, cell.bottom};
            wrongEdges += countPixelsNot(top, LIGHT_GREY) + countPixelsNot(left, LIGHT_GREY) +
                          countPixelsNot(right, BLACK_COLOR) + countPixelsNot(bottom, BLACK_COLOR);
            // A 4 x 4 patch just inside the edges, tested under discs too: a disc must not reach
            // into the cell's corner.
            RECT corner = {cell.left + 1, cell.top + 1, cell.left + 5, cell.top + 5};
            wrongInside += countPixelsNot(corner, BOARD_BLUE);
            // In an empty cell the whole inside is tested, the corner patch again with it, so a
            // wrong pixel there counts twice. Only zero passes, so the double count affects just
            // the reported number.
            if (board[squareAt(row, column)] == EMPTY) {
                RECT inside = {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
                wrongInside += countPixelsNot(inside, BOARD_BLUE);
            }
        }
    }
    expect(wrongEdges == 0,
           "cell edges light grey at top and left, black at right and bottom "
           "(%d pixels wrong)",
           wrongEdges);
    expect(wrongInside == 0, "cells board blue inside (%d pixels wrong)", wrongInside);
}

static void checkBackground() {
    int boardRight = 8 * game.cellWidth, boardBottom = 8 * game.cellHeight;
    RECT margin = {boardRight, 0, game.clientWidth - BUTTON_FROM_RIGHT, game.clientHeight};
    RECT below = {0, boardBottom, boardRight, game.clientHeight};
    RECT score = placeRect(SCORE_BOX_PLACE), status = placeRect(STATUS_BOX_PLACE);
    RECT aboveScore = {score.left, 0, game.clientWidth, score.top};
    RECT between = {score.left, score.bottom, game.clientWidth, status.top};
    // This one stops at the status box's right edge; the strip below covers the columns to the
    // right of it.
    RECT belowStatus = {status.left, status.bottom, status.right,
                        game.clientHeight - BUTTONS[0].fromBottom};
    expect(countPixelsNot(margin, BLACK_COLOR) == 0, "black margin right of the board");
    expect(countPixelsNot(below, BLACK_COLOR) == 0, "black rows below the board (%d)",
           game.clientHeight - boardBottom);
    int wrong = countPixelsNot(aboveScore, BLACK_COLOR) + countPixelsNot(between, BLACK_COLOR) +
                countPixelsNot(belowStatus, BLACK_COLOR);
    // The strip right of the boxes, down to the first button.
    RECT strip = {score.right, 0, game.clientWidth, game.clientHeight - BUTTONS[0].fromBottom};
    wrong += countPixelsNot(strip, BLACK_COLOR);
    expect(wrong == 0, "black panel background around the boxes (%d pixels wrong)", wrong);
}

static void checkBoxesAndTexts() {
    RECT score = placeRect(SCORE_BOX_PLACE);
    // Four one-pixel lines, top, bottom, left and right. Each corner pixel lies on two of them.
    RECT outline[4] = {{score.left, score.top, score.right, score.top + 1},
                       {score.left, score.bottom - 1, score.right, score.bottom},
                       {score.left, score.top, score.left + 1, score.bottom},
                       {score.right - 1, score.top, score.right, score.bottom}};
    int wrong = 0;
    for (int i = 0; i < 4; i++) wrong += countPixelsNot(outline[i], LIGHT_GREY);
    expect(wrong == 0, "score box outlined light grey");
    POINT white = placePoint(WHITE_COUNT_POINT), colon = placePoint(COLON_POINT),
          black = placePoint(BLACK_COUNT_POINT);
    // Each text's area ends where the next text starts, and the last one stops short of the
    // outline. These tests only ask for some ink of the right color; the comparison with drawn
    // texts that follows checks the digits themselves.
    RECT whiteText = {white.x, white.y, colon.x, white.y + 14};
    RECT colonText = {colon.x, colon.y, black.x, colon.y + 14};
    RECT blackText = {black.x, black.y, score.right - 1, black.y + 14};
    expect(countPixelsOf(whiteText, WHITE_COLOR) > 0, "white count drawn in white");
    expect(countPixelsOf(colonText, BLACK_COLOR) > 0, "colon drawn in black");
    expect(countPixelsOf(blackText, BLACK_COLOR) > 0, "black count drawn in black");
    BoxText scoreTexts[3] = {{WHITE_COUNT_POINT, "02", WHITE_COLOR},
                             {COLON_POINT, ":", BLACK_COLOR},
                             {BLACK_COUNT_POINT, "02", BLACK_COLOR}};
    RECT none = {0, 0, 0, 0};
    int differences = boxDifferences(&captured, SCORE_BOX_PLACE, scoreTexts, 3, 1, none);
    expect(differences == 0, "score box reads 02 : 02 (%d pixels differ)", differences);
    BoxText prompt[1] = {{STATUS_TEXT_POINT, TEXT_PROMPT, BLACK_COLOR}};
    differences = boxDifferences(&captured, STATUS_BOX_PLACE, prompt, 1, 0, none);
    expect(differences == 0, "status box shows the prompt (%d pixels differ)", differences);
}

static void checkStartingPosition() {
    Board screen;
    readScreenBoard(screen);
    int wrong = 0;
    // Indices in this range that isPlayableSquare rejects are left out of the comparison.
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++)
        if (isPlayableSquare(i) && screen[i] != board[i]) wrong++;
    expect(wrong == 0, "probe points show the starting position (%d cells wrong)", wrong);
    // Rows and columns count from 0 at the top left, so row 3, column 3 is d4 and column 4 is e4.
    RECT d4 = cellRectOf(3, 3), e4 = cellRectOf(3, 4);
    // d4 is white: a grey body with a white highlight; e4 is black: a black body with
    // a grey and, inside it, a white highlight; both highlights lie up and left.
    expect(capturedPixel(d4.left + 20, d4.top + 19) == WHITE_COLOR &&
               capturedPixel(d4.left + 15, d4.top + 19) == WHITE_COLOR &&
               capturedPixel(d4.right - 20, d4.bottom - 19) == DISC_GREY &&
               capturedPixel(e4.left + 20, e4.top + 19) == WHITE_COLOR &&
               capturedPixel(e4.left + 15, e4.top + 19) == DISC_GREY &&
               capturedPixel(e4.right - 20, e4.bottom - 19) == BLACK_COLOR &&
               capturedPixel(e4.left + 3, e4.top + 3) == BOARD_BLUE,
           "discs show their bodies and their highlights towards the top-left");
}

// The icon 105 in the program file: Chinese (PRC), one 32 x 32 image in 16 colors.
static void checkIconResource() {
    // Mapped as data, the program's code does not run; the module serves only for reading
    // resources.
    HMODULE module = LoadLibraryExA(gamePath, NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (!expect(module != NULL, "the program file loads as data")) return;
    WORD chinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    HRSRC group =
        FindResourceExA(module, (LPCSTR)RT_GROUP_ICON, MAKEINTRESOURCEA(ICON_RESOURCE), chinese);
    if (expect(group != NULL, "icon group 105 in Chinese (PRC)")) {
        const BYTE* data = (const BYTE*)LockResource(LoadResource(module, group));
        // An icon group starts with three 16-bit little-endian words, and the third is the number
        // of images: bytes 1 and 0 give 1 | (0 << 8) = 1. The first image's entry follows at byte
        // 6.
        int count = data[4] | (data[5] << 8);
        const BYTE* entry = data + 6; // width, height, colors, reserved, planes, bits, ...
        // Bits per pixel, again low byte first. 4 bits give 16 colors, in agreement with the color
        // count in entry[2].
        int bits = entry[6] | (entry[7] << 8);
        expect(count == 1 && entry[0] == 32 && entry[1] == 32 && entry[2] == 16 && bits == 4,
               "one image of 32 x 32 in 16 colors (%d images, %d x %d, %d bits)", count, entry[0],
               entry[1], bits);
    }
    // The group's data lies inside the mapped module, so the module is released only after the
    // last read, and also when the group was not found.
    FreeLibrary(module);
}

void layoutChecks() {
    checkWindowFrame();
    checkButtons();
    // Needed before the next four checks, which all look at this same picture.
    captureWindow();
    checkCells();
    checkBackground();
    checkBoxesAndTexts();
    checkStartingPosition();
    checkIconResource();
}
