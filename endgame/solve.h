// The exact endgame search.
#pragma once

// The computer's final disc difference under best play, the human to move.
int scoreEndgameLeaf();
