// The analyst: a second engine for analysis and for GUIs, never the game's computer.
// A principal-variation search with iterative deepening whose leaves are scored by the
// learned evaluation (pattern_eval.h), the guess of the final disc difference; near the
// end the exact solver of the search context gives the value instead. Values are for
// the mover, in 1/ANALYST_UNITS_PER_DISC disc inside and in discs outside.
//
// The game and its levels never call it: its moves are its own, not the computer's.
#pragma once

#include "fast/bitboard.h"

const int ANALYST_UNITS_PER_DISC = 32; // the learned weights' own unit
const int ANALYST_MAX_DEPTH = 30;      // the table keeps depths below 32
const int ANALYST_DEFAULT_DEPTH = 8;   // where a caller names no depth

// How far the selective cut-offs trust a shallow search: a node whose shallow value lies
// this many hundredths of its fitted deviation beyond the window is cut without the deep
// search (0: full width, every value exact at its depth).
const int ANALYST_FULL_WIDTH = 0;
const int ANALYST_MOST_SELECTIVITY = 1000;

struct AnalystResult {
    // The root's value for the mover, in 1/ANALYST_UNITS_PER_DISC disc: the exact score
    // where it is one, else a mean of the minimax values at the last depth and a ply
    // less deep, weighted for the empties (the learned guess leans to the side to move
    // at the leaves, which the parity of the depth decides).
    int units;
    int minimax; // the minimax value at the last depth alone (the exact score where exact)
    int move;    // the best root move's square (10..80); 0 when the mover has none
    int depth;   // the last depth searched to its end
    int exact;   // 1 when the value is the exact final disc difference
    long long nodes;
    int stopped; // 1 when the context's stop request cut it short: nothing else holds
};

// The empties at and below which a search of the given depth is an exact solve.
int analystSolveEmpties(int depth);

// The best move and value of the position for the mover (own), depth plies deep
// (1..ANALYST_MAX_DEPTH), or solved exactly where analystSolveEmpties allows, its root
// moves shared among the search context's threads (full width, the value and the move
// do not depend on their number). One search at a time; it stops when the search
// context's stop request stands.
AnalystResult analystSearch(Bits own, Bits opp, int depth);
// The same, solved exactly at and below solveEmpties empties instead (0: never; a
// search as deep as the empties then reaches every line's end). Depth 0 is the
// learned guess itself; a finished game is exact at any depth.
AnalystResult analystSearchSolvingFrom(Bits own, Bits opp, int depth, int solveEmpties);
// The value of a root move for the mover at the root: the position after it (childOwn
// to move) searched a ply less deep, and solved exactly where the root's search at
// depth would solve; units for the mover at the root, move left 0.
AnalystResult analystAfterMove(Bits childOwn, Bits childOpp, int depth);

// The selectivity of the searches that follow (ANALYST_FULL_WIDTH by default), in
// hundredths of a deviation; the table is forgotten when it changes.
void setAnalystSelectivity(int hundredths);
int analystSelectivity();

// Every root move with its own value (the position after it searched a ply less deep,
// or solved where the empties allow), best first and the lower square first among
// equals; returns how many (0: no move, or stopped). move is the square, units the
// value for the mover at the root, depth and exact as found after the move.
int analystMoveValues(Bits own, Bits opp, int depth, AnalystResult* moves);

// Forgets what the analyst's table holds.
void clearAnalystTable();

// A value in units rounded to whole discs (halves away from zero).
int analystDiscs(int units);
