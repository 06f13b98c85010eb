/*
 * Turns text into the global game state: 64 squares row by row, a separator, then the side to move
 * at index 65.
 */
#include "bench/bench_positions.h"

#include <string.h>

#include "rules/board.h"

const char* const MIDGAME_POSITIONS[] = {
    "---------------------------OX------XO--------------------------- O",
};
const int MIDGAME_POSITION_COUNT = sizeof(MIDGAME_POSITIONS) / sizeof(MIDGAME_POSITIONS[0]);

void loadBenchPosition(const char* text) {
    // Also empties any cells that the 64-square loop does not write.
    for (int i = 0; i < BOARD_CELLS; i++) board[i] = EMPTY;
    for (int i = 0; i < 64; i++) {
        char c = text[i];
        board[squareAt(i / 8, i % 8)] = c == 'X' ? BLACK : c == 'O' ? WHITE : EMPTY;
    }
    settings.computerPlaysBlack = text[65] == 'X';
    gameState.endgameMode = 0;
}
