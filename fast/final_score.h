// The final score of a finished game, for the solver and the ordering search.
#pragma once

#include "fast/bitboard.h"
#include "fast/copies.h"

namespace DOVREL_COPY {
// The final score for the mover (own) when neither side can move any more: the disc
// difference, the empty squares to the side ahead. Inline in each copy of the hot code.
inline int finalScore(Bits own, Bits opp) {
    int diff = bitCount(own) - bitCount(opp);
    int empties = 64 - bitCount(own | opp);
    if (diff > 0) return diff + empties;
    if (diff < 0) return diff - empties;
    return 0;
}
} // namespace DOVREL_COPY
