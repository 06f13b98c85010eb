// The analyst's weights from its own searches (train/deepen.h): the labels are the
// analyst's values, and the weights do not depend on how many jobs labelled them.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fast/analyst_search.h"
#include "fast/analyst_weights.h"
#include "fast/pattern_codec.h"
#include "train/deepen.h"
#include "train/shards.h"

namespace {

const int DEEPEN_TEST_DEPTH = 2;

// A folder of two shards (26 and 27 empties, a few positions from games), removed at the end.
struct DeepenFolder {
    std::string path;
    DeepenFolder() {
        char folder[] = "/tmp/dovrel-deepen-XXXXXX";
        path = mkdtemp(folder);
        std::vector<std::vector<TrainPosition>> positions;
        collectGamePositions(5, 26, 27, 9, &positions);
        for (int empties = 26; empties <= 27; empties++) {
            FILE* file = fopen((path + "/s0000-e" + std::to_string(empties) + ".obf").c_str(), "w");
            for (const TrainPosition& p : positions[empties]) {
                char text[POSITION_LINE_SIZE];
                writePositionLine(p, text);
                fprintf(file, "%s\n", text);
            }
            fclose(file);
        }
    }
    ~DeepenFolder() { EXPECT_EQ(system(("rm -rf " + path).c_str()), 0); }
    std::string text(const std::string& name) const {
        std::string all;
        FILE* file = fopen((path + "/" + name).c_str(), "r");
        if (!file) return all;
        for (int c; (c = fgetc(file)) != EOF;) all += (char)c;
        fclose(file);
        return all;
    }
};

std::vector<int16_t> analystWeightsNow() {
    return std::vector<int16_t>(&analystWeights[0][0], &analystWeights[0][0] + PATTERN_WEIGHT_COUNT);
}

// The program's own analyst weights, put back at the end of the scope.
struct ShippedAnalystWeights {
    std::vector<int16_t> kept = analystWeightsNow();
    ~ShippedAnalystWeights() { memcpy(analystWeights, kept.data(), sizeof(analystWeights)); }
};

// Runs deepen over the folder's stage of 26..29 empties and gives back the weights it
// fitted.
std::vector<int16_t> deepened(const DeepenFolder& folder, int jobs) {
    ShippedAnalystWeights shipped;
    DeepenSettings settings = {folder.path, 26, 29, 1, DEEPEN_TEST_DEPTH, ANALYST_FULL_WIDTH, jobs};
    EXPECT_EQ(deepenAnalystWeights(settings, (folder.path + "/weights.inc").c_str()), 0);
    return analystWeightsNow();
}

} // namespace

TEST(AnalystTraining, TheWeightsDoNotDependOnTheNumberOfJobs) {
    DeepenFolder one, three;
    std::vector<int16_t> byOne = deepened(one, 1), byThree = deepened(three, 3);
    EXPECT_EQ(byOne, byThree);
    EXPECT_EQ(one.text("weights.inc"), three.text("weights.inc"));
    // The stages outside 26..29 empties keep the solver's weights.
    for (int s = 0; s < PATTERN_STAGES; s++) {
        if (s == patternStageOf(26)) continue;
        std::vector<int16_t> solver(patternWeights[s], patternWeights[s] + PATTERN_FEATURES);
        std::vector<int16_t> fitted(&byOne[s * PATTERN_FEATURES], &byOne[(s + 1) * PATTERN_FEATURES]);
        EXPECT_EQ(fitted, solver) << "stage " << s;
    }
}

// A label is the analyst's value of its shard's line (the weights below the stage are
// the solver's, which deepen starts from).
TEST(AnalystTraining, ALabelIsTheAnalystsValueOfItsLine) {
    DeepenFolder folder;
    deepened(folder, 2);
    std::string labels = folder.text("deep-d2-s0/s0000-e27.out");
    std::map<int, TrainPosition> positions;
    ASSERT_TRUE(readShardPositions(folder.path + "/s0000-e27.obf", &positions));
    ASSERT_EQ(positions.size(), 9u);
    ShippedAnalystWeights shipped;
    memcpy(analystWeights, patternWeights, sizeof(analystWeights));
    setAnalystSelectivity(ANALYST_FULL_WIDTH);
    std::string expected;
    for (const auto& p : positions) {
        AnalystResult found = analystSearch(p.second.own, p.second.opp, DEEPEN_TEST_DEPTH);
        char line[64];
        snprintf(line, sizeof(line), "%d: %.4f\n", p.first, (double)found.units / ANALYST_UNITS_PER_DISC);
        expected += line;
    }
    EXPECT_EQ(labels, expected);
}
