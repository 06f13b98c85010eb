// The fast exact solver: its values against a plain minimax of the final disc
// difference, its fail-soft bounds, the FForum positions, the lowest-square rule at
// the root, the same results on one thread and on several, and the solver's limit of
// empties in endgame mode.
#include <gtest/gtest.h>

#include "endgame/solve.h"
#include "engine/computer.h"
#include "fast/bitboard.h"
#include "fast/fast_solve.h"
#include "fast/pattern_eval.h"
#include "fast/processor.h"
#include "fast/quadrant_parity.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/notation.h"
#include "tests/test_support.h"
#include "verify/verify.h"

// The final disc difference for the mover by the plain definition: every move, a pass
// when only the opponent can move, the final score when neither can.
static int plainMinimax(Bits own, Bits opp) {
    Bits moves = legalMoves(own, opp);
    if (!moves) {
        if (!legalMoves(opp, own)) return finalScore(own, opp);
        return -plainMinimax(opp, own);
    }
    int best = -100;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        int value = -plainMinimax(opp & ~flips, own | flips | bitAt(bit));
        if (value > best) best = value;
    }
    return best;
}

// The solver's root: its value, and in *bestBit the bit of its move (NO_BIT: none).
static int solveRoot(Bits own, Bits opp, int* bestBit) {
    SearchResult solved = solveExactly(own, opp);
    int square = solved.move - 10;
    *bestBit = solved.move ? 8 * (square / 9) + square % 9 : NO_BIT;
    return solved.value;
}

TEST(FastSolve, ValuesAndBoundsAgreeWithPlainMinimaxUpToTenEmpties) {
    const int windows[][2] = {{-64, 64}, {-1, 1}, {0, 1}, {-10, -9}, {5, 30}, {-64, -40}};
    for (unsigned seed = 1; seed <= 300; seed++) {
        resetGame();
        int color = playRandomGame(seed, 54 + (int)(seed % 10));
        Bits own, opp;
        loadMoverBits(board, color, &own, &opp);
        int exact = plainMinimax(own, opp);
        for (const auto& w : windows) {
            int result = exactValueWithin(own, opp, w[0], w[1]);
            if (result > w[0] && result < w[1])
                EXPECT_EQ(result, exact) << seed;
            else if (result <= w[0])
                EXPECT_GE(result, exact) << seed; // an upper bound
            else
                EXPECT_LE(result, exact) << seed; // a lower bound
        }
    }
}

// A position near a wipeout: a random game's, with most of one side's discs turned
// over to the other (no game need reach it; the solver takes any board).
static void positionNearAWipeout(unsigned seed, Bits* own, Bits* opp, int discs) {
    resetGame();
    int color = playRandomGame(seed, discs);
    loadMoverBits(board, color, own, opp);
    Bits* loser = (seed & 1) ? own : opp;
    Bits* winner = (seed & 1) ? opp : own;
    unsigned state = seed * 2654435761u + 7;
    for (Bits rest = *loser; rest; rest &= rest - 1) {
        state = state * 1103515245u + 12345u;
        if ((state >> 16) % 12 == 0) continue; // about one in twelve stays
        Bits disc = rest & (0 - rest);
        *loser &= ~disc;
        *winner |= disc;
    }
}

// Windows at either end of the scores, where the wipeout and survival proofs cut off.
TEST(FastSolve, ValuesAndBoundsNearAWipeoutAgreeWithPlainMinimax) {
    const int windows[][2] = {{63, 64}, {61, 62}, {-64, -63}, {-63, -61}, {55, 64}, {-64, -56}};
    int extreme = 0;
    for (unsigned seed = 1; seed <= 500; seed++) {
        Bits own, opp;
        positionNearAWipeout(seed, &own, &opp, 54 + (int)(seed % 9));
        int exact = plainMinimax(own, opp);
        extreme += exact >= 56 || exact <= -56;
        for (const auto& w : windows) {
            int result = exactValueWithin(own, opp, w[0], w[1]);
            if (result > w[0] && result < w[1])
                EXPECT_EQ(result, exact) << seed;
            else if (result <= w[0])
                EXPECT_GE(result, exact) << seed;
            else
                EXPECT_LE(result, exact) << seed;
        }
    }
    EXPECT_GE(extreme, 150); // the fixture does reach the ends of the scores
}

