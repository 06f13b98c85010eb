// The fixed positions of the engine benchmark: positions from two games that the
// computer played against itself (levels 3 and 4), every seventh disc count, from 8
// to 60 discs, in the tool's notation with the side to move.
#pragma once

extern const char* const BENCH_GAME_POSITIONS[];
extern const int BENCH_GAME_POSITION_COUNT;
