// The learned evaluation that orders the exact solver's moves: a guess of the final
// disc difference for the mover, the sum of one weight per pattern instance (edges
// with both X-squares, the corners' 3x3 and 2x5 blocks, the inner rows and columns,
// the diagonals), one weight set per stage of a few empties. It never stands for a
// value: the solver's results stay exact whatever it says.
//
// Each instance reads its squares as raw bits (slices of rows of the board or of the
// transposed board, or a diagonal gathered by columns); a table per instance turns
// the raw bits into the base-3 digits of the pattern's squares in the pattern's own
// order, so that the symmetric instances share their weights.
#pragma once

#include <stdint.h>

#include "fast/bitboard.h"
#include "fast/copies.h"

const int PATTERN_INSTANCES = 46;
const int PATTERN_STAGES = 11;
const int PATTERN_FIRST_STAGE_EMPTIES = 10; // stage 0 takes 10..13 empties and all below
const int PATTERN_STAGE_WIDTH = 4;          // empties per stage; the last takes all above
const int PATTERN_FEATURES = 167266;        // weights of one stage, its bias the last
const int PATTERN_BIAS = PATTERN_FEATURES - 1;
const int PATTERN_WEIGHT_SCALE = 32; // weights in 1/32 disc

enum PatternSource { FROM_BOARD, FROM_TRANSPOSED, FROM_DIAGONAL };

struct PatternSlice {
    uint8_t shift, width; // the bits (x >> shift) & (2^width - 1)
};

struct PatternInstance {
    uint8_t source;
    uint8_t sliceCount;
    PatternSlice slices[3];
    Bits diagonal;        // FROM_DIAGONAL: the squares, read one per column
    int32_t weightOffset; // its pattern's first weight within a stage
    int32_t digitOffset;  // its table's first entry in PatternLayout::digits
};

struct PatternLayout {
    PatternInstance instances[PATTERN_INSTANCES];
    uint16_t digits[PATTERN_INSTANCES * 1024]; // raw bits -> base-3 index of own discs
};
extern const PatternLayout PATTERNS;

// The learned weights, compiled into the program (pattern_weights.cpp).
extern int16_t patternWeights[PATTERN_STAGES][PATTERN_FEATURES];

inline int patternStageOf(int empties) {
    int stage = (empties - PATTERN_FIRST_STAGE_EMPTIES) / PATTERN_STAGE_WIDTH;
    return stage < 0 ? 0 : stage >= PATTERN_STAGES ? PATTERN_STAGES - 1 : stage;
}

namespace DOVREL_COPY {

// The board mirrored on the a1-h8 diagonal.
inline Bits transposedBits(Bits x) {
    Bits t = 0x0F0F0F0F00000000ULL & (x ^ (x << 28));
    x ^= t ^ (t >> 28);
    t = 0x3333000033330000ULL & (x ^ (x << 14));
    x ^= t ^ (t >> 14);
    t = 0x5500550055005500ULL & (x ^ (x << 7));
    x ^= t ^ (t >> 7);
    return x;
}

// The 32-bit build reads the slices, each within one row, and the diagonals on 32-bit
// halves, without a 64-bit shift or multiply.
inline int patternRawBits(const PatternInstance& p, Bits board, Bits transposed) {
#ifdef __i386__
    if (p.source == FROM_DIAGONAL) return diagonalBitsByHalves(board, p.diagonal);
#else
    if (p.source == FROM_DIAGONAL) return (int)(((board & p.diagonal) * FILE_A) >> 56);
#endif
    Bits x = p.source == FROM_BOARD ? board : transposed;
    int raw = 0, at = 0;
    for (int i = 0; i < p.sliceCount; i++) {
#ifdef __i386__
        raw |= (int)sliceBitsByHalves(x, p.slices[i].shift, p.slices[i].width) << at;
#else
        raw |= (int)((x >> p.slices[i].shift) & ((1u << p.slices[i].width) - 1)) << at;
#endif
        at += p.slices[i].width;
    }
    return raw;
}

// The index of each instance's weight within a stage.
inline void patternFeatures(Bits own, Bits opp, int32_t* features) {
    Bits ownT = transposedBits(own), oppT = transposedBits(opp);
    for (int i = 0; i < PATTERN_INSTANCES; i++) {
        const PatternInstance& p = PATTERNS.instances[i];
        const uint16_t* digits = PATTERNS.digits + p.digitOffset;
        features[i] = p.weightOffset + digits[patternRawBits(p, own, ownT)] +
                      2 * digits[patternRawBits(p, opp, oppT)];
    }
}

// The guess for the mover in 1/PATTERN_WEIGHT_SCALE disc, with the given weights.
inline int patternScoreWith(const int16_t* weights, Bits own, Bits opp) {
    int32_t features[PATTERN_INSTANCES];
    patternFeatures(own, opp, features);
    int sum = weights[PATTERN_BIAS];
    for (int i = 0; i < PATTERN_INSTANCES; i++) sum += weights[features[i]];
    return sum;
}

inline int patternScore(Bits own, Bits opp) {
    int empties = 64 - bitCount(own | opp);
    return patternScoreWith(patternWeights[patternStageOf(empties)], own, opp);
}

} // namespace DOVREL_COPY
