// The fast exact solver: the final disc difference under perfect play, empties to
// the side ahead, 0 for a draw, on bitboards with a transposition table. The search
// context (search_context.h) runs it.
#pragma once

#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/final_score.h"

const int SOLVE_WINDOW = 64;
// The fast solver takes every position up to this many empties (its arrays and its
// table hold them all); the game and the reference keep MAX_SOLVER_EMPTIES.
const int FAST_SOLVER_MAX_EMPTIES = 60;

struct SearchTeam;

namespace DOVREL_COPY {
// Each copy of the solver (see copies.h), on the team's first threads.
// Fail-soft: a result strictly inside alpha..beta is exact, one at or below alpha an
// upper bound, one at or above beta a lower bound.
int solveWindowOnThreads(SearchTeam* team, int threads, Bits own, Bits opp, int alpha, int beta);
// The exact value for the mover, and in *bestBit the lowest bit among the moves that
// reach it (NO_BIT when the mover has to pass or the game is over).
int solveRootOnThreads(SearchTeam* team, int threads, Bits own, Bits opp, int* bestBit);
} // namespace DOVREL_COPY
