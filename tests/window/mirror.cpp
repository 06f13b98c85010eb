/*
 * Keeps the rules' global board in step with the game and finds the legal computer replies that
 * explain what the window shows. followTurn plays the human's square on that board and searches
 * the replies from there, so it needs the mirror to hold the position before the click. Trial
 * moves run on the same board and are undone from a saved copy, except in computerRepliesAfter,
 * which plays on a copy.
 */
#include "tests/window/mirror.h"

#include <string.h>

#include "tests/window/screen.h"

int lastTurnFlips;

void resetMirror() {
    newGame();
    gameState.gameOver = 0;
    gameState.endgameMode = 0;
}

static int boardsEqual(const Board a, const Board b) {
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++)
        if (isPlayableSquare(i) && a[i] != b[i]) return 0;
    return 1;
}

int screenMatchesMirror() {
    Board screen;
    captureWindow();
    readScreenBoard(screen);
    return boardsEqual(screen, board);
}

static int colorHasMove(int color) { return colorHasMove(board, color); }

int mirrorGameOver() { return !colorHasMove(BLACK) && !colorHasMove(WHITE); }

// A legal move turns at least one disc, so callers use a nonzero result as the test of legality.
int discsTurnedBy(int square, int color) {
    if (!isPlayableSquare(square) || !isLegalForColor(square, color)) return 0;
    Board saved;
    memcpy(saved, board, sizeof board);
    board[square] = color;
    flipFrom(square);
    int turned = 0;
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++)
        if (saved[i] != board[i] && i != square) turned++;
    memcpy(board, saved, sizeof board);
    return turned;
}

static int computerRepliesAfter(int square) {
    Board after;
    memcpy(after, board, sizeof board);
    int human = colorOfSide(SIDE_HUMAN);
    after[square] = human;
    flipFrom(after, square);
    int replies = 0;
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
        if (isPlayableSquare(s) && isLegalForColor(after, s, opponentOf(human))) replies++;
    return replies;
}

int humanSquareLeavingFewestReplies() {
    // 99 is above any possible count on 64 squares, so the first legal square is taken even if it
    // leaves many replies.
    int best = 0, fewest = 99;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (!isPlayableSquare(square) || !discsTurnedBy(square, colorOfSide(SIDE_HUMAN))) continue;
        int replies = computerRepliesAfter(square);
        if (replies < fewest) {
            best = square;
            fewest = replies;
        }
    }
    return best;
}

int firstHumanSquare() {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (discsTurnedBy(square, colorOfSide(SIDE_HUMAN))) return square;
    return 0;
}

// Computer moves, each legal, with the human passing between them, that lead from
// the mirror to the screen's board; on success the mirror holds the screen's board.
static int findComputerReplies(const Board screen, int* moves, int* passes) {
    int computer = colorOfSide(SIDE_COMPUTER);
    int human = colorOfSide(SIDE_HUMAN);
    Board saved;
    memcpy(saved, board, sizeof board);
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (!isPlayableSquare(square) || !isLegalForColor(square, computer)) continue;
        // Counted before the move is played, since an occupied square would count as illegal and
        // give 0.
        int flips = discsTurnedBy(square, computer);
        board[square] = computer;
        flipFrom(square);
        // When the human must pass, the computer moves again, so this position is not yet one to
        // compare with the screen.
        int humanMust = !colorHasMove(human) && colorHasMove(computer);
        if (!humanMust && boardsEqual(board, screen)) {
            *moves += 1;
            lastTurnFlips += flips;
            return 1;
        }
        // If this move turns 2 discs and the reply after the pass turns 3, the turn adds 5 flips,
        // 2 moves and 1 pass.
        if (humanMust) {
            int deeperMoves = 0, deeperPasses = 0;
            lastTurnFlips += flips;
            if (findComputerReplies(screen, &deeperMoves, &deeperPasses)) {
                *moves += 1 + deeperMoves;
                *passes += 1 + deeperPasses;
                return 1;
            }
            lastTurnFlips -= flips;
        }
        // The next candidate must start from the same position.
        memcpy(board, saved, sizeof board);
    }
    return 0;
}

void playHumanOnMirror(int square) {
    board[square] = colorOfSide(SIDE_HUMAN);
    flipFrom(square);
}

int followTurn(int humanSquare, int* computerMoves, int* expectedPasses) {
    *computerMoves = 0;
    *expectedPasses = 0;
    lastTurnFlips = discsTurnedBy(humanSquare, colorOfSide(SIDE_HUMAN));
    playHumanOnMirror(humanSquare);
    Board screen;
    captureWindow();
    readScreenBoard(screen);
    // A computer without a move passes only if the human can go on; if neither can, the game is
    // over and no notice is due.
    if (!colorHasMove(colorOfSide(SIDE_COMPUTER))) {
        if (colorHasMove(colorOfSide(SIDE_HUMAN))) *expectedPasses = 1;
        return boardsEqual(board, screen);
    }
    // On failure the mirror keeps the human's move alone.
    return findComputerReplies(screen, computerMoves, expectedPasses);
}
