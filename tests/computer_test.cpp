// The computer's move choice: the depth schedule, the endgame switch, the early
// random move and the move played.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "engine/computer.h"
#include "engine/search.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "tests/test_support.h"

// Checks the depth planned for a level and disc count, then whole choices made by
// chooseComputerMove. positionWithDiscs builds a position from a random game with the computer to
// move; the tests then set the level or the pinned clock, let the computer choose, and read the
// outcome from the globals lastSearchDepth, gameState, bestMove and board. The choice plays its
// move on the board, so a position has to be built again before the next choice.
TEST(Computer, DepthScheduleOfTheEightLevels) {
    // The rows follow a pattern: level L searches 2L - 1 plies before the switch, and switches at
    // 56 - 2L discs. Level 8 gives 15 plies and 40 discs.
    struct Row {
        int level, depthBefore, switchAtDiscs, depthAfter;
    } rows[] = {{1, 1, 54, 1}, {2, 3, 52, 1},  {3, 5, 50, 1},  {4, 7, 48, 1},
                {5, 9, 46, 3}, {6, 11, 44, 5}, {7, 13, 42, 7}, {8, 15, 40, 9}};
    for (const Row& row : rows) {
        // The last count before the switch and the first one at it fix the boundary: at level 8,
        // 39 discs still give depth 15 and 40 give depth 9.
        for (int discs : {5, 8, row.switchAtDiscs - 1}) {
            DepthPlan plan = planDepth(row.level, discs);
            EXPECT_EQ(plan.depth, row.depthBefore) << row.level << " " << discs;
            EXPECT_EQ(plan.enterEndgame, 0);
        }
        for (int discs : {row.switchAtDiscs, 63}) {
            DepthPlan plan = planDepth(row.level, discs);
            EXPECT_EQ(plan.depth, row.depthAfter) << row.level << " " << discs;
            EXPECT_EQ(plan.enterEndgame, 1);
        }
    }
}

// A position from a random game with the given number of discs, the computer to move.
static void positionWithDiscs(int discs, unsigned seed) {
    // A random game can end early or leave the side to move without a legal square, so seeds are
    // tried upwards until one fits. The computer's colour must be set before sideHasNoMove asks
    // about the computer's side.
    for (;; seed++) {
        resetGame();
        int color = playRandomGame(seed, discs);
        DiscCount count = countDiscs();
        settings.computerPlaysBlack = color == BLACK;
        if (count.black + count.white == discs && !sideHasNoMove(SIDE_COMPUTER)) return;
    }
}

TEST(Computer, SwitchesToEndgameModeAtTheLevelsDiscCountAndStaysThere) {
    positionWithDiscs(53, 1);
    settings.level = 1;
    chooseComputerMove();
    EXPECT_EQ(lastSearchDepth, 1);
    EXPECT_EQ(gameState.endgameMode, 0);

    positionWithDiscs(54, 2);
    settings.level = 1;
    chooseComputerMove();
    // Level 1 searches one ply both before and after the switch, so only endgameMode shows that it
    // took place.
    EXPECT_EQ(lastSearchDepth, 1);
    EXPECT_EQ(gameState.endgameMode, 1);

    // Lowering the level later brings back the deeper schedule, but not the heuristic
    // (level 2 searches 3 plies below 52 discs; in endgame mode at most 24 squares are empty).
    int endgame = gameState.endgameMode;
    positionWithDiscs(51, 3);
    // positionWithDiscs starts a new game, so the mode is carried over by hand. At level 2, 51
    // discs alone would not enter it, so the 1 read at the end was kept, not set anew.
    gameState.endgameMode = endgame;
    settings.level = 2;
    chooseComputerMove();
    EXPECT_EQ(lastSearchDepth, 3);
    EXPECT_EQ(gameState.endgameMode, 1);
}

TEST(Computer, LevelFourSearchesSevenPliesUntilFortyEightDiscs) {
    // No level is set here: the test relies on level 4 being in force after positionWithDiscs.
    positionWithDiscs(47, 4);
    chooseComputerMove();
    EXPECT_EQ(lastSearchDepth, 7);
    EXPECT_EQ(gameState.endgameMode, 0);
    positionWithDiscs(48, 5);
    chooseComputerMove();
    EXPECT_EQ(lastSearchDepth, 1);
    EXPECT_EQ(gameState.endgameMode, 1);
}

static std::vector<int> computerSquares() {
    std::vector<int> squares;
    // The squares come in rising board index, and the order matters because the drawn entry is an
    // index into this list.
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
        if (isLegalForSide(s, SIDE_COMPUTER)) squares.push_back(s);
    return squares;
}

