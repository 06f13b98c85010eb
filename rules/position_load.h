// The one way a position value reaches the game's board: every caller that asks the
// game's computer (the reference engine, or the fast engine through it) about a
// position loads it here. Parsers, records and analyses keep their own boards.
#pragma once

#include "rules/notation.h"

// Copies the position onto the game board and gives the computer the side to move.
void loadPositionForComputer(const Position& position);
// The position on the game board, the computer's color to move.
Position computerPosition();
