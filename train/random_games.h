// Positions from games that resemble play: the fast engine's evaluation one ply deep,
// with random moves mixed in, all drawn from one seed.
#pragma once

#include <stdint.h>

#include <vector>

#include "fast/bitboard.h"

// A position with the mover's discs first.
struct TrainPosition {
    Bits own, opp;
};

// A small generator of its own, so that the same seed gives the same games everywhere.
struct SplitMix {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return (int)(next() % (uint64_t)n); }
};

// Plays games from the standard start until the positions with minEmpties..maxEmpties
// empties number perEmpties each (duplicates dropped); positions[e] holds those with e
// empties, in the order the games reached them.
void collectGamePositions(uint64_t seed, int minEmpties, int maxEmpties, int perEmpties,
                          std::vector<std::vector<TrainPosition>>* positions);

const int TRAIN_MIN_EMPTIES = 10;
const int TRAIN_MAX_EMPTIES = 53;
const int POSITION_LINE_SIZE = 67;

// The 64 squares of the position (X the mover), a space and X.
void writePositionLine(const TrainPosition& position, char* text);
// The held-out tenth: chosen by the position itself, so any subset keeps it apart.
int isHeldOut(const TrainPosition& position);
