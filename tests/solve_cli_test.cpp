// The tool's verb solve: exact scores, the move lists, passes, finished games and the
// positions that it refuses.
#include <gtest/gtest.h>

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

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
const std::string FFORUM_1_LINE = FFORUM_1.substr(1, FFORUM_1.size() - 2);
// White cannot move; black then takes every disc.
const std::string WHITE_PASSES =
    "-OOOXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXO- O";

void writeFile(const std::string& path, const std::string& text) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

// Each line of solve --obf as its number, score and move; the nodes and times vary.
std::string solvedLines(const ToolResult& r) {
    std::string lines;
    for (size_t at = 0; at < r.out.size() && isdigit((unsigned char)r.out[at]);) {
        size_t end = r.out.find('\n', at);
        std::string line = r.out.substr(at, end - at);
        lines += line.substr(0, line.find(' ', line.find(' ', line.find(' ') + 1) + 1)) + "\n";
        at = end + 1;
    }
    return lines;
}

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
    r = runTool("solve " + passing); // the root's solve alone
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(resultLines(r), "score: -64\nmove: pass\n");

    r = runTool("solve '" + std::string(40, 'X') + std::string(24, 'O') + " O' --all");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(resultLines(r), "score: -16\nmove: none\nmoves: none\n");

    // Nobody can move with 14 empties: they go to black, who is ahead by 10.
    r = runTool("solve 'XXX-O--OXX-X-XXXXXXXXXXX-XXXXX-OXXXXX-OOXXX---OO-O--OOOOOOOOOOOO X'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(resultLines(r), "score: +24\nmove: none\n");
}

// The shapes other tools write: comment lines, a comment after the moves, the best
// score alone (checked against the solve as the moves are), nothing after the ';', and
// the line ends of every system.
TEST(SolveTool, TakesEveryShapeOfAnObfFileThatOtherToolsWrite) {
    std::string path = testing::TempDir() + "solve_shapes_test.obf";
    writeFile(path, "% a comment line\r\n" + FFORUM_1_LINE + "; +18;\n  %% indented\r" +
                        FFORUM_1_LINE + ";\r\n" + WHITE_PASSES + "; +10; % not so\n" +
                        FFORUM_1_LINE + "; G8:+18; H1:+12; %from the set\n" + FFORUM_1_LINE +
                        " %\n");
    ToolResult r = runTool("solve --obf '" + path + "' --threads 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(solvedLines(r), "2: +18 g8\n4: +18 g8\n5: -64 pass\n6: +18 g8\n7: +18 g8\n");
    EXPECT_NE(r.out.find("problems: 5\ndisagree: 1\n"), std::string::npos) << r.out;

    const std::string squares = FFORUM_1_LINE.substr(0, 64);
    struct Case {
        std::string line, error;
    } cases[] = {
        {"--XX%" + squares.substr(5) + " X", "position: unknown square character '%' at 5"},
        {squares + " X%", "position: unknown side to move 'X%' (X or O)"},
        {squares + " X; +18", "problem: expected a best score such as '+18;', got '+18'"},
        {squares + " X; G8:+18 % no ';'",
         "problem: expected a move and its score such as 'G8:+18;', got 'G8:+18'"},
        {squares + " X; +18; G8:+18;", "problem: unexpected 'G8:+18;' after the best score"},
    };
    for (const Case& c : cases) {
        writeFile(path, "% first\n" + c.line + "\n");
        ToolResult bad = runTool("solve --obf '" + path + "'");
        EXPECT_EQ(bad.status, 2) << c.line;
        EXPECT_EQ(bad.err, "dovrel-cli: " + path + ":2: " + c.error + "\n") << c.line;
        EXPECT_EQ(bad.out, "") << c.line;
    }
    remove(path.c_str());
}

// Without --all the root alone is solved, for its score and move, as a problem file's
// line is: the same nodes from an empty table; --all solves every move besides.
TEST(SolveTool, WithoutAllTheRootAloneIsSolved) {
    std::string path = testing::TempDir() + "solve_root_test.obf";
    FILE* file = fopen(path.c_str(), "w");
    ASSERT_TRUE(file);
    fputs(FFORUM_1.substr(1, FFORUM_1.size() - 2).c_str(), file);
    fclose(file);
    ToolResult line = runTool("solve --obf '" + path + "' --threads 1");
    ToolResult root = runTool("solve " + FFORUM_1 + " --threads 1");
    ToolResult all = runTool("solve " + FFORUM_1 + " --threads 1 --all");
    remove(path.c_str());
    ASSERT_EQ(line.status, 0) << line.err;
    long long lineNodes = 0, rootNodes = 0, allNodes = 0;
    ASSERT_EQ(sscanf(line.out.c_str(), "1: +18 g8 %lld", &lineNodes), 1) << line.out;
    ASSERT_EQ(sscanf(root.out.c_str(), "score: +18\nmove: g8\nnodes: %lld", &rootNodes), 1)
        << root.out;
    size_t at = all.out.find("nodes: ");
    ASSERT_NE(at, std::string::npos) << all.out;
    allNodes = atoll(all.out.c_str() + at + 7);
    EXPECT_EQ(rootNodes, lineNodes);
    EXPECT_GT(allNodes, 2 * rootNodes);
}

// The positions that the ordering searches scored are counted apart from the nodes,
// which stay the tree's alone: the line after nodes: gives them and both together.
TEST(SolveTool, ThePositionsScoredForOrderingAreCountedApartFromTheNodes) {
    ToolResult r = runTool("solve " + FFORUM_1 + " --threads 1");
    ASSERT_EQ(r.status, 0) << r.err;
    long long nodes = 0, scored = 0, both = 0;
    const char* form = "score: +18\nmove: g8\nnodes: %lld\nscored: %lld (with the nodes %lld)";
    ASSERT_EQ(sscanf(r.out.c_str(), form, &nodes, &scored, &both), 3) << r.out;
    EXPECT_GT(scored, 0);
    EXPECT_EQ(both, nodes + scored);
    r = runTool("solve " + FFORUM_1 + " --reference");
    EXPECT_NE(r.out.find("\nscored: 0 ("), std::string::npos) << r.out; // it orders by no search
}

// The fast solver takes positions far beyond the game's guard; the reference keeps it.
TEST(SolveTool, TheFastSolverTakesEveryPositionUpToSixtyEmpties) {
    // 59 empties: black takes white's only disc with f5 or e6 and every square.
    std::string wipeout = "'---------------------------XX------XO--------X------------------ X'";
    ToolResult r = runTool("solve " + wipeout + " --all");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(resultLines(r), "score: +64\nmove: f5\nmoves: f5:+64 e6:+64\n");
    r = runTool("solve " + wipeout + " --reference");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "dovrel-cli: position: 59 empty squares, the solver takes at most 32\n");
}

