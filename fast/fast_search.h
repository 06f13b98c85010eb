// The fast midgame search: the same root values as searchMidgame, found by a
// principal-variation search on bitboards with move ordering, iterative deepening
// and a transposition table; in endgame mode the root moves are solved exactly.
#pragma once

#include "fast/bitboard.h"
#include "fast/copies.h"

const int INFINITE_SCORE = 1000000; // beyond every evaluation

// Positions the fast search has visited since the counter was last cleared.
extern long long fastSearchNodes;

// The value of the position for the mover (own) searched depth plies deep, with the
// computer to move at odd depths: the heuristic value of searchMidgame. Fail-soft.
int fastMidgameValue(Bits own, Bits opp, int depth, int alpha, int beta);
// What the root search found: the reference search's result and its root record.
struct FastRoot {
    int value; // the root's value, as searchRoot returns it
    int depth; // the depth searched
    int move;  // the best root move's square (10..80); 0 when the mover has no move
    int score; // the best root move's score; unset when move is 0
};

// In place of searchRoot(depth, color) for the computer (own) at an odd depth: the
// same result and the same root record, in either mode (endgameMode 1: every line
// solved exactly).
FastRoot fastSearchRoot(Bits own, Bits opp, int endgameMode, int depth);

// Each copy of the search (see copies.h); the functions above choose one. threads: how
// many may work on it; the nodes are added to *nodes.
namespace DOVREL_COPY {
int midgameValueOnOneThread(long long* nodes, Bits own, Bits opp, int depth, int alpha, int beta);
FastRoot heuristicRootOnThreads(int threads, long long* nodes, Bits own, Bits opp, Bits legal,
                                int depth);
} // namespace DOVREL_COPY
