// The analyst's weights, written by dovrel-train deepen into analyst_weights.inc
// (packed as pattern_weights.inc is, fast/pattern_codec.h).
#include "fast/analyst_weights.h"

#include "fast/pattern_codec.h"

#include "fast/analyst_weights.inc"

int16_t analystWeights[PATTERN_STAGES][PATTERN_FEATURES];

static int unpackAnalystWeights() {
    unpackPatternWeights(PACKED_ANALYST_WEIGHTS, &analystWeights[0][0]);
    return 1;
}

static const int ANALYST_WEIGHTS_UNPACKED = unpackAnalystWeights();
