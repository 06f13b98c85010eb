#include "endgame/solve.h"

// Placeholder until the exact solver lands.
int scoreEndgameLeaf() { return 0; }
