// The heuristic evaluation on bitboards: the same integers as evaluatePosition in its
// heuristic branch, for the computer's discs against the human's.
#pragma once

#include "fast/bitboard.h"

// The discs (of either color) that pass the four-line stability test of
// isStableDisc: along each of the four lines through the disc, the line is full, or
// one of its two rays runs over the owner's discs only up to the edge.
Bits lineStableDiscs(Bits black, Bits white);
// The squares whose ray in the direction holds only squares of the set up to the edge
// (every edge square of that direction is among them).
Bits raySeesEdgeThrough(Bits set, int direction);
// The score of the position for the computer; no endgame branch.
int fastEvaluate(Bits computer, Bits human);
