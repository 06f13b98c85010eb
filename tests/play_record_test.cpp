// The record of the terminal game: play starts after a move list and prints the game's
// move list and GGF record at its end.
#include <gtest/gtest.h>

#include <string>

#include "rules/game_record.h"
#include "tests/test_support.h"

static const std::string GAME_WITH_PASSES =
    "d3c3f5f4e3f2e2f3c2e1b2c5c4b4g2a1f1g1a2a3g3c1b1d2d1h2h1h4h3g4b6g6f6g7d6a7h5c6b3d7h8"
    "g5h6h7e6g8f7e7f8PAa4a5b5PAa6c7a8PAd8e8b7c8b8";

// The text of the line that starts with the key, without the key.
static std::string lineAfter(const std::string& out, const std::string& key) {
    size_t at = out.find("\n" + key);
    if (at == std::string::npos) return "(no line " + key + ")";
    at += 1 + key.size();
    return out.substr(at, out.find('\n', at) - at);
}

TEST(PlayRecord, TheFinishedGameIsPrintedAsMovesAndAsGgf) {
    // White to move with two squares left: the human takes c8, the computer b8.
    std::string start = GAME_WITH_PASSES.substr(0, GAME_WITH_PASSES.size() - 4);
    ToolResult r = runTool("play --level 1 --moves " + start, "c8\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineAfter(r.out, "moves: "), GAME_WITH_PASSES) << r.out;
    // The GGF record holds the same game.
    GameRecord fromGgf, fromList;
    char error[ERROR_TEXT_SIZE] = "";
    ASSERT_TRUE(parseGgf(lineAfter(r.out, "ggf: ").c_str(), &fromGgf, error)) << error;
    ASSERT_TRUE(parseMoveList(GAME_WITH_PASSES.c_str(), &fromList, error));
    ASSERT_EQ(fromGgf.moveCount, fromList.moveCount);
    for (int i = 0; i < fromList.moveCount; i++) EXPECT_EQ(fromGgf.moves[i], fromList.moves[i]);
    // Printed once, after the result.
    EXPECT_EQ(r.out.find("moves: "), r.out.rfind("moves: "));
    EXPECT_LT(r.out.find("黑方胜！"), r.out.find("moves: "));
}

TEST(PlayRecord, MovesThatLeaveTheSideToMoveWithoutASquareEndInAPass) {
    // After f8 white has no square: the human holds black after white's pass.
    std::string start = GAME_WITH_PASSES.substr(0, GAME_WITH_PASSES.find("PA"));
    ToolResult r = runTool("play --level 1 --moves " + start, "a4\nquit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("X a4\n"), std::string::npos) << r.out;
    EXPECT_EQ(lineAfter(r.out, "moves: ").rfind(start + "PAa4", 0), 0u) << r.out;
}

TEST(PlayRecord, AnUnfinishedGameIsPrintedWhenTheInputEnds) {
    // At five discs the computer's reply is searched, not drawn.
    ToolResult r = runTool("play --level 1", "f5\nquit\n");
    EXPECT_EQ(lineAfter(r.out, "moves: "), "f5f6") << r.out;
    r = runTool("play --level 1 --computer-black", "c5\n");
    EXPECT_EQ(lineAfter(r.out, "moves: ").rfind("d3c5", 0), 0u) << r.out;
    EXPECT_EQ(lineAfter(r.out, "moves: ").size(), 6u) << r.out;
    // Nothing played, nothing printed.
    r = runTool("play --level 1", "quit\n");
    EXPECT_EQ(r.out.find("moves: "), std::string::npos) << r.out;
}

TEST(PlayRecord, ASwapOfTheColorsStartsTheRecordFromTheBoard) {
    ToolResult r = runTool("play --level 1", "f5\nblack\nf4\nquit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("moves: "), std::string::npos) << r.out;
    EXPECT_EQ(lineAfter(r.out, "ggf: ")
                  .rfind("(;GM[Othello]PC[Dovrel]TY[8]BO[8 ---------------------------O*------*O*--"
                         "-----O------------------ O]W[F4]B[",
                         0),
              0u)
        << r.out;
}

TEST(PlayRecord, BadStartingMovesGetOneLineAndStatusTwo) {
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"play --moves f5z9", "move list: 'z9' at 3 is not a square or PA"},
        {"play --moves f5f5", "move list: move 2: f5 is not legal for white"},
        {"play --moves", "--moves: missing value (see dovrel-cli play --help)"},
        {"play --moves f5 --computer-black",
         "--computer-black: not with --moves, after which you hold the side to move (see "
         "dovrel-cli play --help)"},
    };
    for (const auto& c : cases) {
        ToolResult r = runTool(c.arguments, "quit\n");
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_EQ(r.err, "dovrel-cli: " + c.message + "\n") << c.arguments;
    }
}
