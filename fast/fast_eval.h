// The heuristic evaluation on bitboards: the same integers as evaluatePosition in its
// heuristic branch, for the computer's discs against the human's.
#pragma once

#include "fast/bitboard.h"
#include "fast/copies.h"

// Hot code: one copy per processor kind (see copies.h).
namespace DOVREL_COPY {

// The discs (of either color) that pass the four-line stability test of
// isStableDisc: along each of the four lines through the disc, the line is full, or
// one of its two rays runs over the owner's discs only up to the edge.
Bits lineStableDiscs(Bits black, Bits white);
// The squares whose ray in the direction holds only squares of the set up to the edge
// (every edge square of that direction is among them).
Bits raySeesEdgeThrough(Bits set, int direction);
// 256 per key disc of the computer and 1 per other disc of the human, less the same
// for the other side: the evaluation without its mobility term, which is never
// positive. So it bounds every score of the position from above but a won finished
// game's, and a finished game with the computer not ahead scores below it too.
int discBalanceScore(Bits computer, Bits human);
// The evaluation from the position's discBalanceScore and the human's legal squares.
int evaluateWithBalance(Bits computer, Bits human, Bits humanMoves, int balance);
// The score of the position for the computer; no endgame branch.
int fastEvaluate(Bits computer, Bits human);

} // namespace DOVREL_COPY
