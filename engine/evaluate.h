// The heuristic evaluation of the game board from the computer's point of view.
#pragma once

const int WIN_SCORE = 999990;         // a finished game that the computer wins
const int KEY_DISC_WEIGHT = 256;      // a corner disc, or from 40 discs on a stable one
const int OTHER_DISC_WEIGHT = 1;      // every other disc counts against its owner
const int HUMAN_MOBILITY_WEIGHT = 32; // each square where the human could play
const int STABILITY_PHASE_DISCS = 40; // from this many discs on, key discs are stable discs

// The score of the board for the computer; in endgame mode the exact result.
int evaluatePosition();
// 1 when the disc on the square can no longer be turned along its four lines.
int isStableDisc(int square);
// 1 for a1, h1, a8 and h8.
int isCornerSquare(int square);
