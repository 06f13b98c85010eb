// Input at its edges: whole files of any size up to a stated bound, several games in
// one file, line ends of every system, NUL bytes, byte-order marks, paths that are no
// regular files, and text after a position.
#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "rules/text_lines.h"
#include "tests/test_support.h"
#include "verify/problem_file.h"

namespace {

// The first word is the board size, then come 64 squares row by row and the side to move: 27
// dashes, O*, 6 dashes, *O and 27 dashes make 64. It is a bare field, so it needs gameOf() or a
// "(;" around it.
const char* const START_BOARD =
    "BO[8 ---------------------------O*------*O--------------------------- *]";
// A solved position of the FForum set's kind, 14 empties.
const char* const POSITION = "--XXXXX-OOOXXX-OOOOXX---OOOXX---OOOXXX-OOOXXXX-OOOXXXX--OOOOOOO- X";

// Moves follow the board directly and no line end is added, so a test picks what separates one
// game from the next.
std::string gameOf(const std::string& moves) {
    return std::string("(;GM[Othello]") + START_BOARD + moves + ";)";
}

// A file of the bytes in a fresh temporary folder; removed at the end of the test.
struct TemporaryFile {
    // The destructor finds the folder by cutting this at its last '/', so a name with a slash in
    // it would leave the folder behind.
    std::string path;
    explicit TemporaryFile(const std::string& bytes, const char* name = "file") {
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal. The path copies it before the array goes out of scope.
        char folder[] = "/tmp/dovrel-edges-XXXXXX";
        path = std::string(mkdtemp(folder)) + "/" + name;
        FILE* file = fopen(path.c_str(), "wb");
        // Writing by size keeps NUL bytes in the file; an empty string leaves a file of zero
        // bytes.
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
    // The file goes first, because rmdir removes no folder that still holds something.
    ~TemporaryFile() {
        remove(path.c_str());
        rmdir(path.substr(0, path.rfind('/')).c_str());
    }
};

std::vector<std::string> linesOf(const std::string& text) {
    TextLines lines;
    startTextLines(&lines, text.data(), text.size());
    std::vector<std::string> found;
    // Each line is copied by its length and not up to a terminator, so a NUL inside it arrives in
    // the result.
    for (TextLine line; nextTextLine(&lines, &line);) found.emplace_back(line.begin, line.length);
    return found;
}

} // namespace

// A line end closes a line and does not open another, so a text ending in one gives no empty last
// line, while a last line without an end still counts.
TEST(TextLines, CrLfAndCrLfEachEndALineAndANulStaysInItsLine) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(linesOf("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(linesOf("a\rb\r"), (Lines{"a", "b"}));
    EXPECT_EQ(linesOf("a\r\nb\r\n"), (Lines{"a", "b"}));
    // Two CRs are two ends with an empty line between them, as are two LFs; only CR followed by LF
    // counts as one.
    EXPECT_EQ(linesOf("a\r\rb\n\nc"), (Lines{"a", "", "b", "", "c"}));
    // The length 5 is given because a string made from the bare literal would stop at the NUL
    // after "a".
    EXPECT_EQ(linesOf(std::string("a\0b\nc", 5)), (Lines{std::string("a\0b", 3), "c"}));
    // The literal is split because 'a' is a hexadecimal digit: in one piece it would be taken into
    // the escape \xBF.
    EXPECT_EQ(linesOf("\xEF\xBB\xBF"
                      "a\n"),
              (Lines{"a"}));
    EXPECT_EQ(linesOf(""), Lines{});
    // Positions count from 1, which leaves 0 free to mean that there is no NUL: here it stands at
    // index 2 and is reported as 3.
    EXPECT_EQ(nulBytePosition("ab\0c", 4), 3u);
    EXPECT_EQ(nulBytePosition("abc", 3), 0u);
}

TEST(AnalyzeEdges, AGameAfterALongCommentIsRead) {
    // Once only the first 64 KiB of a file were read.
    TemporaryFile file("(;GM[Othello]C[" + std::string(65500, 'x') + "]" + START_BOARD +
                       "B[F5]W[D6];)\n");
    // The board starts at byte 15 + 65500 + 1 = 65516 and is 72 bytes long, so the 64 KiB mark at
    // 65536 falls inside it and the moves lie wholly beyond.
    ToolResult r = runTool("analyze " + file.path + " --level 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "level: 1\n1 black f5 computer d3\n2 white d6 computer f6\n");
}

TEST(AnalyzeEdges, EveryGameOfAFileIsAnalysedUnderItsNumberOrTheOneAsked) {
    // The games are parted by LF and by CR LF, so the numbering must not depend on which line end
    // stands between them.
    TemporaryFile file(gameOf("B[F5]W[D6]") + "\n" + gameOf("B[D3]") + "\r\n" + gameOf("B[F5]") +
                       "\n");
    ToolResult r = runTool("analyze " + file.path + " --level 1");
    EXPECT_EQ(r.status, 0) << r.err;
    // Move numbers start again at 1 in each game. The "game:" headings appear because the file
    // holds several; a file of one game has none.
    EXPECT_EQ(r.out, "level: 1\ngame: 1\n1 black f5 computer d3\n2 white d6 computer f6\n"
                     "game: 2\n1 black d3 computer d3\ngame: 3\n1 black f5 computer d3\n");
    r = runTool("analyze " + file.path + " --level 1 --game 2");
    EXPECT_EQ(r.status, 0) << r.err;
    // The heading stays when one game is picked, with its number in the file and not 1.
    EXPECT_EQ(r.out, "level: 1\ngame: 2\n1 black d3 computer d3\n");
    r = runTool("analyze " + file.path + " --game 4");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "dovrel-cli: --game 4: " + file.path + " holds 3 games\n");
}

TEST(AnalyzeEdges, AByteOrderMarkIsSkipped) {
    TemporaryFile file("\xEF\xBB\xBF" + gameOf("B[F5]W[D6]"));
    ToolResult r = runTool("analyze " + file.path + " --level 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "level: 1\n1 black f5 computer d3\n2 white d6 computer f6\n");
}

TEST(AnalyzeEdges, BadFilesAndArgumentsGetOneLine) {
    TemporaryFile nul(gameOf("B[F5]") + "\n" + std::string("(;GM[Oth\0ello];)", 16));
    // The first game is good, yet the loop below expects empty output: the fault in game 2 must be
    // found before anything about game 1 is printed.
    TemporaryFile secondBad(gameOf("B[F5]") + "\n" + gameOf("B[F4]"));
    TemporaryFile huge("", "huge.ggf");
    // truncate lengthens the empty file to 67108865 bytes, one more than the limit, without the
    // test having to write them.
    ASSERT_EQ(truncate(huge.path.c_str(), (64LL << 20) + 1), 0);
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"analyze", nul.path}, nul.path + ":2: a NUL byte at 9"},
        {{"analyze", secondBad.path},
         secondBad.path + ": game 2: GGF: move 1: f4 is not legal for black"},
        {{"analyze", huge.path},
         huge.path + ": larger than 67108864 bytes, the most a file of games may hold"},
        // A directory or a device is no move list: refused as solve --obf refuses it.
        {{"analyze", "/tmp"}, "/tmp: not a regular file that can be read"},
        {{"analyze", "/dev/zero"}, "/dev/zero: not a regular file that can be read"},
        {{"analyze", ""}, "empty LIST or GGF-FILE (see dovrel-cli analyze --help)"},
        {{"solve", "--obf", "/tmp"}, "/tmp: not a regular file that can be read"},
    };
    for (const auto& c : cases) {
        // The arguments go as a list, which lets the empty string reach the tool as an argument of
        // its own.
        ToolResult r = runToolWith(c.arguments);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_EQ(r.err, "dovrel-cli: " + c.message + "\n");
    }
}

