// A fresh game for each check group and pose: started, idle after its first paint,
// measured, with the mirror at the start.
#pragma once

// 1 when the game started and is ready for input.
int startGame();
