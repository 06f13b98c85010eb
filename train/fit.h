// The fit of the learned evaluation: least squares with a ridge term, one weight set
// per stage, from the exact values up to where they were labelled and above that from
// a fixed-depth search over the stages already fitted.
#pragma once

int fitFromShards(const char* dir, const char* outPath, int threads);
