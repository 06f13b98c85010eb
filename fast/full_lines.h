// The lines of the board that hold no empty square, and the rays that run over a set
// of squares up to the edge: the evaluation's stable discs and the solver's both stand
// on them. Inline, in each copy of the hot code.
#pragma once

#include "fast/bitboard.h"
#include "fast/copies.h"

namespace DOVREL_COPY {

// A square qualifies when it is an edge square of the direction, or when its
// neighbour that way is in the set and qualifies. The qualifying squares spread back
// from the edge by doubling steps (Kogge-Stone): runs of one, two and four squares
// cover the seven a line can hold. On the way back a step of two or four squares needs
// no edge mask, since the run it extends was masked square by square. T is one mask or
// a pair of masks (one per colour) that go through the same steps side by side.
template <typename T> inline T seesEdgeDownward(T set, Bits edge, int step, Bits mask) {
    T run = (set >> step) & mask, seen = (set & 0) | edge;
    seen |= run & (seen >> step);
    run &= run >> step;
    seen |= run & (seen >> 2 * step);
    run &= run >> 2 * step;
    return seen | (run & (seen >> 4 * step));
}

template <typename T> inline T seesEdgeUpward(T set, Bits edge, int step, Bits mask) {
    T run = (set << step) & mask, seen = (set & 0) | edge;
    seen |= run & (seen << step);
    run &= run << step;
    seen |= run & (seen << 2 * step);
    run &= run << 2 * step;
    return seen | (run & (seen << 4 * step));
}

inline Bits rotateRight(Bits x, int n) { return (x >> n) | (x << (64 - n)); }

// The rows without an empty square, every square of them.
inline Bits fullRows(Bits occupied) {
    Bits x = occupied & (occupied >> 4);
    x &= x >> 2;
    x &= x >> 1;
    return (x & FILE_A) * 0xFF;
}

// The columns without an empty square: every row folded onto every other.
inline Bits fullColumns(Bits occupied) {
    Bits x = occupied & rotateRight(occupied, 32);
    x &= rotateRight(x, 16);
    return x & rotateRight(x, 8);
}

// The squares whose line a1-h8 way (falling from the left) is full: both rays run over
// occupied squares to the edge. T as above.
template <typename T> inline T fullFallingLines(T occupied) {
    return seesEdgeDownward(occupied, FILE_H | RANK_8, 9, NOT_FILE_H) &
           seesEdgeUpward(occupied, FILE_A | RANK_1, 9, NOT_FILE_A);
}

// The same h1-a8 way (rising).
template <typename T> inline T fullRisingLines(T occupied) {
    return seesEdgeDownward(occupied, FILE_A | RANK_8, 7, NOT_FILE_A) &
           seesEdgeUpward(occupied, FILE_H | RANK_1, 7, NOT_FILE_H);
}

} // namespace DOVREL_COPY
