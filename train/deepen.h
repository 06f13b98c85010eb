// The analyst's weights: the stages of the middle game refitted, from the lowest, to
// the values of the analyst's own search at a depth over the weights fitted so far
// (each stage's labels searched with the stages below it already refitted), starting
// from the solver's weights; the stages outside keep the solver's.
#pragma once

#include <string>

struct DeepenSettings {
    std::string dir;   // the shards (dovrel-train positions); the labels go to DIR/deep-dD-sS/
    int firstEmpties;  // the stages refitted: from the one of firstEmpties
    int lastEmpties;   // to the one of lastEmpties
    int shardsPerCount; // the first shards of each count of empties that are taken
    int depth;         // of the analyst's search that labels a position
    int selectivity;   // of that search (analyst_search.h)
    int jobs;          // processes that label side by side, one thread each
};

// Labels (kept, so a stopped run resumes), fits and writes the weights to outPath;
// prints each stage's held-out error before and after. 0, or 2 after an error line.
int deepenAnalystWeights(const DeepenSettings& settings, const char* outPath);
