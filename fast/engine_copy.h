// The entry points of one copy of the fast engine's hot code (see copies.h), in one
// table per copy, so that the search context calls whichever copy it chose through
// one pointer.
#pragma once

#include <stdint.h>

struct SearchTeam;
struct SearchThread;
struct FastRoot;

struct EngineCopy {
    const char* name;
    // The midgame value on the one thread given.
    int (*midgameValue)(SearchThread* thread, uint64_t own, uint64_t opp, int depth, int alpha,
                        int beta);
    // The heuristic root (the mover has a legal move), on the team's first threads.
    FastRoot (*heuristicRoot)(SearchTeam* team, int threads, uint64_t own, uint64_t opp,
                              int depth);
    // The exact value within alpha..beta, fail-soft.
    int (*solveWindow)(SearchTeam* team, int threads, uint64_t own, uint64_t opp, int alpha,
                       int beta);
    // The exact value and the lowest bit among the best moves (NO_BIT: none).
    int (*solveRoot)(SearchTeam* team, int threads, uint64_t own, uint64_t opp, int* bestBit);
};

namespace anyCpu {
extern const EngineCopy engineCopy;
}
namespace popcount {
extern const EngineCopy engineCopy; // only in a program that holds that copy
}
namespace avx2 {
extern const EngineCopy engineCopy; // only in a program that holds that copy
}
