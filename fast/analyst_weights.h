// The analyst's own learned weights: the pattern evaluation's instances and stages
// (pattern_eval.h), with the stages of the middle game refitted to the analyst's deeper
// searches (dovrel-train deepen). The solver and the computer keep patternWeights, so
// nothing here moves a node of theirs.
#pragma once

#include <stdint.h>

#include "fast/pattern_eval.h"

// Written by the training program into analyst_weights.inc, unpacked once at start.
extern int16_t analystWeights[PATTERN_STAGES][PATTERN_FEATURES];

namespace DOVREL_COPY {

// The analyst's guess of the final disc difference for the mover, 1/PATTERN_WEIGHT_SCALE disc.
inline int analystGuess(Bits own, Bits opp) {
    int empties = 64 - bitCount(own | opp);
    return patternScoreWith(analystWeights[patternStageOf(empties)], own, opp);
}

} // namespace DOVREL_COPY
