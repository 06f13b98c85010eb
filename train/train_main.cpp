// dovrel-train: the data and the fit of the learned evaluation that orders the
// solver's moves.
//   dovrel-train positions --seed S --per-empties N --dir DIR
//       positions from games (10..53 empties, N of each), in shards DIR/sNNNN-eEE.obf
//   dovrel-train fit --dir DIR --out FILE
//       the weights from the shards and the exact values labelled beside them
//       (DIR/sNNNN-eEE.out, by dovrel-cli solve --obf), written as a C++ include
//   dovrel-train deepen --dir DIR --out FILE [--empties A-B] [--shards K]
//                      [--depth D] [--selectivity S] [--jobs J]
//       the analyst's weights: the stages of A..B empties refitted to the analyst's
//       search at depth D over the weights fitted so far, on the first K shards of
//       each count (train/deepen.h)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "train/deepen.h"
#include "train/fit.h"
#include "train/random_games.h"

static const char* optionValue(int argc, char** argv, const char* name, const char* fallback) {
    for (int i = 2; i + 1 < argc; i++)
        if (!strcmp(argv[i], name)) return argv[i + 1];
    return fallback;
}

const int SHARD_LINES = 1000;

static int writeShards(const char* dir, const std::vector<std::vector<TrainPosition>>& positions) {
    for (int empties = 0; empties < (int)positions.size(); empties++) {
        const std::vector<TrainPosition>& level = positions[empties];
        for (size_t start = 0; start < level.size(); start += SHARD_LINES) {
            char path[1024];
            snprintf(path, sizeof(path), "%s/s%04d-e%02d.obf", dir, (int)(start / SHARD_LINES),
                     empties);
            FILE* file = fopen(path, "w");
            if (!file) return fprintf(stderr, "error: cannot write %s\n", path), 1;
            for (size_t i = start; i < level.size() && i < start + SHARD_LINES; i++) {
                char text[POSITION_LINE_SIZE];
                writePositionLine(level[i], text);
                fprintf(file, "%s\n", text);
            }
            fclose(file);
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: dovrel-train positions --seed S --per-empties N --dir DIR\n"
                        "       dovrel-train fit --dir DIR --out FILE [--threads T]\n"
                        "       dovrel-train deepen --dir DIR --out FILE [--empties A-B] "
                        "[--shards K] [--depth D] [--selectivity S] [--jobs J]\n");
        return 2;
    }
    const char* dir = optionValue(argc, argv, "--dir", ".");
    if (!strcmp(argv[1], "positions")) {
        uint64_t seed = strtoull(optionValue(argc, argv, "--seed", "1"), 0, 10);
        int perEmpties = atoi(optionValue(argc, argv, "--per-empties", "25000"));
        std::vector<std::vector<TrainPosition>> positions;
        collectGamePositions(seed, TRAIN_MIN_EMPTIES, TRAIN_MAX_EMPTIES, perEmpties, &positions);
        return writeShards(dir, positions);
    }
    if (!strcmp(argv[1], "fit")) {
        int threads = atoi(optionValue(argc, argv, "--threads", "6"));
        return fitFromShards(dir, optionValue(argc, argv, "--out", "pattern_weights.inc"), threads);
    }
    if (!strcmp(argv[1], "deepen")) {
        DeepenSettings settings = {dir, 26, 37, 20, 12, 150, 4};
        sscanf(optionValue(argc, argv, "--empties", "26-37"), "%d-%d", &settings.firstEmpties,
               &settings.lastEmpties);
        settings.shardsPerCount = atoi(optionValue(argc, argv, "--shards", "20"));
        settings.depth = atoi(optionValue(argc, argv, "--depth", "12"));
        settings.selectivity = atoi(optionValue(argc, argv, "--selectivity", "150"));
        settings.jobs = atoi(optionValue(argc, argv, "--jobs", "4"));
        return deepenAnalystWeights(settings, optionValue(argc, argv, "--out", "analyst_weights.inc"));
    }
    fprintf(stderr, "error: unknown command %s\n", argv[1]);
    return 2;
}
