// The training data on disk: shards of positions, DIR/sNNNN-eEE.obf (a problem file,
// EE the empties of its positions), each labelled by DIR/sNNNN-eEE.out where
// dovrel-cli solve --obf has solved it ("N: SCORE MOVE ..." for the shard's line N).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "train/random_games.h"

struct Sample {
    TrainPosition position;
    float label; // discs for the mover
    int exact;
};

// The shards of one empties count: positions, and their exact values where labelled.
struct Level {
    std::vector<Sample> samples;
    int exactShards = 0;
};

// The shards of the folder by their empties (levels[e], 0..64); a level with exact
// values keeps only its labelled positions. 1, or 0 after an error line on stderr
// (a line of a shard that is no position, a label of no position of its shard).
int readLevels(const char* dir, std::vector<Level>* levels);
// One shard and its labels, when they are written, into the level; 1 or 0 as above.
int readShard(const std::string& dir, const std::string& name, Level* level);
// The shard's positions by their line numbers, each with the side to move first; 1, or
// 0 after an error line.
int readShardPositions(const std::string& path, std::map<int, TrainPosition>* positions);
// The shard's positions with the searched values of the labels file (as solve --obf
// writes them, "N: VALUE", the value in discs), not exact; 1 or 0 as above.
int readSearchedShard(const std::string& dir, const std::string& name,
                      const std::string& labels, Level* level);
// The shards' names (sNNNN-eEE.obf) in the folder, in order.
std::vector<std::string> shardNames(const char* dir);
// Read from a shard's name: the empties of its positions (EE) and its number (NNNN).
int shardEmpties(const std::string& name);
int shardNumber(const std::string& name);
