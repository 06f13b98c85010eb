// The fast exact solver: its values against a plain minimax of the final disc
// difference, its fail-soft bounds, the FForum positions, the lowest-square rule at
// the root, and the solver's limit of empties in endgame mode.
#include <gtest/gtest.h>

#include "engine/computer.h"
#include "fast/bitboard.h"
#include "fast/fast_search.h"
#include "fast/fast_solve.h"
#include "rules/board.h"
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

TEST(FastSolve, ValuesAndBoundsAgreeWithPlainMinimaxUpToTenEmpties) {
    const int windows[][2] = {{-64, 64}, {-1, 1}, {0, 1}, {-10, -9}, {5, 30}, {-64, -40}};
    for (unsigned seed = 1; seed <= 300; seed++) {
        resetGame();
        int color = playRandomGame(seed, 54 + (int)(seed % 10));
        Bits own, opp;
        loadMoverBits(board, color, &own, &opp);
        int exact = plainMinimax(own, opp);
        for (const auto& w : windows) {
            int result = fastSolve(own, opp, w[0], w[1]);
            if (result > w[0] && result < w[1])
                EXPECT_EQ(result, exact) << seed;
            else if (result <= w[0])
                EXPECT_GE(result, exact) << seed; // an upper bound
            else
                EXPECT_LE(result, exact) << seed; // a lower bound
        }
    }
}

TEST(FastSolve, FinalScoresGiveTheEmptiesToTheSideAhead) {
    EXPECT_EQ(finalScore(0xFFULL, 0xFF00ULL), 0);
    EXPECT_EQ(finalScore(0xFFFULL, 0xFF000ULL), 12 - 8 + 44);
    EXPECT_EQ(finalScore(0x1ULL, 0xFF000ULL), 1 - 8 - 55);
    EXPECT_EQ(finalScore(~0ULL, 0), 64);
}

// The root gives the lowest square among the moves of the best exact value.
TEST(FastSolve, RootTakesTheLowestSquareAmongTheBestMoves) {
    for (unsigned seed = 1; seed <= 100; seed++) {
        resetGame();
        int color = playRandomGame(seed, 52 + (int)(seed % 8));
        Bits own, opp;
        loadMoverBits(board, color, &own, &opp);
        Bits moves = legalMoves(own, opp);
        if (!moves) continue;
        int best = -100, lowest = NO_BIT;
        for (Bits rest = moves; rest; rest &= rest - 1) {
            int bit = lowestBit(rest);
            Bits flips = flipsOf(own, opp, bit);
            int value = -fastSolve(opp & ~flips, own | flips | bitAt(bit), -64, 64);
            if (value > best) best = value, lowest = bit;
        }
        int bestBit;
        EXPECT_EQ(fastSolveRoot(own, opp, &bestBit), best) << seed;
        EXPECT_EQ(bestBit, lowest) << seed;
    }
}

// FForum positions 1 to 19 (14 to 16 empties) with their published best scores.
TEST(FastSolve, FForumOneToNineteen) {
    std::vector<Problem> problems = readProblemFile("fforum-1-19.obf");
    for (size_t i = 0; i < problems.size(); i++) {
        const Problem& problem = problems[i];
        Bits own, opp;
        loadMoverBits(problem.position.cells, problem.position.sideToMove, &own, &opp);
        int expected = problem.moves[0].score; // the best comes first
        // The lowest square among the moves listed with the best score.
        int lowest = LAST_SQUARE + 1;
        for (int m = 0; m < problem.moveCount; m++)
            if (problem.moves[m].score == expected && problem.moves[m].square < lowest)
                lowest = problem.moves[m].square;
        int bestBit;
        EXPECT_EQ(fastSolveRoot(own, opp, &bestBit), expected) << "problem " << i + 1;
        ASSERT_NE(bestBit, NO_BIT) << "problem " << i + 1;
        EXPECT_EQ(squareOfBit(bestBit), lowest) << "problem " << i + 1;
    }
    EXPECT_EQ(problems.size(), 19u);
}

// In endgame mode the reference scores its first leaf by the solver, which stops the
// program beyond 32 empties; the fast engine stops at the same point in the same way.
TEST(FastSolveDeathTest, EndgameModeBeyondTheSolversLimitEndsTheProgramLikeTheReference) {
    resetGame();
    newGame(); // 60 empties: the first leaf at depth 1 has 59
    gameState.endgameMode = 1;
    settings.level = 1;
    EXPECT_DEATH(fastSearchRoot(1, colorOfSide(SIDE_COMPUTER)), "59 empty squares");
}
