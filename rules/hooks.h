// The front end's functions that the turn sequence calls, in the order it needs them,
// handed to it as a value: the Windows window (ui/), the terminal game (cli/) and the
// recording set of the tests each fill one. The computer's move is one of them, so that
// everything the turn sequence calls outside the rules stands in this record.
#pragma once

enum ThinkingMode { THINKING_CLEAR = 0, THINKING_SHOW = 1 };

struct TurnHooks {
    void (*moveBeep)();
    void (*animateMove)(int square);
    void (*invalidateScore)();
    void (*showThinking)(int mode);
    void (*showPassNotice)();
    void (*declareGameOver)(); // sets gameState.gameOver to 1 in every front end
    void (*invalidateWindow)();
    // Decides the computer's move, plays it on the board and returns its square; asked
    // only when the computer has a legal square. The game's front ends pass the
    // computer player's chooseComputerMove (rules/computer_move.h).
    int (*chooseComputerMove)();
};
