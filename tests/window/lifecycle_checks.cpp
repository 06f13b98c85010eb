// The window's life: minimized and restored it keeps its layout and its game, and
// clicks while it is minimized play nothing.
#include "tests/window/driver.h"

static int buttonRectsMatch(const RECT* before) {
    int i = 0;
    for (HWND child = GetWindow(game.window, GW_CHILD); child && i < 4;
         child = GetWindow(child, GW_HWNDNEXT), i++) {
        RECT area;
        GetWindowRect(child, &area);
        MapWindowPoints(NULL, game.window, (POINT*)&area, 2);
        if (!EqualRect(&area, &before[i])) return 0;
    }
    return i == 4;
}

void lifecycleChecks() {
    // A first move, so that the game to keep is not the start.
    const int F5 = squareAt(4, 5);
    clickSquare(F5);
    int computerMoves = 0, expectedPasses = 0;
    expect(followTurn(F5, &computerMoves, &expectedPasses), "a first move on f5 is played");
    int width = game.clientWidth, height = game.clientHeight;
    RECT buttons[4];
    int i = 0;
    for (HWND child = GetWindow(game.window, GW_CHILD); child && i < 4;
         child = GetWindow(child, GW_HWNDNEXT), i++) {
        GetWindowRect(child, &buttons[i]);
        MapWindowPoints(NULL, game.window, (POINT*)&buttons[i], 2);
    }

    PostMessageA(game.window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    waitUntilIdle();
    expect(IsIconic(game.window), "the minimize command minimizes the window");
    RECT client;
    GetClientRect(game.window, &client);
    note("minimized client area %ld x %ld", client.right, client.bottom);
    // A legal square's place, clicked while minimized, plays nothing.
    clickSquare(firstHumanSquare());

    PostMessageA(game.window, WM_SYSCOMMAND, SC_RESTORE, 0);
    waitUntilIdle();
    expect(!IsIconic(game.window) && IsWindowVisible(game.window), "the window is restored");
    readClientSize();
    expect(game.clientWidth == width && game.clientHeight == height,
           "the restored client size is the one before (%d x %d)", game.clientWidth,
           game.clientHeight);
    expect(buttonRectsMatch(buttons), "the buttons are back at their places");
    expect(screenMatchesMirror(), "the board is the game's, and the click while minimized "
                                  "played nothing");

    // The game goes on after the restore.
    int next = firstHumanSquare();
    clickSquare(next);
    expect(followTurn(next, &computerMoves, &expectedPasses), "the game goes on after the restore");
}
