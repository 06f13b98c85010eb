/*
 * Keeps the game's board, settings and state flags, and applies the rules of Othello to whichever
 * board is handed in. Legality and flipping walk the same eight rays, looking for a run of
 * opposing discs closed by one of the mover's own. The overloads without a board argument forward
 * to these with the global board, and a side is first mapped to a color through the settings.
 */
#include "rules/board.h"

Board board;
Settings settings = {0, DEFAULT_LEVEL};
GameState gameState = {0, 0};

int isLegalForColor(const Board& cells, int square, int color) {
    // Border cells hold EMPTY too, so index 18, between h1 (17) and a2 (19), would otherwise pass
    // the next test.
    if (square % BOARD_WIDTH == 0) return 0;
    if (cells[square] != EMPTY) return 0;
    int opponent = opponentOf(color);
    for (int d = 0; d < DIRECTION_COUNT; d++) {
        int step = DIRECTIONS[d];
        int cell = square + step;
        if (cells[cell] != opponent) continue;
        for (cell += step; cells[cell] == opponent; cell += step) {
        }
        if (cells[cell] == color) return 1;
    }
    return 0;
}

void flipFrom(Board& cells, int square) {
    // The disc must already stand on the square: for an EMPTY one opponentOf gives -1, which
    // matches no cell, and nothing turns.
    int color = cells[square];
    int opponent = opponentOf(color);
    for (int d = 0; d < DIRECTION_COUNT; d++) {
        int step = DIRECTIONS[d];
        int cell = square + step;
        if (cells[cell] != opponent) continue;
        for (cell += step; cells[cell] == opponent; cell += step) {
        }
        if (cells[cell] != color) continue;
        for (int turned = square + step; turned != cell; turned += step) cells[turned] = color;
    }
}

void placeDisc(Board& cells, int square, int color) {
    cells[square] = color;
    flipFrom(cells, square);
}

int colorHasMove(const Board& cells, int color) {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(cells, square, color)) return 1;
    return 0;
}

DiscCount countDiscs(const Board& cells) {
    DiscCount count = {0, 0};
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++) {
        if (cells[i] == BLACK) count.black++;
        if (cells[i] == WHITE) count.white++;
    }
    return count;
}

void setStandardStart(Board& cells) {
    for (int i = 0; i < BOARD_CELLS; i++) cells[i] = EMPTY;
    cells[40] = WHITE; // d4
    cells[50] = WHITE; // e5
    cells[41] = BLACK; // e4
    cells[49] = BLACK; // d5
}

// With computerPlaysBlack 1 the computer gets (1 + 1) % 2 = 0, BLACK, and the human 1, WHITE; with
// 0 they swap.
int colorOfSide(int side) { return (side + settings.computerPlaysBlack) % 2; }

void setNewGame(Board& cells, int computerPlaysBlack) {
    setStandardStart(cells);
    if (computerPlaysBlack) {
        // The computer's fixed opening d3 is already played: it turned d4.
        cells[40] = BLACK;
        cells[31] = BLACK;
    }
}

// Resets the cells alone; gameState keeps its values.
void newGame() { setNewGame(board, settings.computerPlaysBlack); }

int isLegalForColor(int square, int color) { return isLegalForColor(board, square, color); }

int isLegalForSide(int square, int side) { return isLegalForColor(board, square, colorOfSide(side)); }

void flipFrom(int square) { flipFrom(board, square); }

int sideHasNoMove(int side) {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (square % BOARD_WIDTH == 0) continue;
        if (isLegalForSide(square, side)) return 0;
    }
    return 1;
}

DiscCount countDiscs() { return countDiscs(board); }
