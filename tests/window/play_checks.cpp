// Clicks on the board: refused clicks change nothing, a legal click plays the
// human's disc with its flips and the computer's reply within the same click, the
// board on screen follows the rules move by move, and the restart command brings
// the start back.
#include <stdio.h>

#include "rules/texts.h"
#include "tests/window/driver.h"

// The whole picture the rules predict: board, score and prompt.
static int screenShowsMirror() {
    return screenMatchesMirror() && screenShowsScore() && screenShowsStatus(TEXT_PROMPT);
}

struct RefusedClick {
    const char* where;
    int x, y;
};

static RECT firstCellWhere(int wantOccupied) {
    for (int column = 0; column < 8; column++)
        for (int row = 0; row < 8; row++) {
            int square = squareAt(row, column);
            int occupied = board[square] != EMPTY;
            if (occupied == wantOccupied && !discsTurnedBy(square, colorOfSide(SIDE_HUMAN)))
                return cellRectOf(row, column);
        }
    return cellRectOf(0, 0);
}

static void checkRefusedClicks() {
    RECT occupied = firstCellWhere(1), illegal = firstCellWhere(0);
    int boardRight = 8 * game.cellWidth, boardBottom = 8 * game.cellHeight;
    RefusedClick clicks[] = {
        {"an occupied square", occupied.left + 20, occupied.top + 20},
        {"an empty square that brackets nothing", illegal.left + 20, illegal.top + 20},
        {"the first pixel column right of the board", boardRight, 3 * game.cellHeight + 10},
        {"the black margin right of the board", boardRight + 5, 2 * game.cellHeight + 5},
        {"the status box", game.clientWidth - 60, game.clientHeight - 260},
        {"the panel below the status box", game.clientWidth - 60, game.clientHeight - 180},
        {"the pixel rows below the board", 3 * game.cellWidth + 10, boardBottom},
    };
    for (const RefusedClick& click : clicks) {
        if (click.y >= game.clientHeight) {
            note("no pixel rows below the board to click on");
            continue;
        }
        int notices = clickAt(click.x, click.y);
        expect(notices == 0 && screenShowsMirror(), "a click on %s changes nothing", click.where);
    }
}

// One human move through the window, then the computer's answer read back and
// checked against the rules. 1 when the screen followed the rules.
static int playAndFollow(int square, const char* name) {
    int passes = clickSquare(square);
    int computerMoves = 0, expectedPasses = 0;
    int followed = followTurn(square, &computerMoves, &expectedPasses);
    expect(followed, "after %s the screen shows the human's move and legal computer replies", name);
    expect(passes == expectedPasses && passNoticeFaults == 0,
           "after %s: %d pass notices confirmed, as the rules give %d", name, passes,
           expectedPasses);
    expect(screenShowsScore(), "after %s the score box shows the disc counts", name);
    return followed;
}

// While d4 turns, its body narrows: the board shows through near the top of the
// disc. Counted from the click until d4's new black body reaches there (the flip's
// last frames), however late the game takes the click, for at most
// FLIP_WATCH_LIMIT_MS.
const DWORD FLIP_WATCH_LIMIT_MS = 20000;
const int NARROWING_PROBE_DEPTH = 10; // below the cell's top edge
static int narrowFrames;

static int watchD4Narrowing(DWORD elapsed) {
    if (elapsed >= FLIP_WATCH_LIMIT_MS) return 0;
    RECT d4 = cellRectOf(3, 3);
    captureWindow();
    COLORREF nearTop = capturedPixel(d4.left + PROBE_OFFSET, d4.top + NARROWING_PROBE_DEPTH);
    if (nearTop == BOARD_BLUE) narrowFrames++;
    return nearTop != BLACK_COLOR;
}

static void checkFirstMove() {
    // A click on the last pixel of d3 still is d3; d3 turns d4.
    const int D3 = squareAt(2, 3), D4 = squareAt(3, 3);
    RECT d3 = cellRectOf(2, 3);
    narrowFrames = 0;
    int passes = clickWatching(d3.right - 1, d3.bottom - 1, watchD4Narrowing);
    expect(narrowFrames > 0, "the screen showed d4 turning (%d readings of a narrowed disc)",
           narrowFrames);
    captureWindow();
    Board screen;
    readScreenBoard(screen);
    expect(screen[D3] == BLACK && screen[D4] == BLACK,
           "the click on d3's last pixel placed a black disc on d3 and turned d4");
    int computerMoves = 0, expectedPasses = 0;
    expect(followTurn(D3, &computerMoves, &expectedPasses) && computerMoves == 1,
           "the computer replied with one legal move within the same click");
    expect(lastClickMilliseconds >= (DWORD)(lastTurnFlips * FLIP_MILLISECONDS),
           "the click took %lu ms, time for the %d turned discs' flips", lastClickMilliseconds,
           lastTurnFlips);
    expect(passes == 0, "no pass notice");
    expect(screenShowsScore(), "the score box shows the new counts");
    expect(screenShowsStatus(TEXT_PROMPT), "the status box shows the prompt again");
}

// A few more moves, each the first legal square in board order.
static void checkFollowingMoves() {
    const int MOVES = 3;
    for (int move = 0; move < MOVES && !mirrorGameOver(); move++) {
        int square = firstHumanSquare();
        if (!square) break;
        char name[32];
        snprintf(name, sizeof name, "move %d (%c%d)", move + 2, 'a' + columnOf(square),
                 rowOf(square) + 1);
        if (!playAndFollow(square, name)) return;
    }
}

static void checkRestart() {
    sendCommand(COMMAND_RESTART);
    resetMirror();
    expect(screenShowsMirror(), "the restart command shows the start, 02 : 02 and the prompt");
    sendCommand(99);
    expect(screenShowsMirror(), "an unknown command changes nothing");
}

void playChecks() {
    checkRefusedClicks();
    checkFirstMove();
    checkFollowingMoves();
    checkRefusedClicks();
    checkRestart();
}
