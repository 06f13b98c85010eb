#include "train/deepen.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fast/analyst_search.h"
#include "fast/analyst_weights.h"
#include "fast/search_context.h"
#include "train/fit.h"
#include "verify/seconds.h"

// Fewer samples a stage than the solver's fit has, so the ridge may pull harder.
const double DEEPEN_RIDGE_CHOICES[] = {12.0, 30.0, 60.0, 120.0};

// The first shards of the given empties, each count's in the order of their numbers,
// the counts one after another, so that jobs taking every J-th shard get every count alike.
static std::vector<std::string> stageShards(const DeepenSettings& settings, int first, int last) {
    std::vector<std::string> names;
    for (const std::string& name : shardNames(settings.dir.c_str())) {
        int empties = shardEmpties(name);
        if (empties >= first && empties <= last && shardNumber(name) < settings.shardsPerCount)
            names.push_back(name);
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return shardEmpties(a) < shardEmpties(b);
    });
    return names;
}

// The folder of the labels of one depth and selectivity.
static std::string labelsFolder(const DeepenSettings& settings) {
    char folder[64];
    snprintf(folder, sizeof(folder), "/deep-d%d-s%d", settings.depth, settings.selectivity);
    return settings.dir + folder;
}

static std::string labelsPath(const DeepenSettings& settings, const std::string& shard) {
    return labelsFolder(settings) + "/" + shard.substr(0, shard.size() - 4) + ".out";
}

// One shard valued by the analyst at the settings' depth, a position at a time from an
// empty table (so each value is the same whatever ran before it), written as
// "LINE: VALUE" in discs.
static int labelShard(const DeepenSettings& settings, const std::string& shard) {
    std::map<int, TrainPosition> positions;
    if (!readShardPositions(settings.dir + "/" + shard, &positions)) return 0;
    std::string path = labelsPath(settings, shard), part = path + ".part";
    FILE* out = fopen(part.c_str(), "w");
    if (!out) return fprintf(stderr, "error: cannot write %s\n", part.c_str()), 0;
    for (const auto& p : positions) {
        clearAnalystTable();
        AnalystResult found = analystSearch(p.second.own, p.second.opp, settings.depth);
        fprintf(out, "%d: %.4f\n", p.first, (double)found.units / ANALYST_UNITS_PER_DISC);
    }
    fclose(out);
    return rename(part.c_str(), path.c_str()) == 0;
}

// The shards not yet labelled, shared among settings.jobs processes that each search
// with one thread and the weights fitted so far; 1 when all succeeded.
static int labelShards(const DeepenSettings& settings, const std::vector<std::string>& shards) {
    std::vector<std::string> left;
    for (const std::string& shard : shards)
        if (access(labelsPath(settings, shard).c_str(), F_OK) != 0) left.push_back(shard);
    std::vector<pid_t> children;
    for (int job = 0; job < settings.jobs; job++) {
        fflush(0);
        pid_t child = fork();
        if (child < 0) return fprintf(stderr, "error: cannot start a labelling job\n"), 0;
        if (child == 0) {
            fastEngine().setThreads(1);
            setAnalystSelectivity(settings.selectivity);
            for (size_t i = job; i < left.size(); i += settings.jobs)
                if (!labelShard(settings, left[i])) _exit(1);
            _exit(0);
        }
        children.push_back(child);
    }
    int succeeded = 1;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        succeeded &= WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return succeeded;
}

static std::vector<float> stageInDiscs(const int16_t* weights) {
    std::vector<float> discs(PATTERN_FEATURES);
    for (int f = 0; f < PATTERN_FEATURES; f++) discs[f] = (float)weights[f] / PATTERN_WEIGHT_SCALE;
    return discs;
}

// One stage refitted to the labels of its shards, from the weights it has; prints the
// held-out error of the weights before and of each ridge's fit.
static int deepenStage(const DeepenSettings& settings, int stage, int first, int last) {
    double started = secondsNow();
    std::vector<std::string> shards = stageShards(settings, first, last);
    if (shards.empty()) return 1;
    if (!labelShards(settings, shards)) return 0;
    double labelled = secondsNow();
    Level level;
    for (const std::string& shard : shards)
        if (!readSearchedShard(settings.dir, shard, labelsPath(settings, shard), &level)) return 0;
    std::vector<Sample> train, heldOut;
    for (const Sample& s : level.samples) (isHeldOut(s.position) ? heldOut : train).push_back(s);
    std::vector<int32_t> trainRows = featureRows(train), heldRows = featureRows(heldOut);
    std::vector<float> prior = stageInDiscs(analystWeights[stage]), best;
    double bestError = meanAbsoluteError(prior, heldRows, heldOut);
    printf("%5d %2d-%2d %7zu %7zu before %6.2f %6.2f\n", stage, first, last > 60 ? 60 : last,
           level.samples.size(), heldOut.size(), meanAbsoluteError(prior, trainRows, train),
           bestError);
    for (double ridge : DEEPEN_RIDGE_CHOICES) {
        std::vector<float> w = fitRidge(trainRows, train, ridge, prior);
        double error = meanAbsoluteError(w, heldRows, heldOut);
        printf("%5d %2d-%2d %7zu %7zu %6.1f %6.2f %6.2f\n", stage, first, last > 60 ? 60 : last,
               level.samples.size(), heldOut.size(), ridge, meanAbsoluteError(w, trainRows, train),
               error);
        fflush(stdout);
        if (error < bestError) bestError = error, best = w;
    }
    for (int f = 0; f < PATTERN_FEATURES && !best.empty(); f++)
        analystWeights[stage][f] = quantizedWeight(best[f]);
    printf("stage %d: labels %.0f s, fit %.0f s\n", stage, labelled - started,
           secondsNow() - labelled);
    return 1;
}

int deepenAnalystWeights(const DeepenSettings& settings, const char* outPath) {
    mkdir(labelsFolder(settings).c_str(), 0777);
    // From the solver's weights, so the same data gives the same weights.
    memcpy(analystWeights, patternWeights, sizeof(analystWeights));
    printf("stage empties samples held-out ridge train-error held-out-error\n");
    for (int stage = patternStageOf(settings.firstEmpties);
         stage <= patternStageOf(settings.lastEmpties); stage++) {
        int first = PATTERN_FIRST_STAGE_EMPTIES + stage * PATTERN_STAGE_WIDTH;
        int last = stage == PATTERN_STAGES - 1 ? 64 : first + PATTERN_STAGE_WIDTH - 1;
        if (!deepenStage(settings, stage, first, last)) return 2;
    }
    return writePackedWeights(outPath, &analystWeights[0][0], "deepen: the analyst's weights",
                              "PACKED_ANALYST_WEIGHTS");
}
