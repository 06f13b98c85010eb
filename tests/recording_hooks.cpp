// The hooks of the turn sequence for the tests: each call is recorded by name.
#include "tests/recording_hooks.h"

#include "rules/board.h"
#include "rules/hooks.h"

std::vector<std::string> hookCalls;

static void record(const std::string& call) { hookCalls.push_back(call); }

void moveBeep() { record("moveBeep"); }
void animateMove(int square) { record("animateMove " + std::to_string(square)); }
void invalidateScore() { record("invalidateScore"); }
void showThinking(int mode) {
    record(mode == THINKING_SHOW ? "showThinking show" : "showThinking clear");
}
void showPassNotice() { record("showPassNotice"); }
void declareGameOver() {
    gameState.gameOver = 1;
    record("declareGameOver");
}
void invalidateWindow() { record("invalidateWindow"); }