// Far from the end the windows at either end of the scores take the search's order:
// their bounds against the value of the whole window.
TEST(FastSolve, WindowsAtTheEndsOfTheScoresFarFromTheEndBoundTheValue) {
    const int windows[][2] = {{63, 64}, {62, 64}, {-64, -63}, {-64, -62}};
    int extreme = 0;
    for (unsigned seed = 1; seed <= 12; seed++) {
        Bits own, opp;
        positionNearAWipeout(seed, &own, &opp, 42 + (int)(seed % 3)); // 20 to 22 empties
        fastEngine().clearTables();
        int exact = exactValueWithin(own, opp, -SOLVE_WINDOW, SOLVE_WINDOW);
        extreme += exact == 64 || exact == -64;
        for (const auto& w : windows) {
            fastEngine().clearTables();
            int result = exactValueWithin(own, opp, w[0], w[1]);
            if (result <= w[0])
                EXPECT_GE(result, exact) << seed;
            else
                EXPECT_LE(result, exact) << seed;
            EXPECT_EQ(result >= w[1], exact >= w[1]) << seed;
        }
    }
    EXPECT_GE(extreme, 3); // the fixture reaches the ends of the scores
}

// FForum #59 (34 empties): each move that wipes the opponent out, proved at the null
// window of the lowest score after it, where the proofs run far from the end.
TEST(FastSolve, FForumFiftyNineWipeoutsProvedAtTheLowestWindow) {
    Position position;
    char error[ERROR_TEXT_SIZE];
    ASSERT_TRUE(parsePosition("-----------------------O--OOOOO---OOOOOXOOOOXXXX--XXOOXX--XX-O-X X",
                              &position, error));
    Bits own, opp;
    loadMoverBits(position.cells, position.sideToMove, &own, &opp);
    const int WIPEOUT_BITS[] = {31, 60, 62}; // h4, e8, g8
    for (int bit : WIPEOUT_BITS) {
        Bits flips = flipsOf(own, opp, bit);
        ASSERT_NE(flips, 0u) << bit;
        fastEngine().clearTables();
        EXPECT_EQ(exactValueWithin(opp & ~flips, own | flips | bitAt(bit), -64, -63), -64) << bit;
    }
}

TEST(FastSolve, FinalScoresGiveTheEmptiesToTheSideAhead) {
    EXPECT_EQ(finalScore(0xFFULL, 0xFF00ULL), 0);
    EXPECT_EQ(finalScore(0xFFFULL, 0xFF000ULL), 12 - 8 + 44);
    EXPECT_EQ(finalScore(0x1ULL, 0xFF000ULL), 1 - 8 - 55);
    EXPECT_EQ(finalScore(~0ULL, 0), 64);
}

// The parity order's quadrants with an odd number of empties, against a count of each.
TEST(FastSolve, OddQuadrantsAreThoseWithAnOddCountOfEmpties) {
    const Bits quadrants[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL, 0x0F0F0F0F00000000ULL,
                               0xF0F0F0F000000000ULL};
    const Bits cases[] = {0, ~0ULL, 1ULL, 1ULL << 63, 0x8100000000000081ULL, 0x0000001818000000ULL,
                          0x00000000000000FFULL, 0x0101010101010101ULL, 0x8040201008040201ULL};
    std::vector<Bits> empties(cases, cases + sizeof(cases) / sizeof(cases[0]));
    uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 2000; i++) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        empties.push_back(x & (x >> 3) & (x >> 11)); // a few empties, as near the end
        empties.push_back(x);
    }
    for (Bits empty : empties) {
        Bits odd = 0;
        for (Bits quadrant : quadrants)
            if (bitCount(empty & quadrant) & 1) odd |= quadrant;
        EXPECT_EQ(oddQuadrantSquares(empty), odd) << std::hex << empty;
    }
}

// The root gives the lowest square among the moves of the best exact value: 1 when the
// position has a move, its value then in *value.
static int expectRootTakesTheLowestBestSquare(Bits own, Bits opp, unsigned seed, int* value) {
    Bits moves = legalMoves(own, opp);
    if (!moves) return 0;
    int best = -100, lowest = NO_BIT;
    for (Bits rest = moves; rest; rest &= rest - 1) {
        int bit = lowestBit(rest);
        Bits flips = flipsOf(own, opp, bit);
        int moveValue = -exactValueWithin(opp & ~flips, own | flips | bitAt(bit), -64, 64);
        if (moveValue > best) best = moveValue, lowest = bit;
    }
    int bestBit;
    EXPECT_EQ(solveRoot(own, opp, &bestBit), best) << seed;
    EXPECT_EQ(bestBit, lowest) << seed;
    *value = best;
    return 1;
}

// The root's first move is searched in a narrow window around the learned guess first,
// and again beyond it when the value lies outside: the fixture has roots far from the
// guess on either side.
TEST(FastSolve, RootTakesTheLowestSquareAmongTheBestMoves) {
    const int farFromGuess = 8;
    int aboveGuess = 0, belowGuess = 0;
    for (unsigned seed = 1; seed <= 100; seed++) {
        resetGame();
        int color = playRandomGame(seed, 52 + (int)(seed % 8));
        Bits own, opp;
        loadMoverBits(board, color, &own, &opp);
        int value;
        if (!expectRootTakesTheLowestBestSquare(own, opp, seed, &value)) continue;
        int guess = patternScore(own, opp) / PATTERN_WEIGHT_SCALE;
        aboveGuess += value > guess + farFromGuess;
        belowGuess += value < guess - farFromGuess;
    }
    EXPECT_GE(aboveGuess, 10);
    EXPECT_GE(belowGuess, 10);
}

