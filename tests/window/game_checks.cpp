// A whole game at level 1 played through the window: every turn read back from the
// screen and checked against the rules, every pass notice confirmed, the result
// shown at the end, clicks refused after it, and the restart command bringing the
// start back.
#include <stdio.h>

#include "rules/texts.h"
#include "tests/window/driver.h"

// The human takes the legal square that turns the fewest discs (the first in board
// order among equals): short animations, and a game that tends to end early.
static int chooseHumanSquare() {
    int best = 0, bestTurned = 99;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        int turned = discsTurnedBy(square, colorOfSide(SIDE_HUMAN));
        if (turned && turned < bestTurned) {
            best = square;
            bestTurned = turned;
        }
    }
    return best;
}

void gameChecks() {
    // Level 1 through the settings dialog: the quickest replies.
    expect(chooseSettings(0, 1), "level 1 is chosen in the settings dialog");
    DWORD start = GetTickCount();
    int turns = 0, computerMovesTotal = 0, passesTotal = 0, wrongTurns = 0, wrongPasses = 0;
    int wrongScores = 0, tooFastTurns = 0;
    const int MAX_TURNS = 64;
    while (!mirrorGameOver() && turns < MAX_TURNS) {
        int square = chooseHumanSquare();
        if (!square) {
            expect(0, "the human has a legal square whenever the game goes on");
            break;
        }
        turns++;
        int passes = clickSquare(square);
        int computerMoves = 0, expectedPasses = 0;
        if (!followTurn(square, &computerMoves, &expectedPasses)) {
            wrongTurns++;
            expect(0, "turn %d (%c%d): the screen shows a board the rules do not give", turns,
                   'a' + columnOf(square), rowOf(square) + 1);
            break;
        }
        if (passes != expectedPasses) wrongPasses++;
        if (lastClickMilliseconds < (DWORD)(lastTurnFlips * FLIP_MILLISECONDS)) tooFastTurns++;
        if (!mirrorGameOver() && !screenShowsScore()) wrongScores++;
        computerMovesTotal += computerMoves;
        passesTotal += passes;
    }
    note("%d human moves, %d computer moves, %d pass notices, %.1f s", turns, computerMovesTotal,
         passesTotal, secondsSince(start));
    expect(mirrorGameOver(), "the game reached its end");
    expect(wrongTurns == 0, "every turn on screen follows the rules");
    expect(wrongPasses == 0 && passNoticeFaults == 0,
           "every pass notice came when the rules say, with caption \"Pass!\", its message and "
           "the pass text");
    expect(wrongScores == 0, "the score box followed every turn");
    expect(tooFastTurns == 0, "every turn took the time of its flips (%d too fast)", tooFastTurns);
    DiscCount count = countDiscs();
    captureWindow();
    expect(screenShowsScore(), "the final score box shows %02d : %02d", count.white, count.black);
    expect(screenShowsStatus(resultText(count.black, count.white)),
           "the status box shows the result (black %d, white %d)", count.black, count.white);

    RECT a1 = cellRectOf(0, 0);
    int notices = clickAt(a1.left + 20, a1.top + 20);
    expect(notices == 0 && screenMatchesMirror() &&
               screenShowsStatus(resultText(count.black, count.white)),
           "a click after the end changes nothing");
    sendCommand(COMMAND_RESTART);
    resetMirror();
    captureWindow();
    expect(screenMatchesMirror() && screenShowsStatus(TEXT_PROMPT) && screenShowsScore(),
           "after the end, the restart command shows the start and the prompt again");
}