TEST(Computer, TheEarlyMoveIsDrawnFromTheClocksMilliseconds) {
    for (int discs : {6, 7}) {
        for (int level : {1, 8}) {
            struct Draw {
                int milliseconds;
                // The entry is the milliseconds divided by 10, rounded down: 9 gives 0, 10 gives 1
                // and 537 gives 53.
                int entry; // the index into the legal squares, before "mod n"
            } draws[] = {{0, 0}, {9, 0}, {10, 1}, {995, 99}, {999, 99}, {537, 53}};
            for (const Draw& draw : draws) {
                positionWithDiscs(discs, 7);
                std::vector<int> legal = computerSquares();
                settings.level = level;
                pinnedMilliseconds = draw.milliseconds;
                int square = chooseComputerMove();
                EXPECT_EQ(square, legal[draw.entry % legal.size()])
                    << discs << " discs, " << draw.milliseconds << " ms";
                // The same depth mark is expected at levels 1 and 8, so the level has no say in
                // the early draw.
                EXPECT_EQ(lastSearchDepth, DEPTH_RANDOM_MOVE);
            }
        }
    }
}

TEST(Computer, FiveAndEightDiscsAreSearched) {
    // These counts lie just outside the 6 and 7 at which the move is drawn, so level 2's depth of
    // 3 must appear.
    for (int discs : {5, 8}) {
        positionWithDiscs(discs, 11);
        settings.level = 2;
        pinnedMilliseconds = 0;
        chooseComputerMove();
        EXPECT_EQ(lastSearchDepth, 3) << discs;
    }
}

TEST(Computer, TheSquareReturnedIsTheMovePlayed) {
    for (unsigned seed = 20; seed < 30; seed++) {
        // This gives 30 to 39 discs, past the early draw and below level 2's switch at 52, so the
        // moves come from the ordinary search.
        positionWithDiscs(10 + (int)seed, seed);
        settings.level = 2;
        Board expected;
        memcpy(expected, board, sizeof(Board));
        int color = colorOfSide(SIDE_COMPUTER);
        int square = chooseComputerMove();
        EXPECT_EQ(square, bestMove);
        // The same move made by the rules on the saved board gives the same board.
        Board after;
        memcpy(after, board, sizeof(Board));
        memcpy(board, expected, sizeof(Board));
        ASSERT_EQ(isLegalForColor(square, color), 1);
        // flipFrom is given no colour, so the disc has to be on the board before the call.
        board[square] = color;
        flipFrom(square);
        EXPECT_EQ(memcmp(after, board, sizeof(Board)), 0) << seed;
    }
}

// A position value of a random game with the given number of discs, the side to move
// able to move.
static Position positionValueWithDiscs(int discs, unsigned seed) {
    positionWithDiscs(discs, seed);
    Position position;
    memcpy(position.cells, board, sizeof(Board));
    position.sideToMove = colorOfSide(SIDE_COMPUTER);
    return position;
}

// Asked about a position value, either engine leaves the game as it was: its board,
// settings, flags and root record, whatever the game holds meanwhile.
TEST(Computer, AMoveOnAPositionValueLeavesTheGameAsItWas) {
    struct Case {
        int discs, level, endgameMode;
    } cases[] = {{6, 3, 0}, {20, 3, 0}, {49, 2, 0}, {52, 2, 1}};
    for (const Case& c : cases) {
        for (EngineChoice engine : {FAST_ENGINE, REFERENCE_ENGINE}) {
            Position asked = positionValueWithDiscs(c.discs, 40 + c.discs);
            positionWithDiscs(30, 3); // the game's own position, the computer to move
            settings.level = 7;
            gameState.endgameMode = 0;
            gameState.gameOver = 0;
            rootDepth = 5, bestScore = 123, bestMove = 44;
            Board before;
            memcpy(before, board, sizeof(Board));
            Settings settingsBefore = settings;
            MoveRequest request = {asked, c.level, c.endgameMode, 500, engine};
            ComputerMove move = decideComputerMove(request);
            EXPECT_EQ(isLegalForColor(asked.cells, move.square, asked.sideToMove), 1);
            EXPECT_EQ(memcmp(before, board, sizeof(Board)), 0) << c.discs << " " << engine;
            EXPECT_EQ(settings.level, settingsBefore.level);
            EXPECT_EQ(settings.computerPlaysBlack, settingsBefore.computerPlaysBlack);
            EXPECT_EQ(gameState.endgameMode, 0);
            EXPECT_EQ(gameState.gameOver, 0);
            EXPECT_EQ(rootDepth, 5);
            EXPECT_EQ(bestScore, 123);
            EXPECT_EQ(bestMove, 44);
        }
    }
}

// The game's move sets what a search leaves: the mode, the root record and the depth,
// as the move on the value reports them.
TEST(Computer, TheGamesMoveRecordsWhatTheMoveOnItsPositionFound) {
    for (int discs : {20, 53}) { // level 2 solves from 52 discs
        Position position = positionValueWithDiscs(discs, 60 + discs);
        MoveRequest request = {position, 2, 0, 0, FAST_ENGINE};
        ComputerMove expected = decideComputerMove(request);
        settings.level = 2;
        gameState.endgameMode = 0;
        pinnedMilliseconds = 0;
        EXPECT_EQ(chooseComputerMove(), expected.square);
        EXPECT_EQ(gameState.endgameMode, expected.endgameMode) << discs;
        EXPECT_EQ(rootDepth, expected.depth);
        EXPECT_EQ(lastSearchDepth, expected.depth);
        EXPECT_EQ(bestScore, expected.score);
        EXPECT_EQ(bestMove, expected.square);
        pinnedMilliseconds = CLOCK_NOT_PINNED;
    }
}
