/*
 * Turns a search value into text for display: exact values print as they are, others pass through
 * the tanh map and are rounded to one decimal.
 */
#include "cli/disc_value.h"

#include <math.h>
#include <stdio.h>

#include "common/weights.h"

const double MOST_DISCS = 64;

static int isFinishedGameScore(int value) { return value >= WIN_SCORE || value <= -WIN_SCORE; }

double middleGameDiscs(int value) {
    if (isFinishedGameScore(value)) return value > 0 ? MOST_DISCS : -MOST_DISCS;
    // The scale is a double, so the division keeps its fraction; a value of 8530 gives 64 tanh(1),
    // about 48.7.
    return MOST_DISCS * tanh(value / DISC_MAP_SCALE);
}

// Rounded to tenths, so that a value just below zero prints "0.0", not "-0.0".
static double tenthsWithoutNegativeZero(double discs) {
    double tenths = round(discs * 10) / 10;
    return tenths == 0 ? 0 : tenths;
}

const char* discValueText(int value, int exact, char* text) {
    if (exact)
        snprintf(text, DISC_VALUE_TEXT_SIZE, "%d", value);
    else
        snprintf(text, DISC_VALUE_TEXT_SIZE, "%.1f", tenthsWithoutNegativeZero(middleGameDiscs(value)));
    return text;
}
