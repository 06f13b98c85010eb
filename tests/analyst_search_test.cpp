// The analyst: exact where its search reaches every line's end, its depth-one value the
// learned evaluation's best child, and the solver's value where it solves.
#include <gtest/gtest.h>

#include "fast/analyst_search.h"
#include "fast/final_score.h"
#include "fast/pattern_eval.h"
#include "fast/search_context.h"
#include "tests/test_support.h"

// A position of random play from the standard start with the given empties (or fewer
// where the game ended first), the mover to play next; passes are played through.
static TestDiscs randomPlayTo(uint64_t seed, int empties) {
    Bits own = bitAt(28) | bitAt(35), opp = bitAt(27) | bitAt(36); // black to move
    uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 1;
    while (64 - bitCount(own | opp) > empties) {
        Bits moves = legalMoves(own, opp);
        if (!moves) {
            if (!legalMoves(opp, own)) break;
            Bits swap = own;
            own = opp, opp = swap;
            continue;
        }
        int skip = (int)(nextTestMask(state) % bitCount(moves));
        for (; skip > 0; skip--) moves &= moves - 1;
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        Bits mover = own | flips | bitAt(bit);
        own = opp & ~flips, opp = mover;
    }
    return {own, opp};
}

TEST(AnalystSearch, SearchedToTheEndItsValueIsTheExactScore) {
    for (uint64_t seed = 1; seed <= 24; seed++) {
        TestDiscs p = randomPlayTo(seed, 9 + (int)(seed % 4));
        int empties = 64 - bitCount(p.own | p.opp);
        AnalystResult found = analystSearchSolvingFrom(p.own, p.opp, empties, 0);
        SearchResult exact = solveExactly(p.own, p.opp);
        EXPECT_EQ(found.units, exact.value * ANALYST_UNITS_PER_DISC) << "seed " << seed;
        EXPECT_EQ(found.exact, 1) << "seed " << seed;
        if (found.move) {
            // The move it names reaches the value.
            Bits own = p.own, opp = p.opp;
            int bit = found.move - 10 - (found.move - 10) / 9;
            Bits flips = flipsOf(own, opp, bit);
            SearchResult child = solveExactly(opp & ~flips, own | flips | bitAt(bit));
            EXPECT_EQ(-child.value, exact.value) << "seed " << seed;
        }
    }
}

TEST(AnalystSearch, WhereItSolvesItGivesTheSolversValueAndMove) {
    for (uint64_t seed = 30; seed < 36; seed++) {
        TestDiscs p = randomPlayTo(seed, 16);
        AnalystResult found = analystSearch(p.own, p.opp, 8);
        SearchResult exact = solveExactly(p.own, p.opp);
        EXPECT_EQ(found.exact, 1);
        EXPECT_EQ(found.units, exact.value * ANALYST_UNITS_PER_DISC);
        EXPECT_EQ(found.move, exact.move);
    }
}

// One ply deep the value is the best child's learned guess, seen from the mover; a
// finished child scores exactly.
TEST(AnalystSearch, AtDepthOneItTakesTheLearnedEvaluationsBestChild) {
    for (uint64_t seed = 40; seed < 52; seed++) {
        TestDiscs p = randomPlayTo(seed, 30 + (int)(seed % 20));
        Bits moves = legalMoves(p.own, p.opp);
        if (!moves) continue;
        int best = -1000000;
        for (; moves; moves &= moves - 1) {
            int bit = lowestBit(moves);
            Bits flips = flipsOf(p.own, p.opp, bit);
            Bits childOwn = p.opp & ~flips, childOpp = p.own | flips | bitAt(bit);
            int finished = !legalMoves(childOwn, childOpp) && !legalMoves(childOpp, childOwn);
            int guess = finished ? finalScore(childOwn, childOpp) * ANALYST_UNITS_PER_DISC
                                 : patternScore(childOwn, childOpp);
            if (-guess > best) best = -guess;
        }
        AnalystResult found = analystSearchSolvingFrom(p.own, p.opp, 1, 0);
        EXPECT_EQ(found.units, best) << "seed " << seed;
        EXPECT_EQ(found.depth, 1);
        EXPECT_EQ(found.exact, 0);
    }
}

TEST(AnalystSearch, DiscsRoundHalvesAwayFromZero) {
    const int cases[][2] = {{0, 0}, {15, 0}, {16, 1}, {47, 1}, {48, 2}, {-15, 0}, {-16, -1},
                            {-48, -2}, {64 * 32, 64}};
    for (const auto& c : cases) EXPECT_EQ(analystDiscs(c[0]), c[1]) << c[0];
}

// The tool's verbs reach it by --analyst; without it they stay the computer's.
TEST(AnalystTool, SearchMoveAndNboardAnswerThroughTheAnalyst) {
    // FForum #1's position (14 empties, G8:+18): solved.
    const char* position =
        "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X";
    ToolResult search = runTool(std::string("search '") + position + "' --analyst --depth 3");
    ASSERT_EQ(search.status, 0) << search.err;
    EXPECT_EQ(search.out.find("move: g8\nscore: 18\ndepth: exact\n"), 0u) << search.out;
    ToolResult move = runTool(std::string("move '") + position + "' --analyst --depth 2");
    EXPECT_EQ(move.out.find("move: g8\nscore: 18\n"), 0u) << move.out;
    EXPECT_EQ(runTool(std::string("move '") + position + "' --analyst --level 3").status, 2);
    EXPECT_EQ(runTool(std::string("search '") + position + "' --depth 20").status, 2);

    ToolResult nboard = runTool("nboard --analyst", "nboard 2\nset depth 4\ngo\n");
    EXPECT_EQ(nboard.out.find("set myname Dovrel-Analyst\n"), 0u) << nboard.out;
    EXPECT_NE(nboard.out.find("\n=== "), std::string::npos) << nboard.out;
    ToolResult computer = runTool("nboard", "nboard 2\n");
    EXPECT_EQ(computer.out, "set myname Dovrel\n");
}

// Selective searches cut; back at full width the values are the full-width ones again,
// whatever the selective searches left in the table.
TEST(AnalystSearch, FullWidthAgainAfterASelectiveSearch) {
    for (uint64_t seed = 60; seed < 64; seed++) {
        TestDiscs p = randomPlayTo(seed, 34);
        setAnalystSelectivity(ANALYST_FULL_WIDTH);
        clearAnalystTable();
        AnalystResult full = analystSearchSolvingFrom(p.own, p.opp, 7, 0);
        setAnalystSelectivity(150);
        AnalystResult selective = analystSearchSolvingFrom(p.own, p.opp, 7, 0);
        EXPECT_LE(selective.nodes, full.nodes) << "seed " << seed;
        setAnalystSelectivity(ANALYST_FULL_WIDTH);
        AnalystResult again = analystSearchSolvingFrom(p.own, p.opp, 7, 0);
        EXPECT_EQ(again.units, full.units) << "seed " << seed;
        EXPECT_EQ(again.move, full.move) << "seed " << seed;
    }
}