TEST(SolveTool, RefusesWhatItCannotSolve) {
    struct Case {
        std::string arguments;
        std::string error;
    } cases[] = {
        {"'---------------------------OX------XO--------------------------- X' --reference",
         "dovrel-cli: position: 60 empty squares, the solver takes at most 32\n"},
        {"'" + std::string(27, 'O') + "-" + std::string(36, 'X') + " X' --reference",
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
    EXPECT_EQ(help.out.find("usage: dovrel-cli solve POSITION [--all] [--reference] [--threads N] "
                            "[--quiet]\n"),
              0u)
        << help.out;
}

// Every line of an OBF file solved with the lowest best square; a line without its
// scored moves, a blank line, a wrong listed score and the refusals.
TEST(SolveTool, SolvesEveryLineOfAnObfFile) {
    std::string path = testing::TempDir() + "solve_tool_test.obf";
    FILE* file = fopen(path.c_str(), "w");
    ASSERT_TRUE(file);
    fputs("--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X; G8:+18; H1:+12;\n"
          "\n"
          "-XXXXXX-X-XXXOO-XOXXXOOXXXOXOOOX-OXOOXXX--OOOXXX--OOXX----XOXXO- X\n"
          "-OOOXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXO- O; A1:+10;\n",
          file);
    fclose(file);
    ToolResult r = runTool("solve --obf '" + path + "' --threads 2");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(solvedLines(r), "1: +18 g8\n3: +0 a5\n4: -64 pass\n");
    for (const char* key : {"\nnodes: ", "\ntime: ", "\nwall: "})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << r.out;
    EXPECT_NE(r.out.find("problems: 3\ndisagree: 1\n"), std::string::npos) << r.out;

    struct Case {
        std::string arguments;
        std::string error;
    } cases[] = {
        {"--obf /nonexistent/x.obf", "dovrel-cli: /nonexistent/x.obf: No such file or directory\n"},
        {"--obf '" + path + "' " + FFORUM_1,
         "dovrel-cli: --obf: takes no POSITION, --all or --reference\n"},
        {"--obf '" + path + "' --all",
         "dovrel-cli: --obf: takes no POSITION, --all or --reference\n"},
    };
    for (const Case& c : cases) {
        ToolResult bad = runTool("solve " + c.arguments);
        EXPECT_EQ(bad.status, 2) << c.arguments;
        EXPECT_EQ(bad.err, c.error) << c.arguments;
        EXPECT_EQ(bad.out, "") << c.arguments;
    }
    file = fopen(path.c_str(), "w");
    ASSERT_TRUE(file);
    fputs("-XXXXXX-X-XXXOO-XOXXXOOXXXOXOOOX-OXOOXXX--OOOXXX--OOXX----XOXXO- X\n"
          "---------------------------OX-------O--------------------------- X\n",
          file);
    fclose(file);
    r = runTool("solve --obf '" + path + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "dovrel-cli: " + path + ":2: 61 empty squares, the solver takes at most 60\n");
    EXPECT_EQ(r.out, ""); // every line is read before any is solved
    remove(path.c_str());
}
