// The panel's texts fit their boxes, read from the X screen in whatever font this Wine
// prefix gives: the score's colon stands apart from both counts, the prompt stands
// inside the status box. (The thinking text inside the status box: screen_checks;
// the dialogs' texts whole and in the Song face: lettering_checks.)
#include "rules/texts.h"
#include "tests/window/driver.h"

// Columns of board blue at least between the colon's ink and each count's.
const int SCORE_CLEAR_COLUMNS = 3;

static ClientPicture grabbed;

// Columns of the score box's inside that hold the white count's pixels, and the black
// ones (the colon, then black's count): blends of the text colour into board blue.
static int isWhiteInk(DWORD pixel) { return (pixel >> 16 & 0xFF) > 0xA0; }
static int isBlackInk(DWORD pixel) { return (pixel & 0xFF) < 0xC0; }

struct ScoreColumns {
    int whiteRight;            // last column with white ink, -1 when none
    int colonLeft, colonRight; // the first run of black columns
    int countLeft;             // the first black column after it, -1 when none
};

static ScoreColumns scoreColumns(const ClientPicture* picture, RECT box) {
    ScoreColumns found = {-1, -1, -1, -1};
    int inColonRun = 0;
    for (int x = box.left + 1; x < box.right - 1; x++) {
        int white = 0, black = 0;
        for (int y = box.top + 1; y < box.bottom - 1; y++) {
            white |= isWhiteInk(picture->pixels[y][x]);
            black |= isBlackInk(picture->pixels[y][x]);
        }
        if (white) found.whiteRight = x;
        if (black && found.colonLeft < 0) {
            found.colonLeft = x;
            inColonRun = 1;
        }
        if (!black) inColonRun = 0;
        if (black && inColonRun) found.colonRight = x;
        if (black && !inColonRun && found.countLeft < 0) found.countLeft = x;
    }
    return found;
}

static void checkScoreApart() {
    if (!expect(grabXScreen(&grabbed), "the X screen is grabbed")) return;
    RECT box = placeRect(SCORE_BOX_PLACE);
    ScoreColumns columns = scoreColumns(&grabbed, box);
    expect(columns.whiteRight >= 0 && columns.colonLeft >= 0 && columns.countLeft >= 0,
           "the score box shows the white count, the colon and the black count");
    expect(columns.colonLeft - columns.whiteRight > SCORE_CLEAR_COLUMNS &&
               columns.countLeft - columns.colonRight > SCORE_CLEAR_COLUMNS,
           "the colon stands apart from both counts: white's ink ends at %d, the colon's runs "
           "%d..%d, black's starts at %d (x from the box's left edge)",
           columns.whiteRight - box.left, columns.colonLeft - box.left,
           columns.colonRight - box.left, columns.countLeft - box.left);
    expect(pictureBoxStandsClear(&grabbed, SCORE_BOX_PLACE),
           "the score stays inside its box, its outline whole");
    expect(pictureBoxStandsClear(&grabbed, STATUS_BOX_PLACE) &&
               pictureShowsStatus(&grabbed, TEXT_PROMPT),
           "the prompt stands inside the status box, its outline whole");
}

void fitsChecks() {
    if (!xScreenAvailable()) {
        note("no grabber of the X screen in this run (it needs Wine on an X server)");
        return;
    }
    checkScoreApart();
}