// Where a file's lines must list their scored moves (the FForum sets of bench and the
// tests), a position alone, ';' alone and a best score alone are each refused.
TEST(ProblemFileEdges, WhereMovesAreRequiredALineWithoutThemIsRefused) {
    // The 64 squares without their side, so that the lines below can differ in what follows: side,
    // ';', score and move.
    const std::string squares = std::string(POSITION).substr(0, 64);
    TemporaryFile file("% the set\n" + squares + " X; G8:+18;\n" + squares + " X\n" + squares +
                       " X;\n" + squares + " X; +18;\n");
    FILE* in = fopen(file.path.c_str(), "r");
    ASSERT_TRUE(in);
    // The 1 asks for scored moves in the lines. ObfEdges below shows solve --obf taking a position
    // alone.
    ProblemFile reader = problemFileOf(in, 1);
    ProblemLine line;
    char error[ERROR_TEXT_SIZE];
    std::vector<std::string> found;
    // A refused line does not end the reading: its outcome is noted with the text in error, and
    // the next line is read until the end of the file.
    for (ProblemLineOutcome outcome;
         (outcome = readProblemFileLine(&reader, &line, error)) != PROBLEM_FILE_END;)
        found.push_back(std::to_string(line.number) + " " +
                        (outcome == PROBLEM_LINE_READ ? "read" : error));
    fclose(in);
    // The comment line gives no entry but is counted, so the first problem has number 2.
    EXPECT_EQ(found, (std::vector<std::string>{"2 read", "3 problem: no move with its score",
                                               "4 problem: no move with its score",
                                               "5 problem: no move with its score"}));
}

