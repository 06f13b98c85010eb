// The least that every build of the game must show, the 64-bit twin's window test:
// its window with its title, and one move each way, the human's click and the
// computer's reply, on screen as the rules give them.
#include <string.h>

#include "tests/window/driver.h"

void smokeChecks() {
    char title[128];
    GetWindowTextA(game.window, title, sizeof title);
    expect(IsWindowVisible(game.window) && strcmp(title, GAME_TITLE) == 0,
           "the window is shown with the title %s (%s)", GAME_TITLE, title);
    expect(screenMatchesMirror(), "the window shows the start");
    const int F5 = squareAt(4, 5);
    clickSquare(F5);
    int computerMoves = 0, expectedPasses = 0;
    int followed = followTurn(F5, &computerMoves, &expectedPasses);
    expect(followed && computerMoves == 1,
           "the human's f5 and the computer's reply are on screen as the rules give them "
           "(%d computer moves)",
           computerMoves);
}
