// The heuristic evaluation on bitboards: the same integers as evaluatePosition in its
// heuristic branch, for the computer's discs against the human's.
#pragma once

#include "common/weights.h"
#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/stable_by_pairs.h"
#include "fast/stable_by_quads.h"

// Hot code: one copy per processor kind (see copies.h).
namespace DOVREL_COPY {

// The discs (of either color) that pass the four-line stability test of
// isStableDisc: along each of the four lines through the disc, the line is full, or
// one of its two rays runs over the owner's discs only up to the edge.
Bits lineStableDiscs(Bits black, Bits white);
// The squares whose ray in the direction holds only squares of the set up to the edge
// (every edge square of that direction is among them).
Bits raySeesEdgeThrough(Bits set, int direction);

// lineStableDiscs; inline, the 32-bit build's form in pairs (stable_by_pairs.h), the
// 64-bit copy for processors with AVX2 by the four lines at once (stable_by_quads.h).
inline Bits evaluationStableDiscs(Bits black, Bits white) {
#ifdef __i386__
    return lineStableDiscsByPairs(black, white);
#elif defined(__AVX2__)
    return lineStableDiscsByQuads(black, white);
#else
    return lineStableDiscs(black, white);
#endif
}

// The three below are inline: the search calls them at every leaf, and the 32-bit
// build passes their masks through memory in each call.

// 256 per key disc of the computer and 1 per other disc of the human, less the same
// for the other side: the evaluation without its mobility term, which is never
// positive. So it bounds every score of the position from above but a won finished
// game's, and a finished game with the computer not ahead scores below it too.
inline int discBalanceScore(Bits computer, Bits human) {
    Bits occupied = computer | human;
    Bits key = bitCount(occupied) >= STABILITY_PHASE_DISCS ? evaluationStableDiscs(computer, human)
                                                           : occupied & CORNER_BITS;
    int keyBalance = bitCount(computer & key) - bitCount(human & key);
    int otherBalance = bitCount(human & ~key) - bitCount(computer & ~key);
    return KEY_DISC_WEIGHT * keyBalance + OTHER_DISC_WEIGHT * otherBalance;
}

// The evaluation from the position's discBalanceScore and the human's legal squares.
inline int evaluateWithBalance(Bits computer, Bits human, Bits humanMoves, int balance) {
    if (humanMoves == 0 && legalMoves(computer, human) == 0)
        return bitCount(computer) > bitCount(human) ? WIN_SCORE : -WIN_SCORE;
    return balance - HUMAN_MOBILITY_WEIGHT * bitCount(humanMoves);
}

// The score of the position for the computer; no endgame branch.
inline int fastEvaluate(Bits computer, Bits human) {
    return evaluateWithBalance(computer, human, legalMoves(human, computer),
                               discBalanceScore(computer, human));
}

} // namespace DOVREL_COPY
