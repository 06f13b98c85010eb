// The training program's data: the shards of positions with their labels, and the
// weights' text that the fit writes and the engine reads.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fast/pattern_codec.h"
#include "fast/pattern_eval.h"
#include "train/shards.h"

#include "fast/pattern_weights.inc"

namespace {

// A fresh folder of shard files, removed at the end of the test.
struct ShardFolder {
    std::string path;
    std::vector<std::string> files;
    ShardFolder() {
        char folder[] = "/tmp/dovrel-shards-XXXXXX";
        path = mkdtemp(folder);
    }
    void write(const std::string& name, const std::string& text) {
        FILE* file = fopen((path + "/" + name).c_str(), "wb");
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
        files.push_back(name);
    }
    ~ShardFolder() {
        for (const std::string& name : files) remove((path + "/" + name).c_str());
        rmdir(path.c_str());
    }
};

TrainPosition positionOf(const std::string& squares, char side) {
    TrainPosition position = {0, 0};
    for (int bit = 0; bit < 64; bit++) {
        if (squares[bit] == '-') continue;
        (squares[bit] == side ? position.own : position.opp) |= bitAt(bit);
    }
    return position;
}

const std::string SQUARES_12 = "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- ";
const std::string SQUARES_12B = "-XXXXXX-X-XXXOO-XOXXXOOXXXOXOOOX-OXOOXXX--OOOXXX--OOXX----XOXXO- ";

} // namespace

// A label belongs to its shard's line by number: a blank or comment line between two
// positions shifts nothing, and the side to move is read, not assumed.
TEST(TrainingShards, LabelsGoToTheirLinesAndEverySideToMoveIsRead) {
    ShardFolder folder;
    folder.write("s0000-e12.obf", SQUARES_12 + "X\n\n% a comment\r\n" + SQUARES_12B + "O\n");
    folder.write("s0000-e12.out",
                 "1: +18 g8 100 0.001\r\n4: -6 a5 90 0.001\rproblems: 2\ndisagree: 0\n");
    std::vector<Level> levels;
    ASSERT_TRUE(readLevels(folder.path.c_str(), &levels));
    const std::vector<Sample>& samples = levels[12].samples;
    ASSERT_EQ(samples.size(), 2u);
    TrainPosition first = positionOf(SQUARES_12, 'X'), second = positionOf(SQUARES_12B, 'O');
    EXPECT_EQ(samples[0].position.own, first.own);
    EXPECT_EQ(samples[0].position.opp, first.opp);
    EXPECT_EQ(samples[0].label, 18);
    EXPECT_EQ(samples[1].position.own, second.own);
    EXPECT_EQ(samples[1].position.opp, second.opp);
    EXPECT_EQ(samples[1].label, -6);
    EXPECT_EQ(levels[12].exactShards, 1);
}

// The positions the program writes read back as they were.
TEST(TrainingShards, APositionLineReadsBackAsWritten) {
    TrainPosition written = positionOf(SQUARES_12, 'O');
    char text[POSITION_LINE_SIZE];
    writePositionLine(written, text);
    ShardFolder folder;
    folder.write("s0000-e12.obf", std::string(text) + "\n");
    std::vector<Level> levels;
    ASSERT_TRUE(readLevels(folder.path.c_str(), &levels));
    ASSERT_EQ(levels[12].samples.size(), 1u);
    EXPECT_EQ(levels[12].samples[0].position.own, written.own);
    EXPECT_EQ(levels[12].samples[0].position.opp, written.opp);
    EXPECT_EQ(levels[12].samples[0].exact, 0);
}

TEST(TrainingShards, ALineThatIsNoPositionOrALabelOfNoPositionStopsTheFit) {
    const struct {
        std::string shard, labels;
    } cases[] = {
        {SQUARES_12 + "X\nnot a position\n", ""},
        {SQUARES_12 + "X\n\n" + SQUARES_12B + "O\n", "1: +18 g8\n2: -6 a5\n"},
        {SQUARES_12 + "X\n", "1 +18 g8\n"},
    };
    for (const auto& c : cases) {
        ShardFolder folder;
        folder.write("s0000-e12.obf", c.shard);
        if (!c.labels.empty()) folder.write("s0000-e12.out", c.labels);
        std::vector<Level> levels;
        EXPECT_FALSE(readLevels(folder.path.c_str(), &levels)) << c.shard << c.labels;
    }
}

// Every stage's weights, with the runs of unchanged weights that the stages share, come
// back from their text as they went in.
TEST(PatternCodec, WeightsComeBackFromTheirText) {
    std::vector<int16_t> weights(PATTERN_WEIGHT_COUNT);
    srand(7);
    for (int i = 0; i < PATTERN_WEIGHT_COUNT; i++) {
        int unchanged = i >= PATTERN_FEATURES && rand() % 4;
        weights[i] = unchanged ? weights[i - PATTERN_FEATURES]
                               : (int16_t)(rand() % 65535 - 32767) / (rand() % 2 ? 1 : 512);
    }
    weights[0] = 32767;
    weights[PATTERN_FEATURES] = -32767; // the largest difference
    std::vector<int16_t> back(PATTERN_WEIGHT_COUNT, 1);
    unpackPatternWeights(packPatternWeights(weights.data()).c_str(), back.data());
    EXPECT_EQ(back, weights);
}

// The shipped text is the one the fit's packing writes for the weights it holds.
TEST(PatternCodec, TheShippedWeightsAreWhatThePackingWrites) {
    std::vector<int16_t> shipped(PATTERN_WEIGHT_COUNT);
    unpackPatternWeights(PACKED_PATTERN_WEIGHTS, shipped.data());
    EXPECT_EQ(
        std::vector<int16_t>(&patternWeights[0][0], &patternWeights[0][0] + PATTERN_WEIGHT_COUNT),
        shipped);
    EXPECT_EQ(packPatternWeights(shipped.data()), std::string(PACKED_PATTERN_WEIGHTS));
}
