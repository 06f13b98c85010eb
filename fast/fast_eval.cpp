#include "fast/fast_eval.h"

#include "engine/evaluate.h"

// The squares whose step in each direction leaves the board.
static const Bits EDGE_OF[DIRECTION_TOTAL] = {FILE_H,          FILE_A,          RANK_8,
                                              RANK_1,          FILE_H | RANK_8, FILE_A | RANK_8,
                                              FILE_H | RANK_1, FILE_A | RANK_1};
// The direction back along each direction.
static const int REVERSE[DIRECTION_TOTAL] = {WEST,       EAST,       NORTH,      SOUTH,
                                             NORTH_WEST, NORTH_EAST, SOUTH_WEST, SOUTH_EAST};

// A square qualifies when it is an edge square of the direction, or when its
// neighbour that way is in the set and qualifies; the qualifying squares spread
// back from the edge, one square per round, at most seven rounds.
Bits raySeesEdgeThrough(Bits set, int direction) {
    int back = REVERSE[direction];
    Bits through = shiftToward(set, back); // squares whose neighbour that way is in the set
    Bits seen = EDGE_OF[direction];
    for (int round = 0; round < 7; round++) {
        Bits next = seen | (through & shiftToward(seen, back));
        if (next == seen) break;
        seen = next;
    }
    return seen;
}

// The four lines, each as one direction and its reverse.
static const int LINE_DIRECTIONS[4] = {EAST, SOUTH, SOUTH_WEST, SOUTH_EAST};

Bits lineStableDiscs(Bits black, Bits white) {
    Bits occupied = black | white;
    Bits blackSafe = ~(Bits)0, whiteSafe = ~(Bits)0;
    for (int line = 0; line < 4; line++) {
        int forward = LINE_DIRECTIONS[line], backward = REVERSE[forward];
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
