// The fit of the analyst's selective cut-offs: on positions from games of the learned
// evaluation (random moves mixed in, from a fixed seed), the full-width value at each
// depth against the value at its shallow depth; per stage of empties and depth, the mean
// and the deviation of the gap, printed as the rows of fast/analyst_cuts.h's table.
//
// usage: dovrel-analyst-cut-fit [POSITIONS_PER_STAGE] [SEED]
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "fast/analyst_cuts.h"
#include "fast/analyst_search.h"
#include "fast/pattern_eval.h"

using namespace DOVREL_COPY;

static uint64_t nextRandom(uint64_t* state) {
    *state ^= *state << 13, *state ^= *state >> 7, *state ^= *state << 17;
    return *state;
}

// A position of the given empties: a game of the learned evaluation one ply deep, a
// random move one time in four; 0 when the game ends or passes there.
static int gamePosition(uint64_t* state, int empties, Bits* ownOut, Bits* oppOut) {
    Bits own = bitAt(28) | bitAt(35), opp = bitAt(27) | bitAt(36);
    while (64 - bitCount(own | opp) > empties) {
        Bits moves = legalMoves(own, opp);
        if (!moves) {
            if (!legalMoves(opp, own)) return 0;
            Bits swap = own;
            own = opp, opp = swap;
            continue;
        }
        int chosen = -1, best = -1000000;
        if (nextRandom(state) % 4 == 0) {
            int skip = (int)(nextRandom(state) % bitCount(moves));
            Bits left = moves;
            for (; skip > 0; skip--) left &= left - 1;
            chosen = lowestBit(left);
        } else {
            for (Bits left = moves; left; left &= left - 1) {
                int bit = lowestBit(left);
                Bits flips = flipsOf(own, opp, bit);
                int value = -patternScore(opp & ~flips, own | flips | bitAt(bit));
                if (value > best) best = value, chosen = bit;
            }
        }
        Bits flips = flipsOf(own, opp, chosen);
        Bits mover = own | flips | bitAt(chosen);
        own = opp & ~flips, opp = mover;
    }
    if (!legalMoves(own, opp)) return 0;
    *ownOut = own, *oppOut = opp;
    return 1;
}

int main(int argc, char** argv) {
    int perStage = argc > 1 ? atoi(argv[1]) : 40;
    uint64_t state = argc > 2 ? strtoull(argv[2], 0, 10) : 88172645463325252ULL;
    setAnalystSelectivity(ANALYST_FULL_WIDTH);
    printf("// stage, depth: shallow depth, mean gap, deviation (1/32 disc), from %d positions\n",
           perStage);
    for (int stage = 0; stage < ANALYST_CUT_STAGES; stage++) {
        double sum[ANALYST_CUT_FIT_DEPTH + 1] = {}, squares[ANALYST_CUT_FIT_DEPTH + 1] = {};
        int count = 0;
        while (count < perStage) {
            int empties = ANALYST_CUT_FIRST_EMPTIES + stage * ANALYST_CUT_STAGE_WIDTH +
                          (int)(nextRandom(&state) % ANALYST_CUT_STAGE_WIDTH);
            Bits own, opp;
            if (!gamePosition(&state, empties, &own, &opp)) continue;
            count++;
            for (int depth = ANALYST_CUT_MIN_DEPTH; depth <= ANALYST_CUT_FIT_DEPTH; depth++) {
                int deep = analystSearchSolvingFrom(own, opp, depth, 0).minimax;
                int shallow = analystSearchSolvingFrom(own, opp, analystShallowDepth(depth), 0).minimax;
                sum[depth] += deep - shallow;
                squares[depth] += (double)(deep - shallow) * (deep - shallow);
            }
        }
        for (int depth = ANALYST_CUT_MIN_DEPTH; depth <= ANALYST_CUT_FIT_DEPTH; depth++) {
            double mean = sum[depth] / count;
            double deviation = sqrt(squares[depth] / count - mean * mean);
            printf("    {%d, %d}, // stage %d depth %d\n", (int)lround(mean), (int)lround(deviation),
                   stage, depth);
        }
        fflush(stdout);
    }
    return 0;
}
