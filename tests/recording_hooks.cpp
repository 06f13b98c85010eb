// The hooks of the turn sequence for the tests: each call is recorded by name.
#include "tests/recording_hooks.h"

#include "rules/board.h"
#include "rules/computer_move.h"

// Grows across calls and is not emptied here, so a test that compares the whole list clears it
// first.
std::vector<std::string> hookCalls;

static void record(const std::string& call) { hookCalls.push_back(call); }

static void moveBeep() { record("moveBeep"); }
static void animateMove(int square) { record("animateMove " + std::to_string(square)); }
static void invalidateScore() { record("invalidateScore"); }
// Any mode other than THINKING_SHOW is recorded as clear.
static void showThinking(int mode) {
    record(mode == THINKING_SHOW ? "showThinking show" : "showThinking clear");
}
static void showPassNotice() { record("showPassNotice"); }
// The one recorder that also changes the game: code that reads gameState.gameOver after this hook
// finds the game ended.
static void declareGameOver() {
    gameState.gameOver = 1;
    record("declareGameOver");
}
static void invalidateWindow() { record("invalidateWindow"); }

// Filled by position, so the order must follow the fields of TurnHooks; chooseComputerMove goes in
// unwrapped and adds no record of its own.
const TurnHooks RECORDING_HOOKS = {moveBeep,         animateMove,       invalidateScore,
                                   showThinking,     showPassNotice,    declareGameOver,
                                   invalidateWindow, chooseComputerMove};
