/*
 * Launches the game, sets the pass-notice hook and waits for idle, giving up at the first failure,
 * before measuring the client area.
 */
#include "tests/window/session.h"

#include "tests/window/game_process.h"
#include "tests/window/input.h"
#include "tests/window/mirror.h"
#include "tests/window/report.h"

int startGame() {
    if (!launchGame()) return 0;
    if (!holdPassNotices()) {
        note("the hook that holds the game's pass notices could not be set");
        return 0;
    }
    if (!waitUntilIdle()) return 0;
    readClientSize();
    resetMirror();
    return 1;
}
