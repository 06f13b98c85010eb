// The fixed positions that the benchmarks run on, in the tool's notation with the
// side to move.
#pragma once

// Positions from two games that the computer played against itself (levels 3 and 4),
// every seventh disc count, from 8 to 60 discs: the tool's bench of computer moves.
extern const char* const BENCH_GAME_POSITIONS[];
extern const int BENCH_GAME_POSITION_COUNT;

// Positions from random games, 12 to 44 discs: the reference engine's micro-benchmarks.
extern const char* const MIDGAME_POSITIONS[];
extern const int MIDGAME_POSITION_COUNT;

#include "rules/notation.h"

// The fixed position of the text (the program stops on a text that is none).
Position benchPosition(const char* text);
// Loads that position onto the game board with the side to move as the computer, in
// the middle game's mode.
void loadBenchPosition(const char* text);
