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

#include <utility>

#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/pattern_layout.h"

const int PATTERN_STAGES = 11;
const int PATTERN_FIRST_STAGE_EMPTIES = 10; // stage 0 takes 10..13 empties and all below
const int PATTERN_STAGE_WIDTH = 4;          // empties per stage; the last takes all above
const int PATTERN_FEATURES = 167266;        // weights of one stage, its bias the last
const int PATTERN_BIAS = PATTERN_FEATURES - 1;
const int PATTERN_WEIGHT_SCALE = 32; // weights in 1/32 disc
static_assert(PATTERN_INSTANCE_SET.weightsInAll + 1 == PATTERN_FEATURES, "the layout's weights");

struct PatternLayout {
    PatternInstance instances[PATTERN_INSTANCES];
    uint16_t digits[PATTERN_INSTANCES * PATTERN_RAW_ENTRIES]; // raw bits -> base-3 index of own discs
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

// The index of instance I's weight within a stage. The instance is a constant, so
// its reading of the raw bits folds into a few shifts and masks.
template <int I> inline int32_t patternFeatureAt(Bits own, Bits opp, Bits ownT, Bits oppT) {
    constexpr PatternInstance p = PATTERN_INSTANCE_SET.instances[I];
    const uint16_t* digits = PATTERNS.digits + p.digitOffset;
    return p.weightOffset + digits[patternRawBits(p, own, ownT)] +
           2 * digits[patternRawBits(p, opp, oppT)];
}

template <int... I>
inline void patternFeaturesOf(Bits own, Bits opp, int32_t* features,
                              std::integer_sequence<int, I...>) {
    Bits ownT = transposedBits(own), oppT = transposedBits(opp);
    ((features[I] = patternFeatureAt<I>(own, opp, ownT, oppT)), ...);
}

template <int... I>
inline int patternSumOf(const int16_t* weights, Bits own, Bits opp,
                        std::integer_sequence<int, I...>) {
    Bits ownT = transposedBits(own), oppT = transposedBits(opp);
    return (weights[PATTERN_BIAS] + ... + weights[patternFeatureAt<I>(own, opp, ownT, oppT)]);
}

// The index of each instance's weight within a stage.
inline void patternFeatures(Bits own, Bits opp, int32_t* features) {
    patternFeaturesOf(own, opp, features, std::make_integer_sequence<int, PATTERN_INSTANCES>());
}

// The guess for the mover in 1/PATTERN_WEIGHT_SCALE disc, with the given weights.
inline int patternScoreWith(const int16_t* weights, Bits own, Bits opp) {
    return patternSumOf(weights, own, opp, std::make_integer_sequence<int, PATTERN_INSTANCES>());
}

inline int patternScore(Bits own, Bits opp) {
    int empties = 64 - bitCount(own | opp);
    return patternScoreWith(patternWeights[patternStageOf(empties)], own, opp);
}

} // namespace DOVREL_COPY
