#include "fast/analyst_cuts.h"

// Written by dovrel-analyst-cut-fit 60 (60 positions a stage): the mean and deviation of
// the gap, in 1/32 disc. The means swing with the parity of the two depths, as the
// learned evaluation's guess does with the side to move at the leaves.
const AnalystCutFit ANALYST_CUT_FITS[ANALYST_CUT_STAGES][ANALYST_CUT_DEPTHS] = {
    // empties ..29, depths 3..10
    {{4, 150}, {97, 185}, {5, 191}, {13, 175}, {-78, 231}, {83, 167}, {-16, 172}, {-26, 162}},
    // empties 30..39, depths 3..10
    {{6, 120}, {167, 165}, {13, 156}, {1, 106}, {-133, 132}, {159, 145}, {30, 143}, {-20, 114}},
    // empties 40..49, depths 3..10
    {{-11, 82}, {261, 115}, {6, 98}, {-12, 88}, {-236, 97}, {258, 125}, {35, 112}, {-23, 115}},
    // empties 50.., depths 3..10
    {{27, 49}, {426, 90}, {56, 71}, {-38, 70}, {-400, 106}, {380, 71}, {36, 66}, {-34, 68}},
};
