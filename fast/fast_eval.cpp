#include "fast/fast_eval.h"

// The pairs of masks below pass between inlined helpers only: no call of another unit
// depends on how a vector is returned without SSE.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "fast/full_lines.h"

namespace DOVREL_COPY {

DOVREL_HOT_ENTRY Bits raySeesEdgeThrough(Bits set, int direction) {
    const Bits ALL = ~(Bits)0;
    switch (direction) {
    case EAST:
        return seesEdgeDownward(set, FILE_H, 1, NOT_FILE_H);
    case SOUTH:
        return seesEdgeDownward(set, RANK_8, 8, ALL);
    case SOUTH_EAST:
        return seesEdgeDownward(set, FILE_H | RANK_8, 9, NOT_FILE_H);
    case SOUTH_WEST:
        return seesEdgeDownward(set, FILE_A | RANK_8, 7, NOT_FILE_A);
    case WEST:
        return seesEdgeUpward(set, FILE_A, 1, NOT_FILE_A);
    case NORTH:
        return seesEdgeUpward(set, RANK_1, 8, ALL);
    case NORTH_EAST:
        return seesEdgeUpward(set, FILE_H | RANK_1, 7, NOT_FILE_H);
    default: // NORTH_WEST
        return seesEdgeUpward(set, FILE_A | RANK_1, 9, NOT_FILE_A);
    }
}

const Bits ALL_SQUARES = ~(Bits)0;

// The lines of each square (the row, the column, the diagonal a1-h8 way, falling
// from the left, and the one h1-a8 way, rising): safe when full or anchored on a side.
DOVREL_HOT_ENTRY Bits lineStableDiscs(Bits black, Bits white) {
    Bits occupied = black | white;
    Bits fullFalling = fullFallingLines(occupied), fullRising = fullRisingLines(occupied);
    MaskPair discs = {black, white}; // one colour per lane
    MaskPair safe = fullRows(occupied) | seesEdgeDownward(discs, FILE_H, 1, NOT_FILE_H) |
                    seesEdgeUpward(discs, FILE_A, 1, NOT_FILE_A);
    safe &= fullColumns(occupied) | seesEdgeDownward(discs, RANK_8, 8, ALL_SQUARES) |
            seesEdgeUpward(discs, RANK_1, 8, ALL_SQUARES);
    safe &= fullFalling | seesEdgeDownward(discs, FILE_H | RANK_8, 9, NOT_FILE_H) |
            seesEdgeUpward(discs, FILE_A | RANK_1, 9, NOT_FILE_A);
    safe &= fullRising | seesEdgeDownward(discs, FILE_A | RANK_8, 7, NOT_FILE_A) |
            seesEdgeUpward(discs, FILE_H | RANK_1, 7, NOT_FILE_H);
    safe &= discs;
    return safe[0] | safe[1] | (occupied & CORNER_BITS);
}

} // namespace DOVREL_COPY
