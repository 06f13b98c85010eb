// The fit of the learned evaluation: least squares with a ridge term, one weight set
// per stage, from the exact values up to where they were labelled and above that from
// a fixed-depth search over the stages already fitted.
#pragma once

#include <stdint.h>

#include <vector>

#include "train/shards.h"

// The fitted weights in discs, one vector per stage.
typedef std::vector<std::vector<float>> StageWeights;

int fitFromShards(const char* dir, const char* outPath, int threads);

// The features of each sample, PATTERN_INSTANCES a row.
std::vector<int32_t> featureRows(const std::vector<Sample>& samples);
// The weights (in discs) of least squares over the rows and labels, pulled towards the
// prior by the ridge.
std::vector<float> fitRidge(const std::vector<int32_t>& rows, const std::vector<Sample>& samples,
                            double ridge, const std::vector<float>& prior);
// The mean absolute error over the samples, or over the exact ones only.
double meanAbsoluteError(const std::vector<float>& w, const std::vector<int32_t>& rows,
                         const std::vector<Sample>& samples, int exactOnly = 0);
// A weight in discs as the engine keeps it (1/PATTERN_WEIGHT_SCALE disc, 16 bits).
int16_t quantizedWeight(float w);
// Every stage's weights (PATTERN_WEIGHT_COUNT) packed into a C++ include that defines
// the array; writer names the command in its first line. 0, or 1 after an error line.
int writePackedWeights(const char* path, const int16_t* weights, const char* writer,
                       const char* arrayName);
