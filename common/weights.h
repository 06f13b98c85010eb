// The constants of the heuristic evaluation: the score of a won game and the weights
// of its three features. The reference evaluation and the fast engine's both read
// them here, so the two can never drift apart.
#pragma once

const int WIN_SCORE = 999990;         // a finished game that the computer wins
const int KEY_DISC_WEIGHT = 256;      // a corner disc, or from 40 discs on a stable one
const int OTHER_DISC_WEIGHT = 1;      // every other disc counts against its owner
const int HUMAN_MOBILITY_WEIGHT = 32; // each square where the human could play
const int STABILITY_PHASE_DISCS = 40; // from this many discs on, key discs are stable discs