// Where a wipeout is near, the root first proves the extreme score by itself; its move
// is still the lowest of the best, for the winner and for the side wiped out.
TEST(FastSolve, RootNearAWipeoutTakesTheLowestSquareAmongTheBestMoves) {
    int wonAll = 0, lostAll = 0;
    for (unsigned seed = 1; seed <= 1000; seed++) {
        Bits own, opp;
        positionNearAWipeout(seed, &own, &opp, 54 + (int)(seed % 9));
        int value;
        if (!expectRootTakesTheLowestBestSquare(own, opp, seed, &value)) continue;
        wonAll += value == 64;
        lostAll += value == -64;
    }
    EXPECT_GE(wonAll, 20); // the fixture reaches both ends
    EXPECT_GE(lostAll, 10);
}

// Far from the end the root's extreme test is a proof search (its leaves the solver's
// null windows): where the learned guess sees a wipeout (56 discs, where the root asks),
// the root's value and lowest best square against the null windows at the extreme
// scores of the root and of its moves.
TEST(FastSolve, ExtremeRootsFarFromTheEndAgreeWithTheNullWindows) {
    int asked = 0, wonAll = 0, losing = 0;
    for (unsigned seed = 1; seed <= 400 && asked < 10; seed++) {
        Bits own, opp;
        positionNearAWipeout(seed, &own, &opp, 42 + (int)(seed % 3)); // 20 to 22 empties
        int guess = patternScore(own, opp) / PATTERN_WEIGHT_SCALE;
        Bits moves = legalMoves(own, opp);
        if ((guess < 56 && guess > -56) || !moves) continue;
        asked++;
        losing += guess < 0;
        fastEngine().clearTables();
        int bestBit, value = solveRoot(own, opp, &bestBit);
        fastEngine().clearTables();
        if (exactValueWithin(own, opp, 63, 64) >= 64) {
            int lowest = NO_BIT;
            for (; moves && lowest == NO_BIT; moves &= moves - 1) {
                int bit = lowestBit(moves);
                Bits flips = flipsOf(own, opp, bit);
                if (exactValueWithin(opp & ~flips, own | flips | bitAt(bit), -64, -63) <= -64) lowest = bit;
            }
            EXPECT_EQ(value, 64) << seed;
            EXPECT_EQ(bestBit, lowest) << seed;
            wonAll++;
        } else if (exactValueWithin(own, opp, -64, -63) <= -64) {
            EXPECT_EQ(value, -64) << seed;
            EXPECT_EQ(bestBit, lowestBit(moves)) << seed;
        } else {
            EXPECT_TRUE(value > -64 && value < 64) << seed;
        }
    }
    EXPECT_EQ(asked, 10);
    EXPECT_GE(wonAll, 2); // the fixture asks at both ends
    EXPECT_GE(losing, 2);
}

// Runs the test body with a thread count for the solver and gives the default back.
class SolverThreads : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { fastEngine().setThreads(GetParam()); }
    void TearDown() override { fastEngine().setThreads(0); }
};

// The solver's value and move for an FForum problem against its published best score
// and the lowest square among the moves listed with it.
static void expectPublishedBest(const Problem& problem, int number) {
    Bits own, opp;
    loadMoverBits(problem.position.cells, problem.position.sideToMove, &own, &opp);
    int expected = problem.moves[0].score; // the best comes first
    int lowest = LAST_SQUARE + 1;
    for (int m = 0; m < problem.moveCount; m++)
        if (problem.moves[m].score == expected && problem.moves[m].square < lowest)
            lowest = problem.moves[m].square;
    int bestBit;
    fastEngine().clearTables();
    EXPECT_EQ(solveRoot(own, opp, &bestBit), expected) << "problem " << number;
    ASSERT_NE(bestBit, NO_BIT) << "problem " << number;
    EXPECT_EQ(squareOfBit(bestBit), lowest) << "problem " << number;
}

// FForum positions 1 to 19 (14 to 16 empties) with their published best scores.
TEST_P(SolverThreads, FForumOneToNineteen) {
    std::vector<Problem> problems = readProblemFile("fforum-1-19.obf");
    for (size_t i = 0; i < problems.size(); i++) expectPublishedBest(problems[i], (int)i + 1);
    EXPECT_EQ(problems.size(), 19u);
}

