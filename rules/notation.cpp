/*
 * Reads and writes positions, square names and problem lines as text. A line is consumed left to
 * right: each parsing step gets the text where the previous one stopped, hands back the rest
 * through a pointer, and on failure returns 0 with a message in error, which ends the whole parse.
 * A plain position goes through the same path as a problem line, and its scores are then dropped.
 * The helpers at the end work on a finished position.
 */
#include "rules/notation.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rules/printable.h"

// Indexed by cell value, so the order must follow CellValue.
static const char CELL_CHARACTERS[3] = {'X', 'O', '-'}; // BLACK, WHITE, EMPTY
const int MAX_PROBLEM_SCORE = 64;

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

// The cast matters: isspace is undefined for the negative values a plain char can have.
static int isSpace(char c) { return isspace((unsigned char)c); }

const char* skipSpaces(const char* p) {
    while (isSpace(*p)) p++;
    return p;
}

// Reads the squares of the position; *rest is what follows them.
static int parseSquares(const char* text, Position* position, char* error, const char** rest) {
    int count = 0;
    const char* p = text;
    for (; *p && !isSpace(*p); p++) {
        int cell = cellOfCharacter(*p);
        if (cell < 0) {
            char shown[PRINTABLE_TEXT_SIZE];
            snprintf(error, ERROR_TEXT_SIZE, "position: unknown square character '%s' at %d",
                     printableCharacter(p, shown), (int)(p - text) + 1);
            return 0;
        }
        // Squares past the 64th are counted but not stored, which keeps the write on the board and
        // lets the message below give the true number. Count 8 is row 1, column 0: a2, index 19.
        if (count < POSITION_SQUARES) position->cells[squareAt(count / 8, count % 8)] = cell;
        count++;
    }
    if (count != POSITION_SQUARES) {
        snprintf(error, ERROR_TEXT_SIZE, "position: expected 64 squares, found %d", count);
        return 0;
    }
    *rest = p;
    return 1;
}

// Reads the side to move at text; *rest is what follows it.
static int parseSide(const char* text, Position* position, char* error, const char** rest) {
    const char* p = skipSpaces(text);
    if (!*p) {
        snprintf(error, ERROR_TEXT_SIZE, "position: missing side to move (X or O)");
        return 0;
    }
    int side = cellOfCharacter(*p);
    // The side must be a single character, but a ';' may touch it, as in "X;".
    int sideEnds = p[1] == 0 || isSpace(p[1]) || p[1] == ';';
    // A '*' reads as a black disc among the squares, yet is refused as the side to move.
    if ((side != BLACK && side != WHITE) || *p == '*' || !sideEnds) {
        size_t length = 0;
        while (p[length] && !isSpace(p[length]) && p[length] != ';') length++;
        char shown[PRINTABLE_TEXT_SIZE];
        snprintf(error, ERROR_TEXT_SIZE, "position: unknown side to move '%s' (X or O)",
                 printableText(p, length, shown));
        return 0;
    }
    position->sideToMove = side;
    *rest = p + 1;
    return 1;
}

static int parsePositionPrefix(const char* text, Position* position, char* error,
                               const char** rest) {
    // Clears the border cells as well, which the squares read next never touch and ray walks rely
    // on.
    for (int i = 0; i < BOARD_CELLS; i++) position->cells[i] = EMPTY;
    const char* squaresEnd;
    return parseSquares(skipSpaces(text), position, error, &squaresEnd) &&
           parseSide(squaresEnd, position, error, rest);
}

int parsePosition(const char* text, Position* position, char* error) {
    // A problem line is a position too: what follows the ';' is checked, then left.
    Problem problem;
    // Parsing into a local leaves the caller's position untouched when the text is refused.
    if (!parseProblemLine(text, &problem, error)) return 0;
    *position = problem.position;
    return 1;
}

// Tells a score from a move, since a square name starts with a letter.
static int isScoreStart(char c) { return c == '+' || c == '-' || isdigit((unsigned char)c); }

// Reads a score of -64..64 followed by ';' at text into *score; *rest is what follows.
static int parseScore(const char* text, int* score, const char** rest) {
    char* end = 0;
    long value = isScoreStart(*skipSpaces(text)) ? strtol(text, &end, 10) : 0;
    // A null end means that no number was tried, and end == text that strtol found no digits, as
    // in "+;". A number too large for long comes back clamped and fails the range test.
    if (!end || end == text || *end != ';' || value < -MAX_PROBLEM_SCORE ||
        value > MAX_PROBLEM_SCORE)
        return 0;
    *score = (int)value;
    *rest = end + 1;
    return 1;
}

