/*
 * Runs a turn on the shared board and reaches the front end only through the hooks. After the
 * human's disc is placed, the reply loop runs until the human can move or neither side can.
 */
#include "rules/turn.h"

#include "rules/board.h"

// The computer replies, and moves again for as long as the human has to pass.
static void playComputerReplies(const TurnHooks& hooks) {
    for (;;) {
        hooks.showThinking(THINKING_SHOW);
        int square = hooks.chooseComputerMove();
        hooks.moveBeep();
        hooks.showThinking(THINKING_CLEAR);
        hooks.animateMove(square);
        hooks.invalidateScore();
        if (!sideHasNoMove(SIDE_HUMAN)) return;
        // The human is already known to have no move here, so if the computer has none either the
        // game ends.
        if (sideHasNoMove(SIDE_COMPUTER)) {
            hooks.declareGameOver();
            return;
        }
        hooks.showPassNotice();
    }
}

int playHumanTurn(int square, const TurnHooks& hooks) {
    if (isLegalForSide(square, SIDE_HUMAN) != 1) return 0;
    hooks.moveBeep();
    board[square] = colorOfSide(SIDE_HUMAN);
    flipFrom(square);
    hooks.animateMove(square);
    hooks.invalidateScore();
    if (sideHasNoMove(SIDE_COMPUTER)) {
        if (sideHasNoMove(SIDE_HUMAN))
            hooks.declareGameOver();
        else
            hooks.showPassNotice();
        // The human's move stands here, so 0 does not by itself mean the square was refused.
        return 0;
    }
    playComputerReplies(hooks);
    return 1;
}

void restartGame(const TurnHooks& hooks) {
    newGame();
    gameState.gameOver = 0;
    gameState.endgameMode = 0;
    hooks.invalidateWindow();
}
