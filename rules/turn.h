// The turn sequence: the human's move, the computer's replies and passes, the end
// of the game, and the new game, each calling the front end's hooks it is handed.
#pragma once

#include "rules/hooks.h"

// Plays the human's move on the square (10..80, never a border index) and lets the
// computer answer as often as the rules demand. 1 when the computer moved at least once.
int playHumanTurn(int square, const TurnHooks& hooks);
void restartGame(const TurnHooks& hooks);
