// The parity of the empties in each quadrant of the board, which the solver's last
// empties order by: a move into a quadrant with an odd number of empties first.
#pragma once

#include "fast/bitboard.h"
#include "fast/copies.h"

namespace DOVREL_COPY {

// The squares of the quadrants that hold an odd number of empties. The four rows of each
// half fold onto its first, the four squares of each half row onto its first square:
// the bits 0, 4, 32 and 36 then hold the quadrants' parities, each spread back over its
// quadrant by shifts alone (no 64-bit multiply, which the 32-bit build does in halves).
inline Bits oddQuadrantSquares(Bits empty) {
    Bits folded = empty ^ (empty >> 8);
    folded ^= folded >> 16;
    folded ^= folded >> 1;
    folded ^= folded >> 2;
    Bits odd = folded & 0x0000001100000011ULL;
    odd |= odd << 1;
    odd |= odd << 2;
    odd |= odd << 8;
    return odd | odd << 16;
}

} // namespace DOVREL_COPY
