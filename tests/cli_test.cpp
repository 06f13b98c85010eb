// The command-line tool's verbs eval, search, move and play, and its answers to bad input.
#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

// Runs the command-line tool as a user would and compares its exit status, standard output and
// standard error with fixed texts. Each test hands runTool an argument string, and for play also
// the lines typed at the prompt, then reads status, out and err from the ToolResult. The quotes
// inside the positions keep the 64 squares and the side to move together as one argument.
// Positions are read row by row from a1, so character 27, counted from 0, is d4.
static const std::string START =
    "'---------------------------OX------XO--------------------------- O'";
static const std::string START_BLACK =
    "'---------------------------OX------XO--------------------------- X'";

TEST(Tool, SearchAtDepthOneFromTheStart) {
    ToolResult r = runTool("search " + START + " --depth 1");
    EXPECT_EQ(r.status, 0) << r.err;
    // Finding the text at index 0 means that the output begins with it, so the order of the lines
    // is checked too. The node count is left open here, because only the reference search has a
    // fixed one.
    EXPECT_EQ(r.out.find("move: e3\nscore: -99\nnodes: "), 0u) << r.out;
    EXPECT_NE(r.out.find("\ntime: "), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    // The reference search calls itself once for the root and once per move.
    r = runTool("search " + START + " --depth 1 --reference");
    // White has four moves from the start, e3, f4, c5 and d6, so the count is 1 for the root plus
    // 4 for the moves.
    EXPECT_EQ(r.out.find("move: e3\nscore: -99\nnodes: 5\ntime: "), 0u) << r.out;
}

TEST(Tool, EvalTakesTheSideToMoveAsTheComputer) {
    ToolResult r = runTool("eval " + START);
    // Swapping the colours of the start position only mirrors the board, so the next call, with X
    // to move, must give the same -128 as this one with O.
    EXPECT_EQ(r.out, "score: -128\n");
    // A test-suite line: the text after the side is ignored, '*' and '.' are accepted.
    r = runTool(
        "eval '...........................O*......*O........................... X; A2:+38;'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "score: -128\n");
    // The squares and the side may also come as two arguments.
    r = runTool("eval ---------------------------OX------XO--------------------------- O");
    EXPECT_EQ(r.out, "score: -128\n");
}

TEST(Tool, SearchPassesWhenTheSideHasNoMove) {
    ToolResult r = runTool(
        "search 'XXXXXXXXXXXXXXXXXXXX-------------------------------------------- O' --depth 3");
    EXPECT_EQ(r.status, 0);
    // White has no disc on this board to close a line with, so it has no move. The whole output is
    // compared, which shows that a pass prints no score, nodes or time.
    EXPECT_EQ(r.out, "move: pass\n");
}

TEST(Tool, MoveReportsDepthEndgameAndTheRandomMove) {
    ToolResult r = runTool("move " + START_BLACK + " --level 3");
    EXPECT_EQ(r.status, 0) << r.err;
    // Level 3 searches 5 plies at this stage, and the four discs of the start lie below the six at
    // which the move is drawn at random.
    EXPECT_NE(r.out.find("depth: 5\nendgame: 0\nscore: "), std::string::npos) << r.out;
    // Six discs: the move is drawn from the five legal squares b6..f6.
    const std::string sixDiscs =
        "'-------------------X-------XX-----OOO--------------------------- X'";
    // The milliseconds are divided by 10 and taken modulo the number of legal squares: 5 gives
    // entry 0, b6, and 995 gives 99 mod 5 = 4, f6. No search runs, hence depth 0 and 0 nodes even
    // at level 8.
    r = runTool("move " + sixDiscs + " --level 8 --ms 5");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("move: b6\ndepth: 0\nendgame: 0\nnodes: 0\n"), 0u) << r.out;
    r = runTool("move " + sixDiscs + " --level 8 --ms 995");
    EXPECT_EQ(r.out.find("move: f6\n"), 0u) << r.out;
    // This board has 50 discs and 14 empty squares. Level 1 changes to the endgame by itself only
    // at 54 discs, so the 1 comes from the option.
    r = runTool("move '--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X' "
                "--level 1 --endgame");
    EXPECT_NE(r.out.find("endgame: 1\n"), std::string::npos) << r.out;
}

// The table pins the exact wording. Squares are counted from 1 in the message, so the Z at index
// 48 is reported at 49. Depth 4 is within the range but even and gets a message of its own, while
// 17 is odd but too large and gets the range message.
TEST(Tool, BadInputGetsOneLineAndStatusTwo) {
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"search '--------------------------------------------------------------- O' --depth 1",
         "dovrel-cli: position: expected 64 squares, found 63\n"},
        {"eval '---------------------------OX------XO-----------Z--------------- O'",
         "dovrel-cli: position: unknown square character 'Z' at 49\n"},
        {"eval '---------------------------OX------XO--------------------------- B'",
         "dovrel-cli: position: unknown side to move 'B' (X or O)\n"},
        {"eval '---------------------------OX------XO---------------------------'",
         "dovrel-cli: position: missing side to move (X or O)\n"},
        {"search " + START + " --depth 4", "dovrel-cli: --depth: must be odd, got 4\n"},
        {"search " + START + " --depth 17",
         "dovrel-cli: --depth: expected a whole number from 1 to 15, got '17'\n"},
        {"search " + START + " --depth",
         "dovrel-cli: --depth: missing value (see dovrel-cli search --help)\n"},
        {"search " + START, "dovrel-cli: missing --depth D (see dovrel-cli search --help)\n"},
        {"move " + START + " --level 9",
         "dovrel-cli: --level: expected a whole number from 1 to 8, got '9'\n"},
        {"move " + START + " --level 2 --ms 1000",
         "dovrel-cli: --ms: expected a whole number from 0 to 999, got '1000'\n"},
        {"eval " + START + " --fast",
         "dovrel-cli: unknown option '--fast' (see dovrel-cli eval --help)\n"},
        {"move " + START + " --level 1 --endgame",
         "dovrel-cli: --endgame: 60 empty squares, the solver takes at most 32\n"},
        {"frobnicate", "dovrel-cli: unknown verb 'frobnicate' (see dovrel-cli --help)\n"},
        {"", "dovrel-cli: missing verb (see dovrel-cli --help)\n"},
        {"eval", "dovrel-cli: missing POSITION (see dovrel-cli eval --help)\n"},
        {"play --level 0", "dovrel-cli: --level: expected a whole number from 1 to 8, got '0'\n"},
        // One rule for numbers: decimal digits alone, no sign, no spaces on either side.
        {"search " + START + " --depth '1 '",
         "dovrel-cli: --depth: expected a whole number from 1 to 15, got '1 '\n"},
        {"search " + START + " --depth ' 1'",
         "dovrel-cli: --depth: expected a whole number from 1 to 15, got ' 1'\n"},
        {"search " + START + " --depth +1",
         "dovrel-cli: --depth: expected a whole number from 1 to 15, got '+1'\n"},
        {"move " + START + " --level 2 --ms -0",
         "dovrel-cli: --ms: expected a whole number from 0 to 999, got '-0'\n"},
        {"move " + START + " --level 2 --ms 0x1",
         "dovrel-cli: --ms: expected a whole number from 0 to 999, got '0x1'\n"},
        {"solve " + START + " --threads ' 2'",
         "dovrel-cli: --threads: expected a whole number from 1 to 64, got ' 2'\n"},
        {"solve " + START + " --threads +2",
         "dovrel-cli: --threads: expected a whole number from 1 to 64, got '+2'\n"},
        {"solve " + START + " --threads '2 '",
         "dovrel-cli: --threads: expected a whole number from 1 to 64, got '2 '\n"},
    };
    for (const Case& c : cases) {
        ToolResult r = runTool(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.err, c.message) << c.arguments;
        // Nothing may reach standard output on an error, so a caller reading results from there
        // gets no partial answer.
        EXPECT_EQ(r.out, "") << c.arguments;
    }
}

