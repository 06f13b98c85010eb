#include "rules/board.h"

Board board;
Settings settings = {0, DEFAULT_LEVEL};
GameState gameState = {0, 0};

int colorOfSide(int side) { return (side + settings.computerPlaysBlack) % 2; }

void newGame() {
    for (int i = 0; i < BOARD_CELLS; i++) board[i] = EMPTY;
    board[50] = WHITE; // e5
    board[41] = BLACK; // e4
    board[49] = BLACK; // d5
    if (settings.computerPlaysBlack) {
        // The computer's fixed opening d3 is already played: it turned d4.
        board[40] = BLACK;
        board[31] = BLACK;
    } else {
        board[40] = WHITE; // d4
    }
}

int isLegalForColor(int square, int color) {
    if (square % BOARD_WIDTH == 0) return 0;
    if (board[square] != EMPTY) return 0;
    int opponent = opponentOf(color);
    for (int d = 0; d < DIRECTION_COUNT; d++) {
        int step = DIRECTIONS[d];
        int cell = square + step;
        if (board[cell] != opponent) continue;
        for (cell += step; board[cell] == opponent; cell += step) {
        }
        if (board[cell] == color) return 1;
    }
    return 0;
}

int isLegalForSide(int square, int side) { return isLegalForColor(square, colorOfSide(side)); }

void flipFrom(int square) {
    int color = board[square];
    int opponent = opponentOf(color);
    for (int d = 0; d < DIRECTION_COUNT; d++) {
        int step = DIRECTIONS[d];
        int cell = square + step;
        if (board[cell] != opponent) continue;
        for (cell += step; board[cell] == opponent; cell += step) {
        }
        if (board[cell] != color) continue;
        for (int turned = square + step; turned != cell; turned += step) board[turned] = color;
    }
}

int sideHasNoMove(int side) {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (square % BOARD_WIDTH == 0) continue;
        if (isLegalForSide(square, side)) return 0;
    }
    return 1;
}

DiscCount countDiscs() {
    DiscCount count = {0, 0};
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++) {
        if (board[i] == BLACK) count.black++;
        if (board[i] == WHITE) count.white++;
    }
    return count;
}
