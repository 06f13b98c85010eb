#include "tests/window/session.h"

#include "tests/window/game_process.h"
#include "tests/window/input.h"
#include "tests/window/mirror.h"

int startGame() {
    if (!launchGame() || !waitUntilIdle()) return 0;
    readClientSize();
    resetMirror();
    return 1;
}
