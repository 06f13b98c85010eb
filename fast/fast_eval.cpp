#include "fast/fast_eval.h"

// The pairs of masks below pass between inlined helpers only: no call of another unit
// depends on how a vector is returned without SSE.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace DOVREL_COPY {

// A square qualifies when it is an edge square of the direction, or when its
// neighbour that way is in the set and qualifies. The qualifying squares spread back
// from the edge by doubling steps (Kogge-Stone): runs of one, two and four squares
// cover the seven a line can hold. back(x) moves each square's bit to the square one
// step before it; on the way back a step of two or four squares needs no edge mask,
// since the run it extends was masked square by square. T is one mask or a pair of
// masks (one per colour) that go through the same steps side by side.
template <typename T> static inline T seesEdgeDownward(T set, Bits edge, int step, Bits mask) {
    T run = (set >> step) & mask, seen = (set & 0) | edge;
    seen |= run & (seen >> step);
    run &= run >> step;
    seen |= run & (seen >> 2 * step);
    run &= run >> 2 * step;
    return seen | (run & (seen >> 4 * step));
}

template <typename T> static inline T seesEdgeUpward(T set, Bits edge, int step, Bits mask) {
    T run = (set << step) & mask, seen = (set & 0) | edge;
    seen |= run & (seen << step);
    run &= run << step;
    seen |= run & (seen << 2 * step);
    run &= run << 2 * step;
    return seen | (run & (seen << 4 * step));
}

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

static inline Bits rotateRight(Bits x, int n) { return (x >> n) | (x << (64 - n)); }

// The rows without an empty square, every square of them.
static inline Bits fullRows(Bits occupied) {
    Bits x = occupied & (occupied >> 4);
    x &= x >> 2;
    x &= x >> 1;
    return (x & FILE_A) * 0xFF;
}

// The columns without an empty square: every row folded onto every other.
static inline Bits fullColumns(Bits occupied) {
    Bits x = occupied & rotateRight(occupied, 32);
    x &= rotateRight(x, 16);
    return x & rotateRight(x, 8);
}

// The black and the white discs side by side, one colour per lane.
typedef Bits ColourPair __attribute__((vector_size(16)));

// The lines of each square (the row, the column, the diagonal a1-h8 way, falling
// from the left, and the one h1-a8 way, rising): safe when full or anchored on a side.
DOVREL_HOT_ENTRY Bits lineStableDiscs(Bits black, Bits white) {
    Bits occupied = black | white;
    Bits fullFalling = seesEdgeDownward(occupied, FILE_H | RANK_8, 9, NOT_FILE_H) &
                       seesEdgeUpward(occupied, FILE_A | RANK_1, 9, NOT_FILE_A);
    Bits fullRising = seesEdgeDownward(occupied, FILE_A | RANK_8, 7, NOT_FILE_A) &
                      seesEdgeUpward(occupied, FILE_H | RANK_1, 7, NOT_FILE_H);
    ColourPair discs = {black, white};
    ColourPair safe = fullRows(occupied) | seesEdgeDownward(discs, FILE_H, 1, NOT_FILE_H) |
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
