/*
 * Holds the fixed benchmark positions as text and turns them into positions on demand.
 * benchPosition parses a text and ends the program if it is malformed; loadBenchPosition builds on
 * it and puts the result on the global game board. The header has to be included here: its extern
 * declarations give these const arrays and counts external linkage, which other source files need
 * to link to them.
 */
#include "verify/bench_positions.h"

#include <stdio.h>
#include <stdlib.h>

#include "rules/board.h"
#include "rules/notation.h"
#include "rules/position_load.h"

// Each text is 64 cells, a space and the side to move. The list must not outgrow
// MAX_BENCH_POSITIONS, the size of the local arrays in which the benchmark collects and sorts its
// times.
const char* const BENCH_GAME_POSITIONS[] = {
    "------------------OX-------OX------OX------OX------------------- X",
    "--OOO------O------OXXX-----XX------XX------XX------X------------ O",
    "--OOO------O------OXOX---O-OXXX-OXXXX----O-XX------X------------ X",
    "--OOO----X-OOO--XOXXOXO--OXXXXX-OOOXX----O-XX------X------------ O",
    "--OOO---XXOOOO--XOOXOXO-OOOOXXXOOOOXXX-O-O-XX--O---X------------ X",
    "OXOOO---OOXOOOOXOOXXOOO-OOXOOXOOOOXOOXOO-OXXXX-O---X------------ O",
    "OXOOO--XOOOOOOXXOOOXOXO-OOXOXXOOOXOXOOOOOOXXOOOOOOOO------O----- X",
    "OXOOO--XOOOOOOXXOOOXOXXXOOXOOXOOOXOXOOOOOOXXOOOOOOOOO---XOOOOX-- O",
    "------------X------XX------OXO----OXXX-----X-------------------- O",
    "---XXX-----OOO----OXO-----OXXO----OXXX-----X-------------------- X",
    "-XXXXX----XXXX----OXXXX---OOXXO---OOXX----OX-------------------- O",
    "-XXXXX----XXXX----OXOXXO--OXXXXO--OXXX-O--OX---O---OO-------O--- X",
    "-XXXXX----XXXX-O-XXXOXOO--OXXOOO--OOOXOO--OOO-OO---OO-O-----OX-- O",
    "OOOOOOO---XXXO-O-XXXOXOO--OXXOOO--OOXXOO--OOOXXO---OOOXX----OOOX X",
    "OOOOOOOX--XXOO-X-XXOOXOX-XOXXOOX-OXXXXOXO-OOOXXX-OOOOOXXO---OOOX O",
    "OOOOOOOXOXXOOOOX-XOOOOOX-OOOOOOXOOOOXXOXOOOXOXXXXXXOOOXXOX--OOOX X",
};
// Computed beside the array because the header declares it without a size, so sizeof cannot be
// applied to it elsewhere. The count follows when a text is added.
const int BENCH_GAME_POSITION_COUNT =
    sizeof(BENCH_GAME_POSITIONS) / sizeof(BENCH_GAME_POSITIONS[0]);

// X is to move in each of these.
const char* const MIDGAME_POSITIONS[] = {
    // Positions from random games, 12 to 44 discs on the board.
    "-----------------O-O------OOO-X----OOX-----XOX----X--O-------XO- X",
    "--------O-----O-XOXO-O-O--OXO-O--OOOOO---OOXOX----XX-O-------XXX X",
    "-XXO---XO-X---X-OOXX-X-OO-XXXXXXOOOOOOO-OOOOOOX---OOOO-X--OO-XXX X",
    "------------------X---X----XOOO----OXOOO--OOOX-------XX------XXX X",
    "---------O---OOO--O-X-X---OXXXX--OOOOOXO-XXXXXO------OX----XXXXX X",
    "-------------------XO-----XXX----OOOO-----X--O--------O--------- X",
    "------------OO---XXOOO----OOXO---OOOOX----O-XXX--O-O--O-O------- X",
    "---OOOX-----OOOOOOOOXX----OXXO---OXOOO---XO-OOX--O-O-XO-O---X-XO X",
    "------------------OOO-----OOXX----OOO-------XO------------------ X",
    "----------X------XXXO-O--OOOXOO--OXOOOO---X-XXX--OX------------- X",
    "----------XOX-XO-XOOOXXX-OXOXOX--OOXXXXXXOOOXXXO-OX--X---------- X",
};
const int MIDGAME_POSITION_COUNT = sizeof(MIDGAME_POSITIONS) / sizeof(MIDGAME_POSITIONS[0]);

// Parses anew on each call, so callers that measure time should call it before they start the
// clock.
Position benchPosition(const char* text) {
    Position position;
    char error[ERROR_TEXT_SIZE];
    if (!parsePosition(text, &position, error)) {
        fprintf(stderr, "bench position: %s\n", error);
        abort(); // the fixed positions are part of the program
    }
    return position;
}

void loadBenchPosition(const char* text) {
    loadPositionForComputer(benchPosition(text));
    // Set after the load, so that the middle game's mode holds whatever mode the load leaves
    // behind.
    gameState.endgameMode = 0;
}
