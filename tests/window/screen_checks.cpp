// What reaches the X screen, read from the X server itself rather than through
// Wine's GDI: the thinking text stands on the screen while the computer searches,
// over the human's move drawn complete, and after every turn the screen is the
// board of the rules with every disc's highlights, the counts and the prompt, with
// nothing of the thinking text left past the status box.
#include <string.h>

#include "rules/texts.h"
#include "tests/window/driver.h"

// Deep levels, so that a search lasts long enough to be seen: a few moves at the
// first, then the second until a search stands on the screen. On many processors
// the opening's searches end before a picture can stand; the middle game's deeper
// trees and the exact solves near the end last longer.
const int DEEP_LEVEL = 7;
const int DEEPER_LEVEL = 8;
const int MOVES_AT_DEEP_LEVEL = 3;
const int HUMAN_MOVES_IN_A_GAME = 30; // at most, with the computer's 30
// Until then the human's flips are still running (each lasts 400 ms), so the game
// cannot be idle yet; from then on, once the screen shows that the game took the
// click (a slow machine may leave it waiting in the queue), a quick ping tells
// whether the turn is over.
const DWORD TURN_SURELY_RUNNING_MS = 300;
const UINT BUSY_PING_MS = 20;
// A picture that stays this long while the turn runs is not an animation frame
// (those change every 10 ms): the game is searching, and the screen must show the
// human's move complete and the thinking text. The first picture, the board before
// the click, is left out: it may stand until the game takes the click. A search is
// seen in a turn when any grab shows that picture: on a fast machine, and once the
// tables hold the end of the game, the searches are shorter than this, and a game
// may pass without one that stands.
const DWORD STEADY_MS = 250;
const int SETTLE_GRABS = 20;
const int MAX_FAILED_GRABS = 5; // in a turn: then the grabber is gone
const DWORD SETTLE_GRAB_PAUSE_MS = 50;

static ClientPicture grabbed;
static ClientPicture steady; // the picture of the current run of equal grabs
static DWORD steadySince, steadyUntil;
static int grabsDuringTurn;
static int steadyRuns;     // runs of equal grabs so far in this turn, the current one included
static int searchPictures; // runs of equal grabs showing the search as it should be
static int stalePictures;  // runs of equal grabs showing anything else
static int watchedSquare;  // the human's square of the turn watched
static int clickTaken;     // the X screen has shown the human's disc there
static int searchGrabs;    // changes of picture to the search as it should be
static DWORD longestRunMs; // the longest run of equal grabs after the first
static int failedGrabs;
static DWORD slowestGrabMs, slowestPingMs;

static void noteSlowest(DWORD* slowest, DWORD since) {
    DWORD took = GetTickCount() - since;
    if (took > *slowest) *slowest = took;
}

// Where the screen changed between two grabs that both showed the search: nothing
// should change there while the game searches.
static RECT changedInSearch;
static int searchChanges;

static void noteChange(const ClientPicture* a, const ClientPicture* b) {
    if (a->width != b->width || a->height != b->height) return;
    for (int y = 0; y < a->height; y++)
        for (int x = 0; x < a->width; x++) {
            if (a->pixels[y][x] == b->pixels[y][x]) continue;
            if (searchChanges++ == 0) SetRect(&changedInSearch, x, y, x + 1, y + 1);
            RECT pixel = {x, y, x + 1, y + 1};
            UnionRect(&changedInSearch, &changedInSearch, &pixel);
        }
}

static void copyPicture(ClientPicture* to, const ClientPicture* from) {
    to->width = from->width;
    to->height = from->height;
    for (int y = 0; y < from->height; y++)
        memcpy(to->pixels[y], from->pixels[y], from->width * sizeof(DWORD));
}

// The mirror holds the human's move while the turn runs.
static int showsTheSearch(const ClientPicture* picture) {
    return pictureShowsThinking(picture) && boardDifferences(picture) == 0;
}

static void endSteadyRun() {
    if (steadyRuns <= 1) return;
    DWORD length = steadyUntil - steadySince;
    if (length > longestRunMs) longestRunMs = length;
    if (length < STEADY_MS) return;
    if (showsTheSearch(&steady))
        searchPictures++;
    else
        stalePictures++;
}

static int showsHumanDisc(const ClientPicture* picture) {
    Board shown;
    readPictureBoard(picture, shown);
    return shown[watchedSquare] == colorOfSide(SIDE_HUMAN);
}

static int watchTheSearch(DWORD elapsed) {
    DWORD pinged = GetTickCount();
    if (clickTaken && elapsed > TURN_SURELY_RUNNING_MS) {
        if (gameAnswers(BUSY_PING_MS)) {
            endSteadyRun();
            return 0;
        }
        noteSlowest(&slowestPingMs, pinged);
    }
    DWORD asked = GetTickCount();
    int grabOk = grabXScreen(&grabbed);
    noteSlowest(&slowestGrabMs, asked);
    if (!grabOk) return ++failedGrabs < MAX_FAILED_GRABS;
    if (!clickTaken) clickTaken = showsHumanDisc(&grabbed);
    DWORD now = GetTickCount();
    if (grabsDuringTurn > 0 && picturesEqual(&grabbed, &steady)) {
        steadyUntil = now;
    } else {
        endSteadyRun();
        int search = clickTaken && showsTheSearch(&grabbed);
        if (search && grabsDuringTurn > 0 && showsTheSearch(&steady)) noteChange(&steady, &grabbed);
        copyPicture(&steady, &grabbed);
        steadySince = steadyUntil = now;
        steadyRuns++;
        if (search) searchGrabs++;
    }
    grabsDuringTurn++;
    return 1;
}

