// The pass notice as a player meets it: games at the quickest level in which the human
// takes the square that leaves the computer the fewest replies, until a pass notice
// comes. Every notice is confirmed as the rules want it (input.cpp: caption, message,
// the pass text, and on the X screen its message glyph for glyph in the face the game
// gives it, the Song face where the system has only a substitute).
#include "tests/window/driver.h"

const int MAX_GAMES = 4;
const int QUICKEST_LEVEL = 1;

// One game, until its end or its first pass notice; 0 when the screen left the rules.
static int playUntilNotice(int noticesBefore) {
    while (!mirrorGameOver() && passNoticesSeen == noticesBefore) {
        int square = humanSquareLeavingFewestReplies();
        if (!square) return 1;
        clickSquare(square);
        int computerMoves = 0, passes = 0;
        if (!expect(followTurn(square, &computerMoves, &passes),
                    "the game's board follows the rules"))
            return 0;
    }
    return 1;
}

void noticeChecks() {
    expect(chooseSettings(0, QUICKEST_LEVEL), "level 1 is chosen in the settings dialog");
    int before = passNoticesSeen, games = 0;
    while (games < MAX_GAMES && passNoticesSeen == before) {
        if (games++ > 0) {
            sendCommand(COMMAND_RESTART);
            resetMirror();
        }
        if (!playUntilNotice(before)) break;
    }
    expect(passNoticesSeen > before, "a pass notice came within %d games (%d played)", MAX_GAMES,
           games);
    expect(passNoticeFaults == 0,
           "every pass notice came with its caption, message and pass text, its message drawn "
           "in the face the game gives it");
}
