// Whole games through the turn sequence: a scripted human against the computer.
#include <gtest/gtest.h>

#include "rules/board.h"
#include "rules/clock.h"
#include "rules/turn.h"
#include "tests/recording_hooks.h"
#include "tests/test_support.h"

// The human always plays the highest legal square, the computer answers at the level.
static void playWholeGame(int level, int computerBlack, int milliseconds) {
    resetGame();
    settings.level = level;
    settings.computerPlaysBlack = computerBlack;
    pinnedMilliseconds = milliseconds;
    restartGame(RECORDING_HOOKS);
    hookCalls.clear();
    for (int turn = 0; turn < 64 && !gameState.gameOver; turn++) {
        int square = 0;
        for (int s = LAST_SQUARE; s >= FIRST_SQUARE && !square; s--)
            if (isLegalForSide(s, SIDE_HUMAN)) square = s;
        ASSERT_NE(square, 0) << "the human is never left without a move while the game runs";
        playHumanTurn(square, RECORDING_HOOKS);
    }
    ASSERT_EQ(gameState.gameOver, 1);
    EXPECT_EQ(sideHasNoMove(SIDE_HUMAN), 1);
    EXPECT_EQ(sideHasNoMove(SIDE_COMPUTER), 1);
    int moves = 0;
    for (const std::string& call : hookCalls) moves += call.rfind("animateMove", 0) == 0;
    DiscCount count = countDiscs();
    int startDiscs = computerBlack ? 5 : 4;
    EXPECT_EQ(count.black + count.white, startDiscs + moves); // one disc per move, none lost
    EXPECT_EQ(hookCalls.back(), "declareGameOver");
}

TEST(Game, WholeGamesAtLevelsOneToThreeReachTheEnd) {
    for (int level = 1; level <= 3; level++) {
        SCOPED_TRACE(level);
        playWholeGame(level, level % 2, 370 + level);
    }
}
