// The exact solver's bands of empties: which solver takes a position by the empty
// squares left, and the other thresholds of empties, all in this one place. Included
// by fast_solve.cpp alone, so that the whole solver stays one unit, its calls between
// the bands inlined, in each copy of the hot code.
//
//   1-4 empties  the last empties (solve_last_empties.h): each square by itself, parity
//                order, stable discs from the squares out of reach of every empty;
//   5            the same with the stable discs by the strict rule (solve_stability.h);
//   6-7          the fewest replies first, no table;
//   8 and up     the deep solver (fast_solve.cpp): the table, fastest first;
//   12 and up    the children's table entries first, the moves shared with idle threads;
//   14 and up    the moves ordered by a shallow search (solve_order.h).
#pragma once

#include "fast/bitboard.h"
#include "fast/copies.h"

struct SearchThread;

namespace DOVREL_COPY {

const int NO_SCORE = -100; // below every final score
const int MAX_MOVES = 64;

// The bands, from the end of the game up.
const int STABILITY_MIN_EMPTIES = 5;     // from here on stable discs bound the score
const int FEWEST_REPLIES_MIN_EMPTIES = 6; // from here on: fewest replies first, no table
const int TABLE_MIN_EMPTIES = 8;         // from here on: the table and fastest-first order
const int ETC_MIN_EMPTIES = 12;          // from here on the children's entries may cut off at once
// From here on the moves are ordered by a search. Below, its learned evaluation costs
// more time than the nodes it saves (FForum 40-49: a fifth more nodes, a quarter less time
// than from 12, with the children's entries from 12 and the depths below).
const int SEARCH_ORDER_MIN_EMPTIES = 14;
const int SPLIT_MIN_EMPTIES = 12; // from here on a node may share its moves with idle threads
// Up to here a node searched in a window shares its moves too. Higher up its later
// moves are few and large, and searched side by side they cost far more nodes than
// their threads save (FForum 40-49 at 8 threads: a fifth more nodes in all, twice as
// many on problem 49).
const int WINDOW_SPLIT_MAX_EMPTIES = 17;

// The fastest-first order's terms: the frontier from here on, the parity up to here.
const int FRONTIER_MIN_EMPTIES = 8;
const int PARITY_MAX_EMPTIES = 14;

// The depth of the ordering search after each move, growing with the empties (0: the
// leaf score of the position the move leaves). The fifth ply from 26 empties: FForum
// 50-58 17% fewer nodes (#55 20.3 G -> 14.4 G), 40-49 the same; from 24, 40-49 20% more.
// The sixth from 29: FForum 55-58 19.6 G -> 17.4 G (#57 2.46 G -> 1.26 G); from 28, #58
// 1.39 G -> 1.87 G.
inline int orderingDepth(int empties) {
    return empties >= 29 ? 6 : empties >= 26 ? 5 : empties >= 23 ? 4 : empties >= 20 ? 3 : empties >= 18 ? 2 : empties >= 16 ? 1 : 0;
}
// The first move by a deeper search of the learned evaluation: at the root from here
// on, in a node searched in a window from here on.
const int ROOT_PICK_MIN_EMPTIES = 22;
const int WINDOW_PICK_MIN_EMPTIES = 18;

// The mover's discs after its move on the bit, which turns the flips.
static inline Bits afterMoveOwn(Bits own, Bits flips, int bit) { return own | flips | bitAt(bit); }

// The null window (alpha, alpha + 1) of each band, fail-soft: a result above alpha is a
// lower bound of the value, one at or below alpha an upper bound. The bands with a list
// of moves take the mover's legal moves from the caller.
static inline int solveLastEmpties(SearchThread* thread, Bits own, Bits opp, int alpha, Bits empty,
                                   int empties);
static int solveShallow(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha, Bits empty,
                        int empties);
static int solveFewestReplies(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha,
                              int empties);
static int solveDeep(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha, int empties);

// The null window of any position: its band's solver.
static inline int solveNullWindowWithMoves(SearchThread* thread, Bits own, Bits opp, Bits moves,
                                           int alpha, int empties) {
    if (empties >= TABLE_MIN_EMPTIES) return solveDeep(thread, own, opp, moves, alpha, empties);
    return solveFewestReplies(thread, own, opp, moves, alpha, empties);
}

static inline int solveNullWindow(SearchThread* thread, Bits own, Bits opp, int alpha, int empties) {
    if (empties >= FEWEST_REPLIES_MIN_EMPTIES)
        return solveNullWindowWithMoves(thread, own, opp, legalMoves(own, opp), alpha, empties);
    return solveLastEmpties(thread, own, opp, alpha, ~(own | opp), empties);
}

// The null window after a move whose replies (the mover's moves there) are known.
static inline int solveNullWindowAfter(SearchThread* thread, Bits own, Bits opp, Bits replies,
                                       int alpha, int empties) {
    if (empties >= FEWEST_REPLIES_MIN_EMPTIES)
        return solveNullWindowWithMoves(thread, own, opp, replies, alpha, empties);
    if (empties == STABILITY_MIN_EMPTIES)
        return solveShallow(thread, own, opp, replies, alpha, ~(own | opp), empties);
    return solveLastEmpties(thread, own, opp, alpha, ~(own | opp), empties);
}

} // namespace DOVREL_COPY
