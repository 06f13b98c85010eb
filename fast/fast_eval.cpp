#include "fast/fast_eval.h"

#include "engine/weights.h"

// A square qualifies when it is an edge square of the direction, or when its
// neighbour that way is in the set and qualifies. The qualifying squares spread back
// from the edge by doubling steps (Kogge-Stone): runs of one, two and four squares
// cover the seven a line can hold. back(x) moves each square's bit to the square one
// step before it; on the way back a step of two or four squares needs no edge mask,
// since the run it extends was masked square by square.
static inline Bits seesEdgeDownward(Bits set, Bits edge, int step, Bits mask) {
    Bits run = (set >> step) & mask, seen = edge;
    seen |= run & (seen >> step);
    run &= run >> step;
    seen |= run & (seen >> 2 * step);
    run &= run >> 2 * step;
    return seen | (run & (seen >> 4 * step));
}

static inline Bits seesEdgeUpward(Bits set, Bits edge, int step, Bits mask) {
    Bits run = (set << step) & mask, seen = edge;
    seen |= run & (seen << step);
    run &= run << step;
    seen |= run & (seen << 2 * step);
    run &= run << 2 * step;
    return seen | (run & (seen << 4 * step));
}

Bits raySeesEdgeThrough(Bits set, int direction) {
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

// The four lines, each as one direction and its reverse.
static const int LINE_DIRECTIONS[4] = {EAST, SOUTH, SOUTH_WEST, SOUTH_EAST};
static const int LINE_REVERSE[4] = {WEST, NORTH, NORTH_EAST, NORTH_WEST};

Bits lineStableDiscs(Bits black, Bits white) {
    Bits occupied = black | white;
    Bits blackSafe = ~(Bits)0, whiteSafe = ~(Bits)0;
    for (int line = 0; line < 4; line++) {
        int forward = LINE_DIRECTIONS[line], backward = LINE_REVERSE[line];
        Bits full = raySeesEdgeThrough(occupied, forward) & raySeesEdgeThrough(occupied, backward);
        blackSafe &=
            full | raySeesEdgeThrough(black, forward) | raySeesEdgeThrough(black, backward);
        whiteSafe &=
            full | raySeesEdgeThrough(white, forward) | raySeesEdgeThrough(white, backward);
    }
    return (black & blackSafe) | (white & whiteSafe) | (occupied & CORNER_BITS);
}

int fastEvaluate(Bits computer, Bits human) {
    int humanMoves = bitCount(legalMoves(human, computer));
    if (humanMoves == 0 && legalMoves(computer, human) == 0)
        return bitCount(computer) > bitCount(human) ? WIN_SCORE : -WIN_SCORE;
    Bits occupied = computer | human;
    Bits key = bitCount(occupied) >= STABILITY_PHASE_DISCS ? lineStableDiscs(computer, human)
                                                           : occupied & CORNER_BITS;
    int keyBalance = bitCount(computer & key) - bitCount(human & key);
    int otherBalance = bitCount(human & ~key) - bitCount(computer & ~key);
    return KEY_DISC_WEIGHT * keyBalance + OTHER_DISC_WEIGHT * otherBalance -
           HUMAN_MOBILITY_WEIGHT * humanMoves;
}
