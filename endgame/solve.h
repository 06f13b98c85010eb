// The exact endgame search: the final disc difference under best play, by fail-soft
// alpha-beta in negamax form over the solver position (endgame/position.h).
//
// Three variants share one contract and differ in move order, each for a range of
// empties: fastest-first (8 or more), parity (5 to 7) and plain (4 or fewer), which
// settles the last two empties without recursing. solveExact picks the variant.
//
// Arguments of every search: the board (changed and restored), the window alpha..beta
// as doubles, the solver colour to move, the number of listed empties, the discs of
// the side to move less the opponent's, and prevMove (0 right after a pass, else
// nonzero). The result is from the side to move: exact strictly inside the window, a
// lower bound at or above beta, an upper bound at or below alpha.
#pragma once

#include "endgame/position.h"

const int NO_MOVE_YET = -30000; // best score of a call before its first legal move
const double SOLVE_FULL_ALPHA = -64.0;
const double SOLVE_FULL_BETA = 64.0;

// Calls of the searches since the counter was last cleared (for benchmarks and the tool).
extern long long solveNodes;

int solveExact(SolverBoard& board, double alpha, double beta, SolverColour colour, int empties,
               int discDiff, int prevMove);
int solveOrdered(SolverBoard& board, double alpha, double beta, SolverColour colour, int empties,
                 int discDiff, int prevMove);
int solveParity(SolverBoard& board, double alpha, double beta, SolverColour colour, int empties,
                int discDiff, int prevMove);
int solveSimple(SolverBoard& board, double alpha, double beta, SolverColour colour, int empties,
                int discDiff, int prevMove);

// The arguments of a search from a prepared solver position.
struct SolverStart {
    SolverColour colour; // S_BLACK or S_WHITE to move
    int empties;
    int discDiff;
};
// Loads the cells of a game board into solverBoard and prepares it (loadSolverBoard,
// prepareEndgame), with the game color (BLACK or WHITE) to move.
SolverStart prepareSolverFor(const Board& cells, int color);
// The exact final disc difference for the game color to move on the cells: prepared
// as above and solved over the full window.
int solveBoardExactly(const Board& cells, int color);
// The computer's final disc difference under best play, the human to move.
int scoreEndgameLeaf();

// A record of the search for the tests: while solveTraceOn is 1, every call and every
// move tried appends one event, up to SOLVE_TRACE_SIZE of them.
enum SolveVariant { VARIANT_ORDERED, VARIANT_PARITY, VARIANT_SIMPLE };
struct SolveEvent {
    int variant;
    int empties;
    int square; // the move tried, 0 for the entry of a call
};
const int SOLVE_TRACE_SIZE = 4096;
extern int solveTraceOn;
extern int solveTraceLength;
extern SolveEvent solveTrace[SOLVE_TRACE_SIZE];
