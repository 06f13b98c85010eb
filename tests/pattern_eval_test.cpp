// The learned evaluation's patterns: the transposed board, the digits each instance
// reads from its squares, and the weights compiled into the program.
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "fast/pattern_eval.h"
#include "rules/notation.h"
#include "tests/test_support.h"

TEST(PatternEval, TransposesTheBoardOnTheA1H8Diagonal) {
    for (int row = 0; row < 8; row++)
        for (int column = 0; column < 8; column++)
            EXPECT_EQ(transposedBits(bitAt(8 * row + column)), bitAt(8 * column + row))
                << row << " " << column;
}

// A disc on a square gives the digit of the square's place in the pattern (3^place for
// the mover, twice that for the opponent) to each instance that holds it, nothing to
// the others; the empty board reads the first weight of every pattern.
TEST(PatternEval, EachInstanceReadsItsSquaresAsBase3Digits) {
    int32_t empty[PATTERN_INSTANCES], features[PATTERN_INSTANCES];
    patternFeatures(0, 0, empty);
    for (int i = 0; i < PATTERN_INSTANCES; i++)
        EXPECT_EQ(empty[i], PATTERNS.instances[i].weightOffset);
    int holders[64] = {};
    for (int bit = 0; bit < 64; bit++) {
        int32_t opponent[PATTERN_INSTANCES];
        patternFeatures(bitAt(bit), 0, features);
        patternFeatures(0, bitAt(bit), opponent);
        for (int i = 0; i < PATTERN_INSTANCES; i++) {
            int digit = features[i] - empty[i];
            EXPECT_EQ(opponent[i] - empty[i], 2 * digit);
            if (!digit) continue;
            holders[bit]++;
            int power = 1;
            while (power < digit) power *= 3;
            EXPECT_EQ(power, digit) << "instance " << i << " square " << bit;
        }
    }
    // The edge with both X-squares, as the first instances read it: a1 first, h1
    // eighth, b2 ninth.
    patternFeatures(bitAt(0) | bitAt(7), bitAt(9), features);
    EXPECT_EQ(features[0] - empty[0], 1 + 2187 + 2 * 6561);
    // Every square lies on at least three instances (its row, its column, a diagonal).
    for (int bit = 0; bit < 64; bit++) EXPECT_GE(holders[bit], 3) << bit;
}

// The square-by-square form: an instance's index is its first weight plus, for each
// disc on one of its squares, 3^place (the mover's) or twice that; on random boards
// of any fill, and the score is the bias plus the weights at those indices.
TEST(PatternEval, RandomBoardsReadAsTheSumOfTheirDiscs) {
    int32_t empty[PATTERN_INSTANCES], own1[64][PATTERN_INSTANCES];
    patternFeatures(0, 0, empty);
    for (int bit = 0; bit < 64; bit++) patternFeatures(bitAt(bit), 0, own1[bit]);
    uint64_t state = 88172645463325252ULL;
    for (int n = 0; n < 3000; n++) {
        Bits discs = nextTestMask(state) & nextTestMask(state) >> (n % 3);
        Bits own = discs & nextTestMask(state), opp = discs & ~own;
        int32_t expected[PATTERN_INSTANCES], features[PATTERN_INSTANCES];
        for (int i = 0; i < PATTERN_INSTANCES; i++) expected[i] = empty[i];
        for (int bit = 0; bit < 64; bit++)
            for (int i = 0; i < PATTERN_INSTANCES; i++)
                expected[i] += (own1[bit][i] - empty[i]) * ((own >> bit & 1) + 2 * (opp >> bit & 1));
        patternFeatures(own, opp, features);
        const int16_t* weights = patternWeights[n % PATTERN_STAGES];
        int score = weights[PATTERN_BIAS];
        for (int i = 0; i < PATTERN_INSTANCES; i++) {
            ASSERT_EQ(features[i], expected[i]) << std::hex << own << " " << opp << std::dec << " " << i;
            score += weights[expected[i]];
        }
        ASSERT_EQ(patternScoreWith(weights, own, opp), score) << std::hex << own << " " << opp;
    }
}

// The weights compiled into the program guess the FForum problems 1 to 19 (14 to 16
// empties, none of them in the training data) within a few discs on average.
TEST(PatternEval, TheCompiledWeightsGuessUnseenEndgames) {
    for (int stage = 0; stage < PATTERN_STAGES; stage++) {
        int nonzero = 0;
        for (int f = 0; f < PATTERN_FEATURES; f++) nonzero += patternWeights[stage][f] != 0;
        EXPECT_GT(nonzero, 1000) << "stage " << stage;
    }
    std::vector<Problem> problems = readProblemFile("fforum-1-19.obf");
    double error = 0;
    for (const Problem& problem : problems) {
        Bits own, opp;
        loadMoverBits(problem.position.cells, problem.position.sideToMove, &own, &opp);
        error +=
            fabs(patternScore(own, opp) / (double)PATTERN_WEIGHT_SCALE - problem.moves[0].score);
    }
    EXPECT_LT(error / problems.size(), 12.0);
}
