// The midgame search's entry points: each runs the copy of the search that suits the
// processor, the heuristic root on every thread allowed when the search is deep enough
// to share; in endgame mode the root goes to the exact solver.
#include "fast/fast_search.h"

#include "common/solver_limit.h"
#include "fast/fast_solve.h"
#include "fast/hash.h"
#include "fast/processor.h"
#include "fast/threads.h"

#ifdef DOVREL_HAS_POPCOUNT_COPY
namespace popcount {
int midgameValueOnOneThread(long long* nodes, Bits own, Bits opp, int depth, int alpha, int beta);
FastRoot heuristicRootOnThreads(int threads, long long* nodes, Bits own, Bits opp, Bits legal,
                                int depth);
} // namespace popcount
#endif

// Below this depth the threads cost more to start than they save.
const int PARALLEL_MIN_DEPTH = 9;

long long fastSearchNodes;

int fastMidgameValue(Bits own, Bits opp, int depth, int alpha, int beta) {
#ifdef DOVREL_HAS_POPCOUNT_COPY
    if (usePopcountCopy)
        return popcount::midgameValueOnOneThread(&fastSearchNodes, own, opp, depth, alpha, beta);
#endif
    return midgameValueOnOneThread(&fastSearchNodes, own, opp, depth, alpha, beta);
}

static FastRoot heuristicRoot(Bits own, Bits opp, Bits legal, int depth) {
    int threads = depth >= PARALLEL_MIN_DEPTH ? threadsForSearch() : 1;
#ifdef DOVREL_HAS_POPCOUNT_COPY
    if (usePopcountCopy)
        return popcount::heuristicRootOnThreads(threads, &fastSearchNodes, own, opp, legal, depth);
#endif
    return heuristicRootOnThreads(threads, &fastSearchNodes, own, opp, legal, depth);
}

// The reference search scores its first leaf at the end of the line that always takes
// the lowest legal square. In endgame mode the solver's guard ends the program at that
// leaf when it has too many empties; the same guard on the same leaf ends it here.
static void stopWhereTheReferenceSolverWould(Bits own, Bits opp, int depth) {
    for (; depth > 0; depth--) {
        Bits moves = legalMoves(own, opp);
        if (!moves && !legalMoves(opp, own)) break;
        if (moves) {
            int bit = lowestBit(moves);
            Bits flips = flipsOf(own, opp, bit);
            own |= flips | bitAt(bit);
            opp &= ~flips;
        }
        Bits mover = own;
        own = opp;
        opp = mover;
    }
    abortBeyondSolverLimit(bitCount(~(own | opp) & ~CENTRE_BITS));
}

static FastRoot exactRoot(Bits own, Bits opp, int depth) {
    int chosen;
    int value = fastSolveRoot(own, opp, &chosen);
    FastRoot found = {value, depth, squareOfBit(chosen), value};
    return found;
}

// The mover passes at the root or the game is over: a value and no move.
static FastRoot rootWithoutMove(int value, int depth) {
    FastRoot found = {value, depth, 0, 0};
    return found;
}

FastRoot fastSearchRoot(Bits own, Bits opp, int endgameMode, int depth) {
    Bits legal = legalMoves(own, opp);
    ageMidgameTable();
    if (endgameMode) {
        stopWhereTheReferenceSolverWould(own, opp, depth);
        if (!legal) return rootWithoutMove(fastSolve(own, opp, -SOLVE_WINDOW, SOLVE_WINDOW), depth);
        return exactRoot(own, opp, depth);
    }
    if (!legal)
        return rootWithoutMove(fastMidgameValue(own, opp, depth, -INFINITE_SCORE, INFINITE_SCORE),
                               depth);
    return heuristicRoot(own, opp, legal, depth);
}