TEST(Tool, HelpForTheToolAndEachVerb) {
    // The empty entry asks for the help of the tool itself; the others carry a trailing space to
    // part the verb from the option.
    for (const char* verb : {"", "eval ", "search ", "move ", "play "}) {
        ToolResult r = runTool(std::string(verb) + "--help");
        EXPECT_EQ(r.status, 0) << verb;
        EXPECT_EQ(r.out.find("usage: dovrel-cli"), 0u) << verb << r.out;
    }
}

TEST(Tool, PlayInTheTerminal) {
    // The script mixes a legal move, an unknown word, an illegal square and a level out of range;
    // the game has to go on after each. The d3 after quit must stay unread.
    ToolResult r = runTool("play --level 1", "d3\nzz9\nc1\nhelp\nlevel 9\nnew\nquit\nd3\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string& out = r.out;
    // The human's move, the thinking text, the computer's reply and the count.
    size_t human = out.find("X d3\n");
    size_t thinking = out.find("电脑思考中......\n");
    size_t reply = out.find("\nO ", thinking);
    // A text that is not found gives npos, the largest size_t, which would pass the comparison
    // human < thinking below. Both positions are therefore asserted first.
    ASSERT_NE(human, std::string::npos) << out;
    ASSERT_NE(thinking, std::string::npos);
    EXPECT_LT(human, thinking);
    EXPECT_NE(reply, std::string::npos);
    EXPECT_NE(out.find("O 01 : 04 X\n"), std::string::npos); // after d3
    EXPECT_NE(out.find("O 03 : 03 X\n"), std::string::npos); // after the reply
    EXPECT_NE(out.find("unknown command 'zz9'"), std::string::npos);
    EXPECT_NE(out.find("c1: not a legal move\n"), std::string::npos);
    EXPECT_NE(out.find("level: expected a number from 1 to 8\n"), std::string::npos);
    EXPECT_NE(out.find("请落子。"), std::string::npos);
    // After "new" the start is drawn again; "quit" ends before the last d3.
    size_t restart = out.rfind("O 02 : 02 X\n");
    EXPECT_GT(restart, reply);
    // The search starts one character past the first echo of d3, so a second echo would mean that
    // the input after quit was still played.
    EXPECT_EQ(out.find("X d3\n", human + 1), std::string::npos);
}

TEST(Tool, PlayEndsAtEndOfInputAndTogglesTheColours) {
    // The input ends without quit, and that too must end the program with status 0.
    ToolResult r = runTool("play --level 1", "black\ne3\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("the computer now holds black\n"), std::string::npos);
    EXPECT_NE(r.out.find("O e3\n"), std::string::npos) << r.out; // the human now places white
    r = runTool("play --computer-black --level 1", "");
    EXPECT_EQ(r.status, 0);
    // With no input at all the computer, holding black, has already moved: an opening move adds
    // one disc and turns one, which makes 2 : 2 into 1 : 4.
    EXPECT_NE(r.out.find("O 01 : 04 X\n"), std::string::npos) << r.out;
}
