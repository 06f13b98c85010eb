// The solver's entry points: each runs the copy of the solver that suits the processor,
// on every thread allowed when the position is big enough to share.
#include "fast/fast_solve.h"

#include "fast/processor.h"
#include "fast/threads.h"

#ifdef DOVREL_HAS_POPCOUNT_COPY
namespace popcount {
int solveWindowOnThreads(int threads, long long* nodes, Bits own, Bits opp, int alpha, int beta);
int solveRootOnThreads(int threads, long long* nodes, Bits own, Bits opp, int* bestBit);
} // namespace popcount
#endif

// Below this the threads cost more to start than they save.
const int PARALLEL_MIN_EMPTIES = 16;

long long fastSolveNodes;

static int threadsFor(Bits own, Bits opp) {
    return 64 - bitCount(own | opp) >= PARALLEL_MIN_EMPTIES ? threadsForSearch() : 1;
}

int fastSolve(Bits own, Bits opp, int alpha, int beta) {
    int threads = threadsFor(own, opp);
#ifdef DOVREL_HAS_POPCOUNT_COPY
    if (usePopcountCopy)
        return popcount::solveWindowOnThreads(threads, &fastSolveNodes, own, opp, alpha, beta);
#endif
    return solveWindowOnThreads(threads, &fastSolveNodes, own, opp, alpha, beta);
}

int fastSolveRoot(Bits own, Bits opp, int* bestBit) {
    int threads = threadsFor(own, opp);
#ifdef DOVREL_HAS_POPCOUNT_COPY
    if (usePopcountCopy)
        return popcount::solveRootOnThreads(threads, &fastSolveNodes, own, opp, bestBit);
#endif
    return solveRootOnThreads(threads, &fastSolveNodes, own, opp, bestBit);
}