// The X screen shows the mirror: board, counts and the prompt, or the result once
// the game is over. The copy to the X server follows the game's paint closely; a
// few grabs give it time.
static int xScreenShowsMirror(int* boardPixels) {
    const char* status = TEXT_PROMPT;
    if (mirrorGameOver()) {
        DiscCount count = countDiscs();
        status = resultText(count.black, count.white);
    }
    for (int tries = 0; tries < SETTLE_GRABS; tries++) {
        if (grabXScreen(&grabbed)) {
            *boardPixels = boardDifferences(&grabbed);
            if (*boardPixels == 0 && pictureShowsScore(&grabbed) &&
                pictureShowsStatus(&grabbed, status))
                return 1;
        }
        Sleep(SETTLE_GRAB_PAUSE_MS);
    }
    return 0;
}

// One human move, watched on the X screen while the turn runs; 1 when the turn
// followed the rules.
static int playWatched(int move, int* turnsWithSearch, int* turnsStanding) {
    int square = firstHumanSquare();
    if (!square) return 0;
    Board before;
    memcpy(before, board, sizeof board);
    playHumanOnMirror(square);
    grabsDuringTurn = steadyRuns = searchPictures = stalePictures = clickTaken = 0;
    searchGrabs = failedGrabs = searchChanges = 0;
    longestRunMs = slowestGrabMs = slowestPingMs = 0;
    watchedSquare = square;
    DWORD start = GetTickCount();
    clickSquareWatching(square, watchTheSearch);
    note("move %d (%c%d) at level %d: %.1f s, %d grabs of the X screen (%d failed), %d of them "
         "the search's picture, the longest still picture %lu ms, the slowest grab %lu ms and "
         "ping %lu ms",
         move, 'a' + columnOf(square), rowOf(square) + 1, settings.level, secondsSince(start),
         grabsDuringTurn, failedGrabs, searchGrabs, (unsigned long)longestRunMs,
         (unsigned long)slowestGrabMs, (unsigned long)slowestPingMs);
    if (searchChanges > 0)
        note("move %d: %d pixels changed while the search's picture stood, within (%ld, %ld) - "
             "(%ld, %ld)",
             move, searchChanges, changedInSearch.left, changedInSearch.top, changedInSearch.right,
             changedInSearch.bottom);
    expect(stalePictures == 0,
           "move %d: the X screen stood still only on the search's picture, the human's move "
           "complete and the thinking text (%d times, %d times on another picture)",
           move, searchPictures, stalePictures);
    if (searchPictures > 0 || searchGrabs > 0) *turnsWithSearch += 1;
    if (searchPictures + stalePictures > 0) *turnsStanding += 1;
    memcpy(board, before, sizeof board);
    int computerMoves = 0, passes = 0;
    if (!expect(followTurn(square, &computerMoves, &passes),
                "move %d: the game's board follows the rules", move))
        return 0;
    int boardPixels = -1;
    int shown = xScreenShowsMirror(&boardPixels);
    expect(shown,
           "after move %d the X screen shows the board of the rules with the discs' highlights "
           "(%d pixels differ), the counts and the prompt, nothing left of the thinking text",
           move, boardPixels);
    return 1;
}

// Moves at the level, at most maxMoves of them, until the game ends or, with
// untilStanding, a turn stood; turnsStanding counts the turns in which the screen
// stood still (a search long enough to be seen).
static void playAtLevel(int level, int maxMoves, int untilStanding, int* move, int* turnsWithSearch,
                        int* turnsStanding) {
    expect(chooseSettings(0, level), "level %d is chosen in the settings dialog", level);
    for (int i = 0; i < maxMoves && !mirrorGameOver(); i++) {
        if (untilStanding && *turnsStanding > 0) return;
        if (!playWatched(++*move, turnsWithSearch, turnsStanding)) return;
    }
}

void screenChecks() {
    if (!xScreenAvailable()) {
        note("no grabber of the X screen in this run (it needs Wine on an X server)");
        return;
    }
    int boardPixels = -1;
    int shown = xScreenShowsMirror(&boardPixels);
    expect(shown,
           "at the start the X screen shows the board (%d pixels differ), 02 : 02 and the prompt",
           boardPixels);
    RECT thinking = textExtentAt(STATUS_BOX_PLACE, THINKING_TEXT_POINT, TEXT_THINKING);
    RECT status = placeRect(STATUS_BOX_PLACE);
    note("the thinking text is %ld x %ld pixels, %ld from the status box's right edge",
         thinking.right - thinking.left, thinking.bottom - thinking.top,
         status.right - thinking.right);
    int move = 0, turnsWithSearch = 0, turnsStanding = 0;
    playAtLevel(DEEP_LEVEL, MOVES_AT_DEEP_LEVEL, 0, &move, &turnsWithSearch, &turnsStanding);
    if (turnsStanding == 0)
        playAtLevel(DEEPER_LEVEL, HUMAN_MOVES_IN_A_GAME, 1, &move, &turnsWithSearch,
                    &turnsStanding);
    expect(turnsWithSearch > 0,
           "while the computer searched, the X screen showed the thinking text over the human's "
           "move drawn complete (in %d of %d turns)",
           turnsWithSearch, move);
}
