// The midgame search: its values against a plain negamax, its fail-soft bounds, the
// root record, and that it leaves the board as it found it.
#include <gtest/gtest.h>

#include <string.h>

#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/board.h"
#include "tests/test_support.h"

// The value of the position for the mover, by the plain definition: evaluation at
// depth 0 and at finished games with the sign of the depth's parity, a pass a ply.
static int plainMoveValue(int square, int color, int depth);

static int plainNegamax(int depth, int color) {
    int sign = depth % 2 ? 1 : -1;
    if (depth == 0) return -evaluatePosition();
    int opp = opponentOf(color);
    int any = 0, anyOpp = 0;
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++) {
        any |= isLegalForColor(s, color);
        anyOpp |= isLegalForColor(s, opp);
    }
    if (!any && !anyOpp) return sign * evaluatePosition();
    if (!any) return -plainNegamax(depth - 1, opp);
    int best = -2000000;
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++) {
        if (!isLegalForColor(s, color)) continue;
        int value = plainMoveValue(s, color, depth - 1);
        if (value > best) best = value;
    }
    return best;
}

// The plain value of the color's move on the square, searched depth plies below it.
static int plainMoveValue(int square, int color, int depth) {
    Board saved;
    memcpy(saved, board, sizeof(Board));
    board[square] = color;
    flipFrom(square);
    int value = -plainNegamax(depth, opponentOf(color));
    memcpy(board, saved, sizeof(Board));
    return value;
}

static void expectSameBoard(const Board before) {
    for (int i = 0; i < BOARD_CELLS; i++) ASSERT_EQ(board[i], before[i]) << "cell " << i;
}

TEST(Search, DepthOneFromTheStartScoresMinus99AndPicksE3) {
    resetGame();
    newGame();
    rootDepth = 1;
    bestScore = BEST_SCORE_UNSET;
    EXPECT_EQ(searchMidgame(1, WHITE, ROOT_ALPHA, ROOT_BETA), -99);
    EXPECT_EQ(bestMove, sq("e3"));
    EXPECT_EQ(bestScore, -99);
}

TEST(Search, FailSoftBoundsAgreeWithPlainNegamaxAndBoardIsRestored) {
    const int windows[][2] = {
        {ROOT_ALPHA, ROOT_BETA}, {-200, -100}, {-50, 50}, {0, 1}, {100, 400}, {-1, 0}};
    for (unsigned seed = 1; seed <= 30; seed++) {
        resetGame();
        settings.computerPlaysBlack = seed % 2;
        int color = playRandomGame(seed, 8 + (int)(seed * 7) % 50);
        for (int depth = 0; depth <= 3; depth++) {
            int exact = plainNegamax(depth, color);
            for (const auto& w : windows) {
                Board before;
                memcpy(before, board, sizeof(Board));
                rootDepth = -1; // no root bookkeeping here
                int result = searchMidgame(depth, color, w[0], w[1]);
                expectSameBoard(before);
                if (result > w[0] && result < w[1])
                    EXPECT_EQ(result, exact);
                else if (result <= w[0])
                    EXPECT_GE(result, exact); // an upper bound
                else
                    EXPECT_LE(result, exact); // a lower bound
            }
        }
    }
}

TEST(Search, RootRecordHoldsTheLowestSquareOfTheBestMoves) {
    for (unsigned seed = 1; seed <= 20; seed++) {
        resetGame();
        int color = playRandomGame(seed, 10 + (int)seed * 2);
        settings.computerPlaysBlack = color == BLACK;
        if (sideHasNoMove(SIDE_COMPUTER)) continue;
        int bestValue = -2000000, lowestBest = 0;
        for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++) {
            if (!isLegalForColor(s, color)) continue;
            int value = plainMoveValue(s, color, 2);
            if (value > bestValue) bestValue = value, lowestBest = s;
        }
        EXPECT_EQ(searchRoot(3, color), bestValue);
        EXPECT_EQ(bestScore, bestValue);
        EXPECT_EQ(bestMove, lowestBest) << seed;
    }
}

TEST(Search, DepthZeroAndFinishedGamesTakeTheEvaluationByParity) {
    resetGame();
    std::string position = std::string(20, 'X') + std::string(44, '-'); // nobody can move
    setBoard(position.c_str());
    int score = evaluatePosition();
    ASSERT_EQ(score, -WIN_SCORE); // the computer (white) has nothing
    searchNodes = 0;
    EXPECT_EQ(searchMidgame(0, WHITE, 5, 6), WIN_SCORE);
    EXPECT_EQ(searchMidgame(3, WHITE, ROOT_ALPHA, ROOT_BETA), score);
    EXPECT_EQ(searchMidgame(2, BLACK, ROOT_ALPHA, ROOT_BETA), -score);
    EXPECT_EQ(searchNodes, 3); // no move and no pass is tried
}

TEST(Search, APassUsesUpAPlyWithTheWindowTurned) {
    resetGame(); // computer white
    // White has no move; black can play h1 (capturing g1).
    setBoard("XXXXXXO-"
             "XXXXXXXX"
             "XXXXXXXX"
             "XXXXXXXX"
             "XXXXXXXX"
             "XXXXXXXX"
             "XXXXXXXX"
             "XXXXXXXX");
    ASSERT_EQ(isLegalForColor(sq("h1"), WHITE), 0);
    ASSERT_EQ(isLegalForColor(sq("h1"), BLACK), 1);
    int atDepthOne = searchMidgame(1, WHITE, -10, 10);
    EXPECT_EQ(atDepthOne, evaluatePosition()); // the pass reaches depth 0: -(-eval)
    EXPECT_EQ(searchMidgame(2, WHITE, -10, 10), -searchMidgame(1, BLACK, -10, 10));
}

TEST(Search, ACutOffReturnsTheFirstScoreUnclampedAndTriesNothingElse) {
    resetGame();
    newGame();
    board[sq("d3")] = BLACK;
    flipFrom(sq("d3")); // white to move, three replies
    rootDepth = -1;
    searchNodes = 0;
    int result = searchMidgame(1, WHITE, -100000, -99999);
    EXPECT_GT(result, -99999); // the first move's own value, not beta
    EXPECT_EQ(searchNodes, 2); // this node and its first move only
}

TEST(Search, ABetterLaterMoveIsSearchedAgainWithTheProbesWindow) {
    // At depth 1 every child is a leaf, so the node count shows the re-searches:
    // one call per move, plus one for each move whose probe lands inside the window.
    for (unsigned seed = 3; seed <= 40; seed++) {
        resetGame();
        int color = playRandomGame(seed, 12 + (int)seed % 30);
        int values[64], n = 0;
        for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++) {
            if (isLegalForColor(s, color)) values[n++] = plainMoveValue(s, color, 0);
        }
        if (n < 2) continue;
        long long expected = 1 + n;
        int best = values[0];
        for (int i = 1; i < n; i++)
            if (values[i] > best) expected++, best = values[i];
        rootDepth = -1;
        searchNodes = 0;
        EXPECT_EQ(searchMidgame(1, color, ROOT_ALPHA, ROOT_BETA), best);
        EXPECT_EQ(searchNodes, expected) << seed;
    }
}