TEST(PositionEdges, NothingButWhiteSpaceFollowsTheSide) {
    // The quotes make the whole text one argument, so the surplus words are met by the position
    // reader and not by the argument parser.
    ToolResult r = runTool(std::string("solve '") + POSITION + " this is not a position'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "dovrel-cli: position: unexpected 'this is not a position' after the side "
                     "to move\n");
    r = runTool(std::string("solve '") + POSITION + " O X'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "dovrel-cli: position: unexpected 'O X' after the side to move\n");
    // White space before the board and after the side is accepted, unlike the words above.
    r = runTool(std::string("solve '  ") + POSITION + "  '");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(ObfEdges, EveryLineEndEndsALine) {
    const std::string ends[] = {"\n", "\r", "\r\n"};
    for (const std::string& end : ends) {
        // Two positions and an empty line, which must not count as a problem. If CR LF were taken
        // as two ends, the count would still have to be 2.
        TemporaryFile file(std::string(POSITION) + end + POSITION + " ; B1:-34;" + end + end);
        ToolResult r = runTool("solve --obf " + file.path);
        EXPECT_EQ(r.status, 0) << r.err;
        // The summary is searched for in the output, since the results of the problems stand
        // before it.
        EXPECT_NE(r.out.find("\nproblems: 2\ndisagree: 0\n"), std::string::npos) << r.out;
    }
}

TEST(ObfEdges, ANulByteIsRefusedByNameAndTextAfterThePositionIsRefused) {
    TemporaryFile nul(std::string(POSITION) + "\n" + std::string(40, 'X') + std::string(1, '\0') +
                      std::string(34, 'O') + "\n");
    TemporaryFile trailing(std::string(POSITION) + " junk\n");
    // The line is 66 + 2 + 1100 + 7 = 1175 bytes long. Without the run of blanks its form is the
    // one accepted in the test above, so length alone is at fault.
    TemporaryFile longLine(std::string(POSITION) + " ;" + std::string(1100, ' ') + "B1:-34;\n");
    const struct {
        std::string path, message;
    } cases[] = {
        {nul.path, nul.path + ":2: a NUL byte at 41"},
        {trailing.path, trailing.path + ":1: position: unexpected 'junk' after the side to move"},
        {longLine.path, longLine.path + ":1: longer than 1022 bytes"},
    };
    for (const auto& c : cases) {
        ToolResult r = runTool("solve --obf " + c.path);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, "dovrel-cli: " + c.message + "\n");
    }
}

TEST(NboardEdges, LinesWithANulByteAreRefusedAndChangeNothing) {
    // The length 45 takes in the NULs and stops just before the last line end, so "hint 1" is
    // ended by the end of input. Cut at its NUL, the first line would have set level 2 and the
    // third would have answered "pong 1".
    std::string input("set depth 3\0xyz\nmove f5\0zz\nping 1\0junk\nhint 1\n", 45);
    ToolResult r = runTool("nboard", input);
    EXPECT_EQ(r.status, 0) << r.err;
    // The depth and the game stay as they were: level 4 from the start.
    EXPECT_EQ(r.out.find("status error: a NUL byte at 12 of the line\n"
                         "status error: a NUL byte at 8 of the line\n"
                         "status error: a NUL byte at 7 of the line\n"
                         "status Dovrel is thinking at level 4\nsearch "),
              0u)
        << r.out;
}

TEST(NboardEdges, AFinishedGameInAMiddleGameSearchIsAWonOrLostGame) {
    // Depth 7 means level 4. Thirteen moves on a board of 4 discs make the 17 discs of the end,
    // all of them black.
    ToolResult r = runTool("nboard", "set depth 7\nset game " +
                                         gameOf("B[C4]W[C3]B[F5]W[F4]B[G4]W[F6]B[F7]W[G5]"
                                                "B[B2]W[G3]B[H4]W[F3]B[F2]") +
                                         "\nanalyze\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The last position is over, 17 to 0 for black: exact. The move before wins it,
    // found by the middle-game search: a won game, +64 (the analysis is black's view).
    EXPECT_EQ(r.out.find("status Dovrel is analyzing the game at level 4\nanalysis 13 64\n"
                         "status move 13: f2 64.0, Dovrel f2 64.0\nanalysis 12 64.0\n"),
              0u)
        << r.out;
    // 999990 is the raw search score of a won game; it must be turned into discs before it is
    // sent.
    EXPECT_EQ(r.out.find("999990"), std::string::npos) << r.out;
}
