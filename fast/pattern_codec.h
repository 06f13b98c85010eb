// The learned weights as the text that the training program writes into
// pattern_weights.inc, and back: a stream of numbers, five bits to a character of the 64
// below (a sixth bit marks that the number goes on); an even number n stands for n / 2
// zero weights, an odd one for one weight, zigzag-coded. Each stage after the first
// holds its differences from the stage below, so that the weights of patterns that a
// stage's data never showed, which stay as they were, pack as runs of zeros; a run ends
// with its stage.
//
// Inline, so that the game's library holds the reading alone.
#pragma once

#include <stdint.h>

#include <string>

#include "fast/pattern_eval.h"

// The weights of every stage, stage by stage, PATTERN_FEATURES each.
const int PATTERN_WEIGHT_COUNT = PATTERN_STAGES * PATTERN_FEATURES;

const char PATTERN_CODE_DIGITS[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const int PATTERN_CODE_BITS = 5;                         // of a number, per character
const int PATTERN_CODE_GOES_ON = 1 << PATTERN_CODE_BITS; // the sixth bit

inline void putPatternNumber(uint32_t number, std::string* text) {
    do {
        int bits = number & (PATTERN_CODE_GOES_ON - 1);
        number >>= PATTERN_CODE_BITS;
        *text += PATTERN_CODE_DIGITS[bits | (number ? PATTERN_CODE_GOES_ON : 0)];
    } while (number);
}

// The weights as text.
inline std::string packPatternWeights(const int16_t* weights) {
    std::string text;
    for (int stage = 0; stage < PATTERN_STAGES; stage++) {
        uint32_t zeros = 0;
        for (int f = 0; f < PATTERN_FEATURES; f++) {
            const int16_t* weight = weights + stage * PATTERN_FEATURES + f;
            int difference = *weight - (stage ? weight[-PATTERN_FEATURES] : 0);
            if (difference == 0) {
                zeros++;
                continue;
            }
            if (zeros) putPatternNumber(2 * zeros, &text), zeros = 0;
            uint32_t zigzag =
                difference > 0 ? 2 * (uint32_t)difference - 1 : 2 * (uint32_t)(-difference);
            putPatternNumber(2 * zigzag - 1, &text);
        }
        if (zeros) putPatternNumber(2 * zeros, &text);
    }
    return text;
}

inline int sixBitsOfPatternCode(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : 63;
}

// The next number of the text at *at, which it passes.
inline uint32_t takePatternNumber(const char** at) {
    uint32_t number = 0;
    for (int shift = 0;; shift += PATTERN_CODE_BITS) {
        int bits = sixBitsOfPatternCode(*(*at)++);
        number |= (uint32_t)(bits & (PATTERN_CODE_GOES_ON - 1)) << shift;
        if (!(bits & PATTERN_CODE_GOES_ON) || !**at) return number;
    }
}

// The weights of the text; those it does not reach are zero differences.
inline void unpackPatternWeights(const char* text, int16_t* weights) {
    int at = 0;
    // The weight at index i differs from the one a stage below, PATTERN_FEATURES back.
    auto put = [&](int difference) {
        int below = at >= PATTERN_FEATURES ? weights[at - PATTERN_FEATURES] : 0;
        weights[at] = (int16_t)(below + difference);
        at++;
    };
    while (*text && at < PATTERN_WEIGHT_COUNT) {
        uint32_t number = takePatternNumber(&text);
        if (number % 2 == 0) {
            for (uint32_t i = 0; i < number / 2 && at < PATTERN_WEIGHT_COUNT; i++) put(0);
        } else {
            uint32_t zigzag = (number + 1) / 2;
            put(zigzag % 2 ? (int)(zigzag + 1) / 2 : -(int)(zigzag / 2));
        }
    }
    while (at < PATTERN_WEIGHT_COUNT) put(0);
}
