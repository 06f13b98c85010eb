// The fast midgame search: the same root values as searchMidgame, found by a
// principal-variation search on bitboards with move ordering, iterative deepening
// and a transposition table; in endgame mode the root moves are solved exactly.
#pragma once

#include "fast/bitboard.h"

// Positions the fast search has visited since the counter was last cleared.
extern long long fastSearchNodes;

// The value of the position for the mover (own) searched depth plies deep, with the
// computer to move at odd depths: the heuristic value of searchMidgame. Fail-soft.
int fastMidgameValue(Bits own, Bits opp, int depth, int alpha, int beta);
// In place of searchRoot(depth, colour) for the computer's colour at an odd depth:
// the same result, rootDepth, bestScore and bestMove, in either mode.
int fastSearchRoot(int depth, int colour);
