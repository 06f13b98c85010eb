// The midgame search: a fail-soft principal-variation search (negascout) in negamax
// form over the game board, with fixed depth and moves in ascending square order.
#pragma once

const int BEST_SCORE_UNSET = -999998; // below every score the search can give
const int ROOT_ALPHA = -999995;       // the root window holds every evaluation
const int ROOT_BETA = 999995;

// The root record, set before each root call and read afterwards.
extern int rootDepth;
extern int bestScore;
extern int bestMove;
// Calls of searchMidgame since the counter was last cleared (for benchmarks and the tool).
extern long long searchNodes;

// Score of the position for the color to move, searched depth plies deep.
int searchMidgame(int depth, int color, int alpha, int beta);
// The root call for the color at the given odd depth; sets bestMove and bestScore.
int searchRoot(int depth, int color);