// FForum 37 and 38 (22 and 24 empties), where the root's and the windowed nodes' first
// moves are chosen by the deeper search over the learned evaluation.
TEST(FastSolve, FForumThirtySevenAndThirtyEight) {
    std::vector<Problem> problems = readProblemFile("fforum-37-38.obf");
    ASSERT_EQ(problems.size(), 2u);
    for (int i = 0; i < 2; i++) expectPublishedBest(problems[i], 37 + i);
}

// Positions with enough empties for the solver to share them among its threads: the
// reference solver's value, at the root and through the windowed solve.
TEST_P(SolverThreads, AgreesWithTheReferenceWhereTheThreadsShareTheWork) {
    for (unsigned seed = 1; seed <= 3; seed++) {
        resetGame();
        int color = playRandomGame(seed, 47 + (int)(seed % 2)); // 16 or 17 empties
        Bits own, opp;
        loadMoverBits(board, color, &own, &opp);
        int reference = solveBoardExactly(board, color);
        int bestBit;
        fastEngine().clearTables();
        EXPECT_EQ(solveRoot(own, opp, &bestBit), reference) << seed;
        fastEngine().clearTables();
        EXPECT_EQ(exactValueWithin(own, opp, -SOLVE_WINDOW, SOLVE_WINDOW), reference) << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(FastSolve, SolverThreads, ::testing::Values(1, 4));

// The value and the lowest best square are the same on any number of threads, from
// an empty table and from one that earlier solves have filled; bounds from null
// windows stay sound.
TEST(FastSolve, ScoreAndMoveDoNotDependOnTheThreadCount) {
    const int THREAD_COUNTS[] = {2, 3, 8};
    for (unsigned seed = 11; seed <= 14; seed++) {
        resetGame();
        int color = playRandomGame(seed, 45 + (int)(seed % 2)); // 18 or 19 empties
        Bits own, opp;
        loadMoverBits(board, color, &own, &opp);
        fastEngine().setThreads(1);
        fastEngine().clearTables();
        int oneBit;
        int one = solveRoot(own, opp, &oneBit);
        for (int threads : THREAD_COUNTS) {
            fastEngine().setThreads(threads);
            for (int fresh = 0; fresh < 2; fresh++) {
                if (fresh) fastEngine().clearTables();
                int bestBit;
                EXPECT_EQ(solveRoot(own, opp, &bestBit), one) << seed << " " << threads;
                EXPECT_EQ(bestBit, oneBit) << seed << " " << threads;
            }
            fastEngine().clearTables();
            int above = exactValueWithin(own, opp, one, one + 1),
                below = exactValueWithin(own, opp, one - 1, one);
            EXPECT_LE(above, one) << seed << " " << threads;
            EXPECT_GE(below, one) << seed << " " << threads;
        }
    }
    fastEngine().setThreads(0);
}

// Both copies of the solver, with and without the population-count instruction, on
// the same positions (on a processor without it only the one copy runs).
TEST(FastSolve, EveryCopyOfTheSolverGivesTheSameResults) {
    SearchContext& context = fastEngine();
    int saved = context.engineCopyInUse();
    context.setThreads(1);
    for (unsigned seed = 21; seed <= 40; seed++) {
        resetGame();
        int color = playRandomGame(seed, 48 + (int)(seed % 4)); // 13 to 16 empties
        Bits own, opp;
        loadMoverBits(board, color, &own, &opp);
        context.useEngineCopy(engineCopyCount() - 1); // the copy for every processor
        context.clearTables();
        SearchResult first = solveExactly(own, opp);
        for (int copy = 0; copy < engineCopyCount() - 1; copy++) {
            if (!engineCopyRunsHere(copy)) continue;
            context.useEngineCopy(copy);
            context.clearTables();
            SearchResult other = solveExactly(own, opp);
            EXPECT_EQ(other.value, first.value) << seed << " " << engineCopyAt(copy)->name;
            EXPECT_EQ(other.move, first.move) << seed << " " << engineCopyAt(copy)->name;
            EXPECT_EQ(other.nodes, first.nodes) << seed; // the very same search
        }
    }
    context.useEngineCopy(saved);
    context.setThreads(0);
}

// In endgame mode the reference scores its first leaf by the solver, which stops the
// program beyond 32 empties; the fast engine stops at the same point in the same way.
TEST(FastSolveDeathTest, EndgameModeBeyondTheSolversLimitEndsTheProgramLikeTheReference) {
    resetGame();
    newGame(); // 60 empties: the first leaf at depth 1 has 59
    gameState.endgameMode = 1;
    settings.level = 1;
    EXPECT_DEATH(fastRootOnBoard(1, colorOfSide(SIDE_COMPUTER)), "59 empty squares");
}
