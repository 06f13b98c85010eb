// The tool's verb solve: exact scores, the move lists, passes, finished games and the
// positions that it refuses.
#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

// What the tool printed before its nodes: and time: lines, which vary.
std::string resultLines(const ToolResult& r) {
    size_t nodes = r.out.find("nodes: ");
    if (nodes == std::string::npos) return r.out;
    EXPECT_NE(r.out.find("\ntime: ", nodes), std::string::npos) << r.out;
    return r.out.substr(0, nodes);
}

const std::string FFORUM_1 = "'--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X'";

} // namespace

TEST(SolveTool, ListsEveryMoveBestFirstAndLowerSquareFirstAmongEquals) {
    ToolResult r = runTool("solve " + FFORUM_1 + " --all");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(resultLines(r), "score: +18\nmove: g8\n"
                              "moves: g8:+18 h1:+12 a2:+6 h7:+6 a3:+4 b1:-4 a4:-22 g2:-24\n");
    // Without --all, and with the squares and the side as two arguments; a draw is +0,
    // and the lower of two best squares is the move.
    r = runTool("solve -XXXXXX-X-XXXOO-XOXXXOOXXXOXOOOX-OXOOXXX--OOOXXX--OOXX----XOXXO- X");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(resultLines(r), "score: +0\nmove: a5\n");
}

TEST(SolveTool, ASideWithoutAMovePassesAndAFinishedGameHasNone) {
    // White cannot move; black then takes h8 and a1 and every disc.
    std::string passing = "'-OOOXXXX" + std::string(48, 'X') + "XXXXXXO- O'";
    ToolResult r = runTool("solve " + passing + " --all");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(resultLines(r), "score: -64\nmove: pass\nmoves: pass\n");

    r = runTool("solve '" + std::string(40, 'X') + std::string(24, 'O') + " O' --all");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(resultLines(r), "score: -16\nmove: none\nmoves: none\n");

    // Nobody can move with 14 empties: they go to black, who is ahead by 10.
    r = runTool("solve 'XXX-O--OXX-X-XXXXXXXXXXX-XXXXX-OXXXXX-OOXXX---OO-O--OOOOOOOOOOOO X'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(resultLines(r), "score: +24\nmove: none\n");
}

TEST(SolveTool, RefusesWhatItCannotSolve) {
    struct Case {
        std::string arguments;
        std::string error;
    } cases[] = {
        {"'---------------------------OX------XO--------------------------- X'",
         "dovrel-cli: position: 60 empty squares, the solver takes at most 32\n"},
        {"'" + std::string(27, 'O') + "-" + std::string(36, 'X') + " X'",
         "dovrel-cli: position: the centre squares d4, e4, d5 and e5 must hold discs\n"},
        {FFORUM_1 + " --depth 3",
         "dovrel-cli: unknown option '--depth' (see dovrel-cli solve --help)\n"},
        {"", "dovrel-cli: missing POSITION (see dovrel-cli solve --help)\n"},
        {"'--XXXXX--OOOXX' X", "dovrel-cli: position: expected 64 squares, found 14\n"},
    };
    for (const Case& c : cases) {
        ToolResult r = runTool("solve " + c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.err, c.error) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
    }
    ToolResult help = runTool("solve --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.find("usage: dovrel-cli solve POSITION [--all] [--reference]\n"), 0u)
        << help.out;
}
