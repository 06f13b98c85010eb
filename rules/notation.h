// Positions, squares and endgame problems in the notation of Othello test suites.
//
// A position is 64 characters for a1, b1, ... h8 row by row (X or * black, O white,
// - or . empty), white space, and the side to move (X or O); after the side only white
// space, or a problem line's ';' and what follows it. Squares print as "e3" and read in
// either case. A problem line (FForum, OBF) is a position followed by "; " and moves
// with their exact final disc difference for the side to move, best first:
// "...  X; G8:+18; H1:+12;"; other tools also write the best score alone ("... X; +18;")
// or nothing after the ';' ("... X;").
#pragma once

#include "rules/board.h"

struct Position {
    Board cells;    // in the game board's layout
    int sideToMove; // BLACK or WHITE
};

const int POSITION_SQUARES = 64;
const int POSITION_TEXT_SIZE = POSITION_SQUARES + 3; // squares, space, side, terminator
const int ERROR_TEXT_SIZE = 400;                     // room for a shortened excerpt of the text
const int CENTRE_SQUARE_COUNT = 4;
const int CENTRE_SQUARES[CENTRE_SQUARE_COUNT] = {40, 41, 49, 50}; // d4 e4 d5 e5

struct ProblemMove {
    int square;
    int score; // the exact final disc difference for the side to move, -64..64
};

struct Problem {
    Position position;
    int moveCount; // 0 where the line lists no scored move
    ProblemMove moves[POSITION_SQUARES];
    int hasBestScore; // 1 where the line gives the best score: alone, or by its moves
    int bestScore;    // the highest of the moves' scores, or the one given alone
};

// 1 and the position when the text is valid, else 0 and a message naming what is wrong
// (one line, at most ERROR_TEXT_SIZE bytes).
int parsePosition(const char* text, Position* position, char* error);
// 1 and the problem when the line is a position, optionally followed by ';' and its
// scored moves, its best score alone or nothing; else 0 and a message.
int parseProblemLine(const char* line, Problem* problem, char* error);
// The square named like "e3" (either case), or 0 when the text names no square.
int parseSquareName(const char* text);
// The first character of text that is not white space.
const char* skipSpaces(const char* p);
// Writes "e3" for the square into name (at least 3 chars) and returns it.
const char* squareName(int square, char* name);
// Writes the position as 64 squares (X, O, -), a space and the side; returns text
// (POSITION_TEXT_SIZE bytes).
const char* positionText(const Position& position, char* text);
// Empty squares of the position.
int countEmpties(const Position& position);
// 1 when d4, e4, d5 and e5 all hold discs, as on every board that a game reaches.
int centreHoldsDiscs(const Position& position);
