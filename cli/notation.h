// Positions and squares in the notation of Othello test suites: 64 characters for
// a1, b1, ... h8 row by row (X or * black, O white, - or . empty), white space, and
// the side to move (X or O); anything after the side is ignored. Squares print as "e3".
#pragma once

#include "rules/board.h"

struct Position {
    Board cells;    // in the game board's layout
    int sideToMove; // BLACK or WHITE
};

const int POSITION_SQUARES = 64;
const int ERROR_TEXT_SIZE = 160;

// 1 and the position when the text is valid, else 0 and a message naming what is wrong.
int parsePosition(const char* text, Position* position, char* error);
// The square named like "e3" (either case), or 0 when the text names no square.
int parseSquareName(const char* text);
// Writes "e3" for the square into name (at least 3 chars) and returns it.
const char* squareName(int square, char* name);
// Copies the position onto the game board and gives the computer the side to move.
void loadPositionForComputer(const Position& position);
// Empty squares of the position.
int countEmpties(const Position& position);
