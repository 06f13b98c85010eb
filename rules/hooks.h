// The window-layer hooks that the turn sequence calls, in the order it needs them.
// Every front end defines all of them: the Windows window (ui/), the terminal game
// (cli/) and the recording set of the tests. They are bound at link time.
#pragma once

enum ThinkingMode { THINKING_CLEAR = 0, THINKING_SHOW = 1 };

void moveBeep();
void animateMove(int square);
void invalidateScore();
void showThinking(int mode);
void showPassNotice();
void declareGameOver(); // sets gameState.gameOver to 1 in every front end
void invalidateWindow();
