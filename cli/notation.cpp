/*
 * Converts between text and board squares: a position is read character by character into the
 * board layout, and single squares are read or printed by name. The parser fills the caller's
 * position as it goes, so after a refusal the cells may be partly set and the side to move is left
 * untouched.
 */
#include "cli/notation.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

static int cellOfCharacter(char c) {
    switch (c) {
    case 'X':
    case 'x':
    case '*':
        return BLACK;
    case 'O':
    case 'o':
        return WHITE;
    case '-':
    case '.':
        return EMPTY;
    default:
        return -1;
    }
}

int parsePosition(const char* text, Position* position, char* error) {
    for (int i = 0; i < BOARD_CELLS; i++) position->cells[i] = EMPTY;
    while (isspace((unsigned char)*text)) text++;
    int count = 0;
    const char* p = text;
    for (; *p && !isspace((unsigned char)*p); p++) {
        int cell = cellOfCharacter(*p);
        if (cell < 0) {
            snprintf(error, ERROR_TEXT_SIZE, "position: unknown square character '%c' at %d", *p,
                     (int)(p - text) + 1);
            return 0;
        }
        // The running count gives the square: 19 is row 2, column 3, so d3. Characters past the
        // 64th are counted but not stored, so the error can report the full length.
        if (count < POSITION_SQUARES) position->cells[squareAt(count / 8, count % 8)] = cell;
        count++;
    }
    if (count != POSITION_SQUARES) {
        snprintf(error, ERROR_TEXT_SIZE, "position: expected 64 squares, found %d", count);
        return 0;
    }
    while (isspace((unsigned char)*p)) p++;
    if (!*p) {
        snprintf(error, ERROR_TEXT_SIZE, "position: missing side to move (X or O)");
        return 0;
    }
    int side = cellOfCharacter(*p);
    // The side must stand alone or before a semicolon: "X;" passes, "Xa" is refused.
    int sideEnds = p[1] == 0 || isspace((unsigned char)p[1]) || p[1] == ';';
    if ((side != BLACK && side != WHITE) || *p == '*' || !sideEnds) {
        snprintf(error, ERROR_TEXT_SIZE, "position: unknown side to move '%.8s' (X or O)", p);
        return 0;
    }
    position->sideToMove = side;
    return 1;
}

int parseSquareName(const char* text) {
    if (strlen(text) != 2) return 0;
    int column = tolower((unsigned char)text[0]) - 'a';
    int row = text[1] - '1';
    if (column < 0 || column > 7 || row < 0 || row > 7) return 0;
    return squareAt(row, column);
}

const char* squareName(int square, char* name) {
    name[0] = (char)('a' + columnOf(square));
    name[1] = (char)('1' + rowOf(square));
    name[2] = 0;
    return name;
}

void loadPositionForComputer(const Position& position) {
    memcpy(board, position.cells, sizeof(Board));
    // Only the board and the color change here; startAfterMoves then reverses the color and clears
    // the game flags itself.
    settings.computerPlaysBlack = position.sideToMove == BLACK;
}

int countEmpties(const Position& position) {
    int empties = 0;
    // parsePosition sets the cells outside the 64 squares to EMPTY too, so they must be skipped.
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++)
        if (isPlayableSquare(i) && position.cells[i] == EMPTY) empties++;
    return empties;
}
