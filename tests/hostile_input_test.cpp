// The tool under hostile input: arguments of any length and bytes, and boards that no
// game reaches. Every refusal is one escaped line on stderr with exit status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/printable.h"
#include "tests/test_support.h"

namespace {

const std::string START_SQUARES =
    "---------------------------OX------XO---------------------------";
// Its first part padded to 255 bytes overran the buffer that joined two parts.
const std::string PADDED_SQUARES = START_SQUARES + std::string(255 - 64, ' ');

struct HostileCase {
    std::vector<std::string> arguments;
    int status;
    std::string out; // the start of the output
    std::string err;
};

void expectCases(const std::vector<HostileCase>& cases) {
    for (const HostileCase& c : cases) {
        ToolResult r = runToolWith(c.arguments);
        std::string shownArguments;
        for (const std::string& a : c.arguments) shownArguments += "[" + a + "] ";
        EXPECT_EQ(r.status, c.status) << shownArguments << r.err;
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << shownArguments;
        EXPECT_EQ(r.err, c.err) << shownArguments;
    }
}

} // namespace

TEST(HostileInput, PositionsOfAnyLengthAreReadWhole) {
    expectCases({
        {{"eval", PADDED_SQUARES, std::string(1000, ' ')},
         2,
         "",
         "dovrel-cli: position: missing side to move (X or O)\n"},
        {{"eval", PADDED_SQUARES, "W"},
         2,
         "",
         "dovrel-cli: position: unknown side to move 'W' (X or O)\n"},
        {{"eval", PADDED_SQUARES, "X"}, 0, "score: -128\n", ""},
        {{"solve", PADDED_SQUARES + std::string(5000, ' '), "O", "--reference"},
         2,
         "",
         "dovrel-cli: position: 60 empty squares, the solver takes at most 32\n"},
        {{"search", START_SQUARES + std::string(300, '\t') + "O", "--depth", "1"},
         0,
         "move: e3\nscore: -99\n",
         ""},
        {{"eval", START_SQUARES + std::string(100000, 'X') + " O"},
         2,
         "",
         "dovrel-cli: position: expected 64 squares, found 100064\n"},
    });
}

TEST(HostileInput, ErrorLinesShowArgumentsEscapedAndShortened) {
    const std::string start = START_SQUARES + " O";
    const std::string longArgument(1000, 'z');
    expectCases({
        {{"\x1b[2Jboom\nnext"},
         2,
         "",
         "dovrel-cli: unknown verb '\\x1b[2Jboom\\nnext' (see dovrel-cli --help)\n"},
        {{"search", start, "--depth", "3\n"},
         2,
         "",
         "dovrel-cli: --depth: expected a whole number from 1 to 15, got '3\\n'\n"},
        {{"eval", START_SQUARES, "O", "中\xe4\n"},
         2,
         "",
         "dovrel-cli: unexpected argument '中\\xe4\\n' (see dovrel-cli eval --help)\n"},
        {{"eval", START_SQUARES, "O", longArgument},
         2,
         "",
         "dovrel-cli: unexpected argument '" + std::string(PRINTABLE_CHARACTERS, 'z') +
             "...' (see dovrel-cli eval --help)\n"},
        {{"move", START_SQUARES, "O", "--level", "1", "--frob\x1b"},
         2,
         "",
         "dovrel-cli: unexpected argument '--frob\\x1b' (see dovrel-cli move --help)\n"},
        {{"move", start, "--level", "1", "--frob"},
         2,
         "",
         "dovrel-cli: unknown option '--frob' (see dovrel-cli move --help)\n"},
        // Squares in lower case are a position, not an option.
        {{"eval", "--" + std::string(25, 'o') + "xx" + std::string(35, 'x'), "x"},
         0,
         "score: ",
         ""},
        {{"verify", "--seed", "1", "--positions"},
         2,
         "",
         "dovrel-cli: --positions: missing value (see dovrel-cli verify --help)\n"},
        {{"bench", "--reference-limit", "100000"},
         2,
         "",
         "dovrel-cli: --reference-limit: expected a whole number from 0 to 3600, got '100000'\n"},
        {{"eval", START_SQUARES.substr(0, 48) + "中" + START_SQUARES.substr(49) + " O"},
         2,
         "",
         "dovrel-cli: position: unknown square character '中' at 49\n"},
        {{"eval", START_SQUARES + " \x1b]0 title\x07"},
         2,
         "",
         "dovrel-cli: position: unknown side to move '\\x1b]0' (X or O)\n"},
        // A device or a pipe would hold the tool: only regular files are read.
        {{"solve", "--obf", "/dev/null"},
         2,
         "",
         "dovrel-cli: /dev/null: not a regular file that can be read\n"},
        {{"play"}, 0, "commands: ", ""},
    });
    // The terminal game repeats an unknown command escaped, on one line.
    // A CR ends a line as LF does; a NUL byte is refused by name.
    ToolResult r = runToolWith({"play", "--level", "1"}, "\x1b[2J\rzz\r\n" + longArgument +
                                                             "\nf5" + std::string(1, '\0') +
                                                             "zz\nquit\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("unknown command '\\x1b[2J' (type help)\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("unknown command 'zz' (type help)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("a NUL byte at 3 of the line\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("moves: "), std::string::npos) << r.out; // f5 was not played
    EXPECT_NE(r.out.find("unknown command '" + std::string(PRINTABLE_CHARACTERS, 'z') + "...'"),
              std::string::npos);
    EXPECT_EQ(r.out.find("\x1b"), std::string::npos);
}

TEST(HostileInput, BoardsWithAnEmptyCentreAreTheFastEnginesAlone) {
    const std::string centreMessage =
        "dovrel-cli: position: the centre squares d4, e4, d5 and e5 must hold discs\n";
    // No game reaches these boards: the reference solver cannot score them, the fast
    // engine plays and solves them.
    const std::string boards[] = {
        "XOXXXOXXXOOXOXXXOXO-XOOXOXX--O-OOX---OXOX-XXO-XXXOXXX--OXOOOXOXX O",
        "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXX-XXX--XOXOXX-XXXOOO--OOOOO-- X",
        // 53 discs: at level 2 the schedule itself turns endgame mode on.
        "-XXXXXOX--OX-OO--XOXOOXXOOO-OOOOOOOOXXOOOOOXXOOX--XXOOXXOOX-OXX- X",
    };
    for (const std::string& board : boards) {
        for (const char* options : {" --reference", " --endgame --reference"}) {
            ToolResult r = runTool("move '" + board + "' --level 2" + options);
            EXPECT_EQ(r.status, 2) << board << options;
            EXPECT_EQ(r.err, centreMessage) << board << options;
            EXPECT_EQ(r.out, "");
        }
        for (const char* options : {"", " --endgame"}) {
            ToolResult r = runTool("move '" + board + "' --level 2" + options);
            EXPECT_EQ(r.status, 0) << board << options << r.err;
            EXPECT_EQ(r.out.rfind("move: ", 0), 0u) << board << options << r.out;
        }
        EXPECT_EQ(runTool("solve '" + board + "' --reference").err, centreMessage);
        ToolResult r = runTool("solve '" + board + "'");
        EXPECT_EQ(r.status, 0) << board << r.err;
        EXPECT_EQ(r.out.rfind("score: ", 0), 0u) << board << r.out;
    }
    ToolResult help = runTool("move --help");
    EXPECT_NE(help.out.find("With --reference the centre squares d4, e4, d5 and e5 must hold"),
              std::string::npos)
        << help.out;
}
