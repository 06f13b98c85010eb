// The learned weights, written by the training program (train/) into
// pattern_weights.inc and unpacked once at start (fast/pattern_codec.h).
#include "fast/pattern_codec.h"
#include "fast/pattern_eval.h"

#include "fast/pattern_weights.inc"

int16_t patternWeights[PATTERN_STAGES][PATTERN_FEATURES];

static int unpackShippedWeights() {
    unpackPatternWeights(PACKED_PATTERN_WEIGHTS, &patternWeights[0][0]);
    return 1;
}

static const int PATTERN_WEIGHTS_UNPACKED = unpackShippedWeights();