// Reads one "G8:+18;" at text into move; *rest is what follows it.
static int parseProblemMove(const char* text, ProblemMove* move, char* error, const char** rest) {
    // Checks both characters before they are used, so a text that ends early is not read past its
    // terminator.
    int hasName = text[0] && text[1];
    char name[3] = {hasName ? text[0] : '\0', hasName ? text[1] : '\0', 0};
    move->square = hasName ? parseSquareName(name) : 0;
    // Square 0 is a border cell, so it can stand for "no square" here.
    if (move->square && text[2] == ':' && parseScore(text + 3, &move->score, rest)) return 1;
    char shown[PRINTABLE_TEXT_SIZE];
    snprintf(error, ERROR_TEXT_SIZE,
             "problem: expected a move and its score such as 'G8:+18;', got '%s'",
             printableText(text, shown));
    return 0;
}

// The best score alone at text, the line's last item.
static int parseBestScoreAlone(const char* text, Problem* problem, char* error) {
    char shown[PRINTABLE_TEXT_SIZE];
    const char* rest;
    if (!parseScore(text, &problem->bestScore, &rest)) {
        snprintf(error, ERROR_TEXT_SIZE, "problem: expected a best score such as '+18;', got '%s'",
                 printableText(text, shown));
        return 0;
    }
    rest = skipSpaces(rest);
    if (*rest) {
        snprintf(error, ERROR_TEXT_SIZE, "problem: unexpected '%s' after the best score",
                 printableText(rest, shown));
        return 0;
    }
    problem->hasBestScore = 1;
    return 1;
}

// The scored moves at text, to the end of the line; the best score is the highest.
static int parseProblemMoves(const char* text, Problem* problem, char* error) {
    // Each parsed move advances p past its ';', so the loop ends only at the end of the line or on
    // an error.
    for (const char* p = skipSpaces(text); *p; p = skipSpaces(p)) {
        if (problem->moveCount == POSITION_SQUARES) {
            snprintf(error, ERROR_TEXT_SIZE, "problem: more than 64 moves");
            return 0;
        }
        ProblemMove* move = &problem->moves[problem->moveCount];
        if (!parseProblemMove(p, move, error, &p)) return 0;
        // The first move sets the best score whatever its sign; comparing with the initial 0 would
        // lose a line of negative scores. Scores of -12 and -4 give -4.
        if (problem->moveCount == 0 || move->score > problem->bestScore)
            problem->bestScore = move->score;
        problem->moveCount++;
    }
    // A line that ends after the ';' is valid but has no best score.
    problem->hasBestScore = problem->moveCount > 0;
    return 1;
}

int parseProblemLine(const char* line, Problem* problem, char* error) {
    const char* p;
    // Set before parsing, so a bare position returns with no moves and no best score.
    problem->moveCount = 0;
    problem->hasBestScore = 0;
    problem->bestScore = 0;
    if (!parsePositionPrefix(line, &problem->position, error, &p)) return 0;
    p = skipSpaces(p);
    if (!*p) return 1;
    if (*p != ';') {
        char shown[PRINTABLE_TEXT_SIZE];
        snprintf(error, ERROR_TEXT_SIZE, "position: unexpected '%s' after the side to move",
                 printableText(p, shown));
        return 0;
    }
    p = skipSpaces(p + 1);
    return isScoreStart(*p) ? parseBestScoreAlone(p, problem, error)
                            : parseProblemMoves(p, problem, error);
}

// For "e3" the column is 4 and the row 2, giving 10 + 18 + 4 = 32.
int parseSquareName(const char* text) {
    if (strlen(text) != 2) return 0;
    int column = tolower((unsigned char)text[0]) - 'a';
    int row = text[1] - '1';
    if (column < 0 || column > 7 || row < 0 || row > 7) return 0;
    return squareAt(row, column);
}

const char* squareName(int square, char* name) {
    // The square must be a playing one. For 32 the offset is 22: 22 % 9 = 4 gives 'e' and 22 / 9 =
    // 2 gives '3'.
    name[0] = (char)('a' + columnOf(square));
    name[1] = (char)('1' + rowOf(square));
    name[2] = 0;
    return name;
}

const char* positionText(const Position& position, char* text) {
    for (int i = 0; i < POSITION_SQUARES; i++)
        text[i] = CELL_CHARACTERS[position.cells[squareAt(i / 8, i % 8)]];
    text[POSITION_SQUARES] = ' ';
    text[POSITION_SQUARES + 1] = CELL_CHARACTERS[position.sideToMove];
    text[POSITION_SQUARES + 2] = 0;
    return text;
}

int countEmpties(const Position& position) {
    int empties = 0;
    // The range also spans the border cells 18, 27 and so on to 72, which hold EMPTY and must not
    // be counted.
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++)
        if (isPlayableSquare(i) && position.cells[i] == EMPTY) empties++;
    return empties;
}

int centreHoldsDiscs(const Position& position) {
    for (int i = 0; i < CENTRE_SQUARE_COUNT; i++)
        if (position.cells[CENTRE_SQUARES[i]] == EMPTY) return 0;
    return 1;
}
