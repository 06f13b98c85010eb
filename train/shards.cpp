/*
 * Turns the shard files of a folder into samples for the fits. Positions are keyed by their line
 * number in the shard, and the label file beside it refers to them by that number, so a shard's
 * positions are read before its labels. readLevels gathers all shards by empties for the first
 * fit, while readSearchedShard joins one shard to a label file made by a search. A failure leaves
 * what was read so far in the output, so callers must stop on 0.
 */
#include "train/shards.h"

#include <ctype.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <map>

#include "fast/bitboard.h"
#include "rules/text_lines.h"
#include "verify/problem_file.h"

const int LABEL_LINE_SIZE = 256;

int readShardPositions(const std::string& path, std::map<int, TrainPosition>* positions) {
    FILE* file = fopen(path.c_str(), "r");
    if (!file) return fprintf(stderr, "error: cannot read %s\n", path.c_str()), 0;
    ProblemFile reader = problemFileOf(file, 0);
    ProblemLine line;
    char error[ERROR_TEXT_SIZE];
    ProblemLineOutcome outcome;
    while ((outcome = readProblemFileLine(&reader, &line, error)) == PROBLEM_LINE_READ) {
        TrainPosition& position = (*positions)[line.number];
        const Position& read = line.problem.position;
        // Stores the side to move as own, whichever colour it was, so labels and features are from
        // the mover's view.
        loadMoverBits(read.cells, read.sideToMove, &position.own, &position.opp);
    }
    fclose(file);
    // The loop also ends at a line that cannot be read; only the end of the file counts as
    // success.
    if (outcome == PROBLEM_FILE_END) return 1;
    fprintf(stderr, "error: %s:%d: %s\n", path.c_str(), line.number, error);
    return 0;
}

// The labels of the shard's lines: every line that starts with a digit is "N: SCORE
// ..." for a line N that holds a position; the summary after them is left.
static int readShardLabels(const std::string& path, FILE* file,
                           const std::map<int, TrainPosition>& positions, int exact,
                           Level* level) {
    StreamLines lines = streamLinesOf(file);
    std::string text;
    while (nextStreamLine(&lines, &text, LABEL_LINE_SIZE)) {
        // An empty line gives the terminating zero here and is skipped. The cast is needed since
        // isdigit is undefined for negative values.
        if (!isdigit((unsigned char)text[0])) continue;
        int line;
        float score;
        auto position =
            text.size() <= LABEL_LINE_SIZE && sscanf(text.c_str(), "%d: %f", &line, &score) == 2
                ? positions.find(line)
                : positions.end();
        if (position == positions.end()) {
            fprintf(stderr, "error: %s:%d: not the label of a position of its shard\n",
                    path.c_str(), lines.number);
            return 0;
        }
        level->samples.push_back({position->second, score, exact});
    }
    return 1;
}

int readShard(const std::string& dir, const std::string& name, Level* level) {
    std::map<int, TrainPosition> positions;
    if (!readShardPositions(dir + "/" + name, &positions)) return 0;
    std::string labels = dir + "/" + name.substr(0, name.size() - 4) + ".out";
    FILE* out = fopen(labels.c_str(), "r");
    if (!out) {
        // An unsolved shard is no error: its samples carry a placeholder 0 marked as not exact.
        for (const auto& p : positions) level->samples.push_back({p.second, 0, 0});
        return 1;
    }
    // Counted before any label is read, so even a label file without labels makes readLevels drop
    // the level's unlabelled positions.
    level->exactShards++;
    int read = readShardLabels(labels, out, positions, 1, level);
    fclose(out);
    return read;
}

int readSearchedShard(const std::string& dir, const std::string& name,
                      const std::string& labels, Level* level) {
    std::map<int, TrainPosition> positions;
    if (!readShardPositions(dir + "/" + name, &positions)) return 0;
    FILE* out = fopen(labels.c_str(), "r");
    if (!out) return fprintf(stderr, "error: cannot read %s\n", labels.c_str()), 0;
    // Passing 0 for exact, and leaving exactShards alone, keeps searched values from passing as
    // solved ones.
    int read = readShardLabels(labels, out, positions, 0, level);
    fclose(out);
    return read;
}

std::vector<std::string> shardNames(const char* dir) {
    std::vector<std::string> names;
    DIR* folder = opendir(dir);
    if (!folder) return names;
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name.size() == 13 && name[0] == 's' && name.substr(9) == ".obf") names.push_back(name);
    }
    closedir(folder);
    // readdir promises no order; sorting makes the samples come in the same order on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// Fixed columns: "s0003-e20.obf" gives 20 empties and number 3. The name must have the shape
// shardNames checks, as substr throws on one too short.
int shardEmpties(const std::string& name) { return atoi(name.substr(7, 2).c_str()); }
int shardNumber(const std::string& name) { return atoi(name.substr(1, 4).c_str()); }

int readLevels(const char* dir, std::vector<Level>* levels) {
    levels->assign(65, Level());
    for (const std::string& name : shardNames(dir)) {
        int empties = shardEmpties(name);
        // Two characters can also read as 99 or -1, so such shards are passed over before they
        // index outside the 65 levels.
        if (empties >= 0 && empties <= 64 && !readShard(dir, name, &(*levels)[empties])) return 0;
    }
    // A level with exact values keeps only its labelled positions.
    for (Level& level : *levels)
        if (level.exactShards)
            level.samples.erase(std::remove_if(level.samples.begin(), level.samples.end(),
                                               [](const Sample& s) { return !s.exact; }),
                                level.samples.end());
    return 1;
}
