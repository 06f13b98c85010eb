#include "fast/analyst_cuts.h"

// Written by dovrel-analyst-cut-fit 60 (60 positions a stage) over the analyst's own
// weights: the mean and deviation of the gap, in 1/32 disc. The means swing with the
// parity of the two depths, as the learned evaluation's guess does with the side to
// move at the leaves (less from 30 empties on, where its weights were refitted).
const AnalystCutFit ANALYST_CUT_FITS[ANALYST_CUT_STAGES][ANALYST_CUT_DEPTHS] = {
    // empties ..29, depths 3..10
    {{3, 152}, {92, 185}, {0, 192}, {20, 179}, {-71, 233}, {79, 167}, {-19, 174}, {-26, 162}},
    // empties 30..39, depths 3..10
    {{5, 126}, {91, 150}, {12, 155}, {31, 124}, {-52, 137}, {107, 148}, {20, 145}, {15, 124}},
    // empties 40..49, depths 3..10
    {{-6, 86}, {242, 119}, {24, 103}, {-40, 94}, {-209, 104}, {226, 130}, {63, 117}, {-50, 114}},
    // empties 50.., depths 3..10
    {{27, 49}, {426, 90}, {56, 71}, {-38, 70}, {-400, 106}, {380, 71}, {36, 66}, {-34, 68}},
};
