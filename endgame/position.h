// The solver's own position, made for fast make and unmake: a byte board, a linked
// list of the empty squares in a fixed order, a one-bit region label per empty square
// with the parity summary oddRegions, and a stack of the cells that moves flipped.
//
// All of it is one set of static objects, rebuilt for every position that is solved:
// loadSolverBoard, then prepareEndgame, then one search.
#pragma once

#include <stdint.h>

#include "common/solver_limit.h"
#include "rules/board.h"

// Cell values of the solver board. The opponent of colour c is 2 - c.
enum SolverCell { S_WHITE = 0, S_EMPTY = 1, S_BLACK = 2, S_BORDER = 3 };
// A solver colour, S_WHITE or S_BLACK: not the game's BLACK and WHITE, which are
// coded the other way round.
typedef int SolverColour;

// 91 bytes in the layout of the game Board.
typedef unsigned char SolverBoard[BOARD_CELLS];

// Per board index, one bit per step in which a capture fits (the square two steps
// away lies on the board): bit 7 step -10, 6 +10, 5 -9, 4 +9, 3 -8, 2 +8, 1 -1, 0 +1.
extern const unsigned char DIRECTION_MASKS[BOARD_CELLS];

// The 64 playing squares in ten groups of symmetric squares. The empty list is built
// from entry SOLVE_ORDER_LAST_LISTED down to entry 0: corners first, the squares
// diagonally next to the corners last. The centre squares (entries 60..63) are never read.
const int SOLVE_ORDER_SIZE = 64;
const int SOLVE_ORDER_LAST_LISTED = 59;
extern const int SOLVE_ORDER[SOLVE_ORDER_SIZE];

const int UNDO_STACK_SIZE = 2048;
const int EMPTY_CELL_POOL_SIZE = 64;

struct EmptyCell {
    int square;
    uint32_t regionBit;
    EmptyCell* prev; // the sentinel for the first node
    EmptyCell* next; // null for the last node
};

struct SolverCounts {
    int white;
    int black;
    int empties;
};

extern SolverBoard solverBoard;
// Per board index 0, or for an empty square its one region bit.
extern uint32_t squareRegion[BOARD_CELLS];
// XOR of the region bits of all empties: the regions with an odd number of empties.
extern uint32_t oddRegions;
// The sentinel: its next is the first listed empty, null when none is listed.
extern EmptyCell emptyList;
extern EmptyCell emptyCellPool[EMPTY_CELL_POOL_SIZE];
// Every flipped cell, so that a move is taken back by popping. undoTop is the next free entry.
extern unsigned char* undoStack[UNDO_STACK_SIZE];
extern unsigned char** undoTop;

// Fills solverBoard from the game board; gives the white, black and empty counts.
SolverCounts loadSolverBoard(const Board& gameBoard);
// Labels the regions, sets oddRegions and builds emptyList. More than
// MAX_SOLVER_EMPTIES listed empties end the program (abortBeyondSolverLimit).
void prepareEndgame(SolverBoard& board);

// The move of colour on square: writes colour into every captured cell (never the
// square itself) and pushes each on undoStack. Gives the number flipped, 0 when none.
int applyFlips(SolverBoard& board, int square, SolverColour colour, SolverColour opponent);
// The same along one step from the move square's cell.
void flipDirection(unsigned char* cell, int step, SolverColour colour, SolverColour opponent);
// The number of discs that the move would flip; changes nothing.
int flipTally(SolverBoard& board, int square, SolverColour colour, SolverColour opponent);
// The number of discs captured along one step, 0..6.
int countLine(const unsigned char* cell, int step, SolverColour colour, SolverColour opponent);
// The number of directions, 0..8, in which the move captures.
int captureDirections(SolverBoard& board, int square, SolverColour colour, SolverColour opponent);
// 1 when the move captures along the step, else 0.
int lineCaptures(const unsigned char* cell, int step, SolverColour colour, SolverColour opponent);
// Pops count cells of undoStack, most recent first, and writes colour into each.
void unflip(int count, SolverColour colour);
// The number of listed empties on which colour can move.
int mobilityCount(SolverBoard& board, SolverColour colour);
