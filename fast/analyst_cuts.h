// The analyst's selective cut-offs: for a node of some empties searched some plies deep,
// the shallow depth whose value predicts it, and the mean and deviation of the deep
// value's gap to the shallow one, fitted by bench/analyst_cut_fit.cpp on positions of
// games (full width, per stage of empties and depth; deeper than the fit the deepest
// fitted row stands).
#pragma once

const int ANALYST_CUT_MIN_DEPTH = 3;
const int ANALYST_CUT_FIT_DEPTH = 10;
const int ANALYST_CUT_STAGES = 4;
const int ANALYST_CUT_FIRST_EMPTIES = 20; // stage 0 takes 20..29 empties and all below
const int ANALYST_CUT_STAGE_WIDTH = 10;   // the last takes all above

struct AnalystCut {
    int shallow;
    int mean, deviation; // of deep - shallow, 1/32 disc
};

struct AnalystCutFit {
    int mean, deviation;
};

const int ANALYST_CUT_DEPTHS = ANALYST_CUT_FIT_DEPTH - ANALYST_CUT_MIN_DEPTH + 1;
extern const AnalystCutFit ANALYST_CUT_FITS[ANALYST_CUT_STAGES][ANALYST_CUT_DEPTHS];

inline int analystShallowDepth(int depth) { return depth / 2 - 1 > 0 ? depth / 2 - 1 : 1; }

inline AnalystCut analystCutAt(int empties, int depth) {
    int stage = (empties - ANALYST_CUT_FIRST_EMPTIES) / ANALYST_CUT_STAGE_WIDTH;
    stage = stage < 0 ? 0 : stage >= ANALYST_CUT_STAGES ? ANALYST_CUT_STAGES - 1 : stage;
    int row = (depth < ANALYST_CUT_FIT_DEPTH ? depth : ANALYST_CUT_FIT_DEPTH) - ANALYST_CUT_MIN_DEPTH;
    AnalystCutFit fit = ANALYST_CUT_FITS[stage][row];
    return AnalystCut{analystShallowDepth(depth), fit.mean, fit.deviation};
}
