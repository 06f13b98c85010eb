/*
 * Holds the benchmark's fixed positions as text and derives their number from the array.
 */
#include "fast/bench_set.h"

// Each string is 64 cells, row by row, then a space and the side to move. The first eight entries
// run from 8 to 57 discs and the last eight from 11 to 60, in steps of seven.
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
// Computed here because the header declares the array without a size; a string added above is
// counted automatically.
const int BENCH_GAME_POSITION_COUNT =
    sizeof(BENCH_GAME_POSITIONS) / sizeof(BENCH_GAME_POSITIONS[0]);
