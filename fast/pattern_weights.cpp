// The learned weights, written by the training program (train/) into
// pattern_weights.inc and unpacked once at start: a stream of numbers, five bits to a
// character of the 64 below (a sixth bit marks that the number goes on); an even
// number n stands for n / 2 zero weights, an odd one for one weight, zigzag-coded.
// Each stage after the first holds its differences from the stage below.
#include "fast/pattern_eval.h"

#include "fast/pattern_weights.inc"

int16_t patternWeights[PATTERN_STAGES][PATTERN_FEATURES];

static int sixBitsOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : 63;
}

static int unpackPatternWeights() {
    const char* at = PACKED_PATTERN_WEIGHTS;
    int16_t* out = &patternWeights[0][0];
    int16_t* end = out + PATTERN_STAGES * PATTERN_FEATURES;
    while (*at && out < end) {
        uint32_t number = 0;
        for (int shift = 0;; shift += 5) {
            int bits = sixBitsOf(*at++);
            number |= (uint32_t)(bits & 31) << shift;
            if (!(bits & 32) || !*at) break;
        }
        if (number % 2 == 0) {
            for (uint32_t i = 0; i < number / 2 && out < end; i++) *out++ = 0;
        } else {
            uint32_t zigzag = (number + 1) / 2;
            *out++ = (int16_t)(zigzag % 2 ? (int)(zigzag + 1) / 2 : -(int)(zigzag / 2));
        }
    }
    for (int stage = 1; stage < PATTERN_STAGES; stage++)
        for (int f = 0; f < PATTERN_FEATURES; f++)
            patternWeights[stage][f] =
                (int16_t)(patternWeights[stage][f] + patternWeights[stage - 1][f]);
    return 1;
}

static const int PATTERN_WEIGHTS_UNPACKED = unpackPatternWeights();
