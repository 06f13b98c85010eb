/*
 * Plays one human move and then the computer's replies until the human can move or neither side
 * can, reporting each step through the hooks.
 */
#include "rules/turn.h"

#include "rules/board.h"
#include "rules/computer_move.h"
#include "rules/hooks.h"

// The computer replies, and moves again for as long as the human has to pass.
static void playComputerReplies() {
    // Entered only when the computer has a move; the loop repeats only after checking that it has
    // another.
    for (;;) {
        showThinking(THINKING_SHOW);
        int square = chooseComputerMove();
        moveBeep();
        showThinking(THINKING_CLEAR);
        animateMove(square);
        invalidateScore();
        if (!sideHasNoMove(SIDE_HUMAN)) return;
        if (sideHasNoMove(SIDE_COMPUTER)) {
            declareGameOver();
            return;
        }
        showPassNotice();
    }
}

int playHumanTurn(int square) {
    if (isLegalForSide(square, SIDE_HUMAN) != 1) return 0;
    moveBeep();
    board[square] = colorOfSide(SIDE_HUMAN);
    flipFrom(square);
    animateMove(square);
    invalidateScore();
    if (sideHasNoMove(SIDE_COMPUTER)) {
        if (sideHasNoMove(SIDE_HUMAN))
            declareGameOver();
        else
            showPassNotice();
        // 0 also follows a move that was played but left the computer without a reply.
        return 0;
    }
    playComputerReplies();
    return 1;
}

void restartGame() {
    newGame();
    gameState.gameOver = 0;
    gameState.endgameMode = 0;
    invalidateWindow();
}
