// The fixed positions that the benchmarks run on, in the tool's notation.
#pragma once

extern const char* const MIDGAME_POSITIONS[];
extern const int MIDGAME_POSITION_COUNT;

// Loads position i onto the game board with the side to move as the computer.
void loadBenchPosition(const char* text);
