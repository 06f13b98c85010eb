// The analyst: exact where its search reaches every line's end, its depth-one value the
// learned evaluation's best child, and the solver's value where it solves.
#include <gtest/gtest.h>

#include "fast/analyst_search.h"
#include "fast/bitboard.h"
#include "fast/final_score.h"
#include "fast/analyst_weights.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/game_record.h"
#include "rules/notation.h"
#include "tests/test_support.h"

#include <sstream>
#include <string>
#include <vector>

// A position of random play from the standard start with the given empties (or fewer
// where the game ended first), the mover to play next; passes are played through.
static TestDiscs randomPlayTo(uint64_t seed, int empties) {
    resetGame();
    int color = playRandomGame((unsigned)seed, 64 - empties);
    TestDiscs p;
    loadMoverBits(board, color, &p.own, &p.opp);
    return p;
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
                                 : analystGuess(childOwn, childOpp);
            if (-guess > best) best = -guess;
        }
        AnalystResult found = analystSearchSolvingFrom(p.own, p.opp, 1, 0);
        EXPECT_EQ(found.minimax, best) << "seed " << seed;
        EXPECT_EQ(found.depth, 1);
        EXPECT_EQ(found.exact, 0);
    }
}

// Short of the end the value is a mean of the minimax values at the depth and a ply
// less deep (the learned guess leans to the side to move at the leaves), the deeper one
// weighing a half up to 24 empties and 26/32 from 30 on (weight in 1/32); the depth's
// own minimax value picks the move.
TEST(AnalystSearch, ItsValueIsAMeanOfTwoDepthsAndItsMoveTheDeeperOnes) {
    const struct {
        uint64_t seed;
        int empties, depth, weight;
    } cases[] = {{70, 44, 1, 26}, {71, 40, 2, 26}, {72, 36, 5, 26}, {73, 30, 6, 26},
                 {74, 27, 7, 21}, {75, 24, 4, 16}, {76, 20, 3, 16}};
    for (const auto& c : cases) {
        TestDiscs p = randomPlayTo(c.seed, c.empties);
        AnalystResult deep = analystSearchSolvingFrom(p.own, p.opp, c.depth, 0);
        AnalystResult shallow = analystSearchSolvingFrom(p.own, p.opp, c.depth - 1, 0);
        int before = c.depth == 1 ? analystGuess(p.own, p.opp) : shallow.minimax;
        EXPECT_EQ(deep.exact, 0) << "seed " << c.seed;
        EXPECT_EQ(deep.units, (c.weight * deep.minimax + (32 - c.weight) * before) / 32)
            << "seed " << c.seed;
        // The move reaches the depth's own value.
        int bit = deep.move - 10 - (deep.move - 10) / 9;
        Bits flips = flipsOf(p.own, p.opp, bit);
        AnalystResult child =
            analystSearchSolvingFrom(p.opp & ~flips, p.own | flips | bitAt(bit), c.depth - 1, 0);
        EXPECT_EQ(-child.minimax, deep.minimax) << "seed " << c.seed;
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

// A game of the analyst against another engine, two passes near its end.
static const char* const ANALYST_GAME =
    "c4c5b6d3c2a7d6e7b5c3b3e3f4d2f3e2c6a6b4a5f6c7b2f5g6g5e6f7a4a3h5g4h3h6d7d8g3h4h7g7d1e1c1"
    "f2f1a1e8g2h8f8g1b1g8h1h2PAa2PAb8c8a8PAb7";

static std::vector<std::string> outputLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

static std::string toolValue(const std::string& out, const std::string& key) {
    size_t at = out.find(key + ": ");
    if (at == std::string::npos) return "";
    at += key.size() + 2;
    return out.substr(at, out.find('\n', at) - at);
}

static std::string signedValue(const std::string& value) {
    return value[0] == '-' ? value : "+" + value;
}

// The tool's text of a value (unsigned when not below 0) negated, signed as analyze
// prints it; zero stays zero.
static std::string negatedValue(const std::string& value) {
    if (value[0] == '-') return "+" + value.substr(1);
    return (value == "0" || value == "0.0" ? "+" : "-") + value;
}

static std::string positionAfter(const GameRecord& record, int count) {
    Position position;
    replayRecord(record, count, &position);
    char text[POSITION_TEXT_SIZE];
    return positionText(position, text);
}

// Each move's line: the move played and its value for the mover (the position after it
// searched a ply less deep, as a hint values it), then the analyst's choice and value
// as search finds them; whole numbers where it solves.
TEST(AnalystTool, AnalyzeValuesEachMoveAsSearchDoes) {
    const int depth = 4;
    ToolResult r = runTool(std::string("analyze ") + ANALYST_GAME + " --analyst --depth 4 --threads 1");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = outputLines(r.out);
    GameRecord record;
    char error[ERROR_TEXT_SIZE];
    ASSERT_TRUE(parseMoveList(ANALYST_GAME, &record, error)) << error;
    ASSERT_EQ((int)lines.size(), record.moveCount + 2);
    EXPECT_EQ(lines[0], "depth: 4");
    EXPECT_EQ(lines.back(), "result: black 44 white 20");
    for (int index : {0, 9, 19, 30, 38, 45, 50, 55, 62}) {
        char played[3];
        std::string line = lines[index + 1];
        std::string before = positionAfter(record, index);
        recordMoveName(record.moves[index], played);
        std::string head = std::to_string(index + 1) + " " +
                           colorName(sideToMoveAfter(record, index)) + " " + played;
        if (record.moves[index] == PASS_MOVE) {
            EXPECT_EQ(line, head);
            continue;
        }
        std::string searched = runTool("search '" + before + "' --analyst --depth 4").out;
        std::string choice = toolValue(searched, "move");
        std::string best = signedValue(toolValue(searched, "score"));
        std::string value = best;
        if (choice != played) {
            std::string after = runTool("search '" + positionAfter(record, index + 1) +
                                        "' --analyst --depth " + std::to_string(depth - 1))
                                    .out;
            value = negatedValue(toolValue(after, "score"));
        }
        EXPECT_EQ(line, head + " " + value + " analyst " + choice + " " + best) << index;
    }
    EXPECT_EQ(lines[50], "50 white f8 -24 analyst b1 -24") << r.out;
}

// The analysis of an NBoard GUI through the analyst: every position's value for black,
// the last first, as analyze prints the best values.
TEST(AnalystTool, NboardAnalyzesThroughTheAnalyst) {
    GameRecord record;
    char error[ERROR_TEXT_SIZE], ggf[GGF_TEXT_SIZE];
    ASSERT_TRUE(parseMoveList("c4c5b6d3c2a7d6e7b5c3b3e3", &record, error)) << error;
    writeGgf(record, ggf, sizeof ggf);
    ToolResult r = runTool("nboard --analyst --threads 1",
                           std::string("nboard 2\nset depth 3\nset game ") + ggf + "\nanalyze\n");
    std::vector<std::string> lines = outputLines(r.out);
    ASSERT_GE(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[1], "status Dovrel-Analyst is analyzing the game at depth 3");
    std::vector<std::string> analysed = outputLines(
        runTool("analyze c4c5b6d3c2a7d6e7b5c3b3e3 --analyst --depth 3 --threads 1").out);
    int found = 0;
    for (const std::string& line : lines) {
        if (line.compare(0, 9, "analysis ") != 0) continue;
        int count = atoi(line.c_str() + 9);
        found++;
        if (count == record.moveCount) continue;
        // analyze's best value for the mover, as black's.
        std::string best = analysed[count + 1].substr(analysed[count + 1].rfind(' ') + 1);
        if (best[0] == '+') best = best.substr(1);
        if (sideToMoveAfter(record, count) == WHITE) best = negatedValue(best);
        if (best[0] == '+') best = best.substr(1);
        EXPECT_EQ(line, "analysis " + std::to_string(count) + " " + best);
    }
    EXPECT_EQ(found, record.moveCount + 1) << r.out;
    EXPECT_EQ(lines.back(), "status Dovrel-Analyst is waiting");
}

// Full width, the root's moves shared among threads give the one thread's value and
// move, from an empty table and from one that earlier searches left.
TEST(AnalystSearch, ValueAndMoveDoNotDependOnTheThreadCount) {
    const struct {
        uint64_t seed;
        int empties, depth;
    } cases[] = {{80, 40, 6}, {81, 34, 7}, {82, 44, 5}, {83, 30, 6}, {84, 50, 4}};
    setAnalystSelectivity(ANALYST_FULL_WIDTH);
    for (const auto& c : cases) {
        TestDiscs p = randomPlayTo(c.seed, c.empties);
        fastEngine().setThreads(1);
        clearAnalystTable();
        AnalystResult one = analystSearchSolvingFrom(p.own, p.opp, c.depth, 0);
        for (int threads : {2, 3, 8}) {
            fastEngine().setThreads(threads);
            for (int fresh = 0; fresh < 2; fresh++) {
                if (fresh) clearAnalystTable();
                AnalystResult found = analystSearchSolvingFrom(p.own, p.opp, c.depth, 0);
                EXPECT_EQ(found.units, one.units) << c.seed << " " << threads;
                EXPECT_EQ(found.minimax, one.minimax) << c.seed << " " << threads;
                EXPECT_EQ(found.move, one.move) << c.seed << " " << threads;
            }
        }
    }
    fastEngine().setThreads(0);
}
