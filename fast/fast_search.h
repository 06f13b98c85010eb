// The fast midgame search: the same root values as searchMidgame, found by a
// principal-variation search on bitboards with move ordering, iterative deepening
// and a transposition table. The search context (search_context.h) runs it.
#pragma once

#include "fast/bitboard.h"
#include "fast/copies.h"

const int INFINITE_SCORE = 1000000; // beyond every evaluation

// What the root search found: the reference search's result and its root record.
struct FastRoot {
    int value; // the root's value, as searchRoot returns it
    int depth; // the depth searched
    int move;  // the best root move's square (10..80); 0 when the mover has no move
};

struct SearchTeam;
struct SearchThread;

// Each copy of the search (see copies.h).
namespace DOVREL_COPY {
// The value of the position for the mover (own) searched depth plies deep, with the
// computer to move at odd depths: the heuristic value of searchMidgame. Fail-soft.
int midgameValueOnOneThread(SearchThread* thread, Bits own, Bits opp, int depth, int alpha,
                            int beta);
// In place of searchRoot for the computer (own, with a legal move) at an odd depth,
// on the team's first threads: the same value and best move.
FastRoot heuristicRootOnThreads(SearchTeam* team, int threads, Bits own, Bits opp, int depth);
} // namespace DOVREL_COPY
