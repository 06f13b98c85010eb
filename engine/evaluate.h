// The heuristic evaluation of the game board from the computer's point of view.
#pragma once

#include "common/weights.h"

// The score of the board for the computer; in endgame mode the exact result.
int evaluatePosition();
// 1 when the disc on the square can no longer be turned along its four lines.
int isStableDisc(int square);
// 1 for a1, h1, a8 and h8.
int isCornerSquare(int square);
