// The turn sequence: the order of the hook calls for each kind of turn, the result
// of playHumanTurn, the new game and the settings changed during a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/computer.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/turn.h"
#include "tests/recording_hooks.h"
#include "tests/test_support.h"

typedef std::vector<std::string> Calls;

static void startTurnTest(const char* position) {
    resetGame();
    settings.level = 1;
    pinnedMilliseconds = 0;
    if (position)
        setBoard(position);
    else
        newGame();
    hookCalls.clear();
}

static std::string animation(int square) { return "animateMove " + std::to_string(square); }

// The calls of one computer move on the square.
static Calls computerMoveCalls(int square) {
    return {"showThinking show", "moveBeep", "showThinking clear", animation(square),
            "invalidateScore"};
}

static Calls humanMoveCalls(int square) {
    return {"moveBeep", animation(square), "invalidateScore"};
}

static Calls join(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The square of the n-th "animateMove" call.
static int animatedSquare(int n) {
    for (const std::string& call : hookCalls)
        if (call.rfind("animateMove ", 0) == 0 && n-- == 0) return std::stoi(call.substr(12));
    return 0;
}

TEST(Turn, AnOrdinaryTurnIsTheHumansMoveAndOneReply) {
    startTurnTest(nullptr);
    EXPECT_EQ(playHumanTurn(sq("d3"), RECORDING_HOOKS), 1);
    int reply = animatedSquare(1);
    EXPECT_EQ(hookCalls, join(humanMoveCalls(sq("d3")), computerMoveCalls(reply)));
    EXPECT_EQ(board[reply], WHITE);
    DiscCount count = countDiscs();
    EXPECT_EQ(count.black + count.white, 6);
}

TEST(Turn, AnIllegalClickCallsNoHookAndChangesNothing) {
    startTurnTest(nullptr);
    std::string before = boardText();
    for (const char* square : {"d4", "a1", "d6", "h8"})
        EXPECT_EQ(playHumanTurn(sq(square), RECORDING_HOOKS), 0);
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_EQ(boardText(), before);
}

TEST(Turn, WhenTheComputerCannotReplyTheHumanMovesAgainAfterAPassNotice) {
    startTurnTest("XXXXXXX-OOOXXOOOXOOXOXXX-XOXOOXOOOXOXXXOOOOXOOXOOOXXXXXOOOOOOOOO");
    EXPECT_EQ(playHumanTurn(sq("a4"), RECORDING_HOOKS), 0);
    EXPECT_EQ(hookCalls, join(humanMoveCalls(sq("a4")), {"showPassNotice"}));
    EXPECT_EQ(gameState.gameOver, 0);
    EXPECT_EQ(sideHasNoMove(SIDE_HUMAN), 0);
}

TEST(Turn, AHumanMoveThatEndsTheGameDeclaresItAtOnce) {
    startTurnTest("XOOOOOOOXOOXOXXOXOXOXOXOXOXOOXXOXOXXOXXOXOXXXOXOXOOOOXXOX-OOOOXO");
    EXPECT_EQ(playHumanTurn(sq("b8"), RECORDING_HOOKS), 0);
    EXPECT_EQ(hookCalls, join(humanMoveCalls(sq("b8")), {"declareGameOver"}));
    EXPECT_EQ(gameState.gameOver, 1);
    // Every later click is refused by the rules alone.
    hookCalls.clear();
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
        if (isPlayableSquare(s)) {
            EXPECT_EQ(playHumanTurn(s, RECORDING_HOOKS), 0);
        }
    EXPECT_TRUE(hookCalls.empty());
}

TEST(Turn, WhenTheHumanMustPassTheComputerMovesAgainInTheSameClick) {
    startTurnTest("XXXXXXOOXXXXXXOX-OXOOOXX-OXOOXOXXOXOXXOXXOOXXOXXXOXOOXXX-XXXXXXX");
    EXPECT_EQ(playHumanTurn(sq("a3"), RECORDING_HOOKS), 1);
    // The computer's only reply is a4; then the human has no move, so a pass notice,
    // and the computer moves again (and again while the human must pass).
    ASSERT_GE(hookCalls.size(), 15u);
    Calls expected = join(humanMoveCalls(sq("a3")), computerMoveCalls(sq("a4")));
    expected.push_back("showPassNotice");
    expected = join(expected, computerMoveCalls(animatedSquare(2)));
    EXPECT_EQ(Calls(hookCalls.begin(), hookCalls.begin() + expected.size()), expected);
    // The turn ends with the human to move, or with the game over.
    if (gameState.gameOver) {
        EXPECT_EQ(hookCalls.back(), "declareGameOver");
        EXPECT_EQ(sideHasNoMove(SIDE_HUMAN) + sideHasNoMove(SIDE_COMPUTER), 2);
    } else {
        EXPECT_EQ(hookCalls.back(), "invalidateScore");
        EXPECT_EQ(sideHasNoMove(SIDE_HUMAN), 0);
    }
}

TEST(Turn, RestartClearsBothFlagsAndSetsUpTheColoursStart) {
    for (int computerBlack = 0; computerBlack <= 1; computerBlack++) {
        startTurnTest("XOOOOOOOXOOXOXXOXOXOXOXOXOXOOXXOXOXXOXXOXOXXXOXOXOOOOXXOX-OOOOXO");
        settings.computerPlaysBlack = computerBlack;
        gameState.gameOver = 1;
        gameState.endgameMode = 1;
        settings.level = 6;
        restartGame(RECORDING_HOOKS);
        EXPECT_EQ(hookCalls, Calls{"invalidateWindow"});
        EXPECT_EQ(gameState.gameOver, 0);
        EXPECT_EQ(gameState.endgameMode, 0);
        EXPECT_EQ(settings.level, 6);
        DiscCount count = countDiscs();
        EXPECT_EQ(count.black, computerBlack ? 4 : 2);
        EXPECT_EQ(count.white, computerBlack ? 1 : 2);
        EXPECT_EQ(board[sq("d3")], computerBlack ? BLACK : EMPTY);
    }
}

TEST(Turn, SwitchingColoursBeforeTheFirstMoveKeepsTheStandardStart) {
    startTurnTest(nullptr);
    settings.computerPlaysBlack = 1;                        // the options dialog confirmed
    EXPECT_EQ(playHumanTurn(sq("d3"), RECORDING_HOOKS), 0); // black's square, no longer the human's
    EXPECT_EQ(playHumanTurn(sq("e3"), RECORDING_HOOKS), 1); // the human now places white
    EXPECT_EQ(board[sq("e3")], WHITE);
    EXPECT_EQ(board[animatedSquare(1)], BLACK); // and the computer answers with black
}

TEST(Turn, SwitchingColoursMidGameRefusesEveryClickWhenTheNewColourCannotMove) {
    // Black (the human) to move and able to (h1); white has no square at all.
    startTurnTest("XXXXXXX-OOXXXOOOXXOXOXXXXXOXOOXOOXXOXXXOOOXXOOXOOOXXXXXOOOOOOOOO");
    settings.computerPlaysBlack = 1; // the human now holds white, which cannot move
    std::string before = boardText();
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
        if (isPlayableSquare(s)) {
            EXPECT_EQ(playHumanTurn(s, RECORDING_HOOKS), 0);
        }
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_EQ(boardText(), before);
    settings.computerPlaysBlack = 0; // switched back: the human's move is taken again
    EXPECT_EQ(playHumanTurn(sq("h1"), RECORDING_HOOKS), 0);
    EXPECT_EQ(board[sq("h1")], BLACK);
}

TEST(Turn, ALevelChangeTakesEffectAtTheNextComputerMove) {
    startTurnTest(nullptr);
    settings.level = 1;
    playHumanTurn(sq("d3"), RECORDING_HOOKS);
    // Continue with the level raised: the next reply (7 discs) is the random one,
    // the one after it is searched at depth 2 * 3 - 1.
    settings.level = 3;
    int human = 0;
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE && !human; s++)
        if (isLegalForSide(s, SIDE_HUMAN)) human = s;
    playHumanTurn(human, RECORDING_HOOKS);
    for (int s = FIRST_SQUARE, moved = 0; s <= LAST_SQUARE && !moved; s++)
        if (isLegalForSide(s, SIDE_HUMAN)) moved = playHumanTurn(s, RECORDING_HOOKS);
    EXPECT_EQ(lastSearchDepth, 5);
}
