// The dialogs' texts as the player sees them, read from the X screen: each dialog
// painted (not a black rectangle), its small Chinese and Latin text drawn in black
// as on Windows, not in the greys of font smoothing that make it look disabled, whole
// in its control, and in the Song face the game asks for (where the system lacks 宋体,
// a fallback whose small strokes stay whole), glyph for glyph as the driver draws the
// text in that face.
#include <string.h>

#include "tests/window/driver.h"
#include "tests/window/glyphs.h"
#include "ui/dialog_ids.h"
#include "ui/song_font.h"

struct DialogText {
    int command;         // the main window's button that opens the dialog
    const char* caption; // of the dialog
    int control;         // the control drawing the text, or 0: the one with this text
    const char* text;
    int skipLeft; // pixels at the control's left that hold no text (a check box's box)
};

const int CHECK_BOX_SKIP = 16;
static const DialogText DIALOG_TEXTS[] = {
    {COMMAND_SETTINGS, "选项", IDC_COMPUTER_BLACK, "电脑执黑", CHECK_BOX_SKIP},
    {COMMAND_HELP, "帮助", 0, "欢迎使用Dovrel黑白棋!", 0},
    {COMMAND_ABOUT, "关于", 0, "Dovrel黑白棋  Dovrel Othello", 0},
    {COMMAND_ABOUT, "关于", 0, "3.12 版", 0},
};

// Text pixels are those darker than the dialog's light face; black ones have no
// channel above BLACK_MOST. Smoothed 9-point text has next to no black pixel.
const unsigned INK_BELOW = 0xC0;
const unsigned BLACK_MOST = 0x20;
const unsigned FACE_FROM = 0xE0;
const int MIN_BLACK_PIXELS = 20;
const int SETTLE_GRABS = 20;
const DWORD SETTLE_GRAB_PAUSE_MS = 50;

// Grabbed past the control's right edge, to see a text that a wider control would show.
const int BEYOND_CONTROL = 24;
// Ink pixels that may differ between the screen and the driver's own drawing of a text.
const int GLYPH_PIXELS_APART = 4;

static ClientPicture grabbed;
static ClientPicture drawn;

struct InkCount {
    int black, grey, face, all;
};

static unsigned brightest(DWORD pixel) {
    unsigned r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
    unsigned most = r > g ? r : g;
    return most > b ? most : b;
}

static InkCount countInk(const ClientPicture* picture, int skipLeft) {
    InkCount count = {0, 0, 0, 0};
    for (int y = 0; y < picture->height; y++)
        for (int x = skipLeft; x < picture->width; x++) {
            unsigned value = brightest(picture->pixels[y][x]);
            count.all++;
            if (value <= BLACK_MOST)
                count.black++;
            else if (value < INK_BELOW)
                count.grey++;
            else if (value >= FACE_FROM)
                count.face++;
        }
    return count;
}

// Painted: most of the rectangle is the light face; black text: black pixels, and
// more of them than grey ones.
static int inkIsBlackText(const InkCount& count) {
    return 2 * count.face > count.all && count.black >= MIN_BLACK_PIXELS &&
           count.black > count.grey;
}

static HWND controlWithText(HWND dialog, const char* text) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char shown[128];
        controlText(child, shown, sizeof shown);
        if (strcmp(shown, text) == 0) return child;
    }
    return NULL;
}

// The control's text on the X screen; the copy to the X server follows the
// dialog's paint closely, a few grabs give it time.
static InkCount inkOnXScreen(HWND control, int skipLeft) {
    RECT area;
    GetWindowRect(control, &area);
    InkCount count = {0, 0, 0, 0};
    for (int tries = 0; tries < SETTLE_GRABS; tries++) {
        if (grabXScreenArea(area, &grabbed)) {
            count = countInk(&grabbed, skipLeft);
            if (inkIsBlackText(count)) break;
        }
        Sleep(SETTLE_GRAB_PAUSE_MS);
    }
    return count;
}

// The control and a margin past its right edge (within the dialog), once the text
// stands on the X screen.
static int grabControl(HWND dialog, HWND control, int* controlWidth) {
    RECT area, client;
    GetWindowRect(control, &area);
    GetClientRect(dialog, &client);
    MapWindowPoints(dialog, NULL, (POINT*)&client, 2);
    *controlWidth = area.right - area.left;
    area.right += BEYOND_CONTROL;
    if (area.right > client.right) area.right = client.right;
    return grabXScreenArea(area, &grabbed);
}

// The text whole in its control, in the Song face.
static void checkTextWholeInSongFace(HWND dialog, HWND control, const DialogText& expected) {
    int controlWidth = 0;
    if (!expect(grabControl(dialog, control, &controlWidth), "in %s the text %s is on the X screen",
                expected.caption, expected.text))
        return;
    InkBounds onScreen = inkBounds(&grabbed, expected.skipLeft, 0, grabbed.height);
    HFONT font = createSongFont(dialogPixelHeight());
    int width = drawTextInFont(expected.text, font, &drawn);
    DeleteObject(font);
    InkBounds own = inkBounds(&drawn, 0, 0, drawn.height);
    int shownWidth = inkWidth(onScreen), ownInkWidth = inkWidth(own);
    expect(shownWidth >= ownInkWidth,
           "in %s the text %s is whole: %d pixels of ink, as many as the driver draws (%d, for a "
           "text %d wide), in its control of %d",
           expected.caption, expected.text, shownWidth, ownInkWidth, width, controlWidth);
    char face[LF_FACESIZE];
    songFaceName(face);
    int apart = glyphPixelsApart(&grabbed, onScreen, &drawn, own, 0);
    expect(apart <= GLYPH_PIXELS_APART,
           "in %s the text %s is drawn in the face %s (%d pixels differ from the driver's drawing "
           "in it)",
           expected.caption, expected.text, face, apart);
}

static void checkDialogText(const DialogText& expected) {
    HWND dialog = openDialogByButton(expected.command, expected.caption);
    if (!expect(dialog != NULL, "the dialog %s opens", expected.caption)) return;
    HWND control = expected.control ? GetDlgItem(dialog, expected.control)
                                    : controlWithText(dialog, expected.text);
    if (expect(control != NULL, "the dialog %s has the text %s", expected.caption, expected.text)) {
        InkCount count = inkOnXScreen(control, expected.skipLeft);
        expect(inkIsBlackText(count),
               "in %s the text %s is painted in black on the X screen (%d black, %d grey, %d "
               "light of %d pixels)",
               expected.caption, expected.text, count.black, count.grey, count.face, count.all);
        checkTextWholeInSongFace(dialog, control, expected);
    }
    closeDialog(dialog, CLOSE_BY_OK);
}

void letteringChecks() {
    if (!xScreenAvailable()) {
        note("no grabber of the X screen in this run (it needs Wine on an X server)");
        return;
    }
    char face[LF_FACESIZE];
    songFaceName(face);
    note("the dialogs' Song face in this prefix: %s", face);
    for (const DialogText& expected : DIALOG_TEXTS) checkDialogText(expected);
}
