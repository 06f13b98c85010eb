// The notation of positions, squares and FForum problem lines, and the printable form
// of outside text in messages.
#include <gtest/gtest.h>

#include <string>

#include "rules/notation.h"
#include "rules/printable.h"
#include "tests/test_support.h"

// Squares run row by row from a1: 27 empties, then d4 = O and e4 = X, six empties, d5 = X and e5 =
// O, and 27 more, which makes 64. The cases below append a side or cut a square off, so the length
// has to stay exact.
static const std::string START_SQUARES =
    "---------------------------OX------XO---------------------------";

TEST(Notation, WritesWhatItReads) {
    Position position;
    char error[ERROR_TEXT_SIZE];
    // Reading is looser than writing: leading blanks, '.' for an empty square, '*' for black, a
    // tab and a lower-case side are accepted, while positionText gives back '-', 'X' and 'O'.
    // White could not play c4 here, so a scored move is read as notation without a check that it
    // is legal.
    const char* text = "  ...........................O*......*O..........................."
                       "\t o; c4:-2;";
    ASSERT_TRUE(parsePosition(text, &position, error)) << error;
    char written[POSITION_TEXT_SIZE];
    EXPECT_EQ(std::string(positionText(position, written)), START_SQUARES + " O");
    EXPECT_EQ(countEmpties(position), 60);
    EXPECT_TRUE(centreHoldsDiscs(position));
    // One empty centre square out of the four is enough to turn the answer to false.
    position.cells[sq("e5")] = EMPTY;
    EXPECT_FALSE(centreHoldsDiscs(position));
    char name[3];
    EXPECT_STREQ(squareName(sq("h8"), name), "h8");
    EXPECT_EQ(parseSquareName("H8"), parseSquareName("h8"));
    // 0 is the result for text that names no square. "a11" shows that the whole text must match,
    // not just a valid beginning such as "a1".
    for (const char* notSquare : {"i1", "a9", "a0", "a", "a11", ""})
        EXPECT_EQ(parseSquareName(notSquare), 0) << notSquare;
}

TEST(Notation, ReadsProblemLinesBestFirst) {
    // The line mixes upper and lower case and ends in "\r\n", as a line from a Windows text file
    // does; neither may disturb the reading.
    const std::string line = "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X; "
                             "G8:+18; H1:+12; a2:-6;\r\n";
    Problem problem;
    char error[ERROR_TEXT_SIZE];
    ASSERT_TRUE(parseProblemLine(line.c_str(), &problem, error)) << error;
    EXPECT_EQ(problem.position.sideToMove, BLACK);
    // This stops the test on a wrong count, because moves[2] below has a meaning only when three
    // moves were read.
    ASSERT_EQ(problem.moveCount, 3);
    EXPECT_EQ(problem.moves[0].square, sq("g8"));
    EXPECT_EQ(problem.moves[0].score, 18);
    EXPECT_EQ(problem.moves[2].square, sq("a2"));
    EXPECT_EQ(problem.moves[2].score, -6);
}

// The shapes that other tools write: the scored moves, the best score alone, or nothing
// after the ';' or the side.
TEST(Notation, ReadsEveryShapeOfAProblemLine) {
    const std::string squares = START_SQUARES;
    struct Case {
        std::string text;
        // hasBestScore tells a missing score from a real score of 0. In the first row the best
        // score is 4, from the second move, so it is the maximum and not the first score written.
        int moveCount, hasBestScore, bestScore;
    } cases[] = {
        {squares + " X; E6:-2; F5:+4;", 2, 1, 4},
        {squares + " X; +18;", 0, 1, 18},
        {squares + " O;-6;", 0, 1, -6},
        {squares + " X;", 0, 0, 0},
        {squares + " X ;  ", 0, 0, 0},
        {squares + " X", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Problem problem;
        char error[ERROR_TEXT_SIZE];
        ASSERT_TRUE(parseProblemLine(c.text.c_str(), &problem, error)) << c.text << ": " << error;
        EXPECT_EQ(problem.moveCount, c.moveCount) << c.text;
        EXPECT_EQ(problem.hasBestScore, c.hasBestScore) << c.text;
        EXPECT_EQ(problem.bestScore, c.bestScore) << c.text;
    }
}

TEST(Notation, NamesWhatIsWrongInOneLine) {
    const std::string squares = START_SQUARES;
    struct Case {
        std::string text;
        // Chooses the parser: 1 for parseProblemLine, 0 for parsePosition. The row with "anything"
        // expects a "problem:" message from parsePosition, so that function also checks what
        // follows the ';'. Places in messages count from 1: after the 63 squares left by
        // substr(1), the bad character is at 64.
        int isProblem;
        std::string error;
    } cases[] = {
        {squares.substr(1) + " X", 0, "position: expected 64 squares, found 63"},
        {squares.substr(1) + "\x1b X", 0, "position: unknown square character '\\x1b' at 64"},
        {squares.substr(1) + "\xe4\xb8\xad X", 0, "position: unknown square character '中' at 64"},
        {squares.substr(1) + "\xe4\xb8 X", 0, "position: unknown square character '\\xe4' at 64"},
        {squares + " \x1b[2J", 0, "position: unknown side to move '\\x1b[2J' (X or O)"},
        {squares + " " + std::string(100, 'W'), 0,
         "position: unknown side to move '" + std::string(PRINTABLE_CHARACTERS, 'W') +
             "...' (X or O)"},
        {squares, 0, "position: missing side to move (X or O)"},
        {squares + " X junk", 0, "position: unexpected 'junk' after the side to move"},
        {squares + " X O", 0, "position: unexpected 'O' after the side to move"},
        {squares + " X; anything", 0,
         "problem: expected a move and its score such as 'G8:+18;', got 'anything'"},
        {squares + " X; +18", 1, "problem: expected a best score such as '+18;', got '+18'"},
        {squares + " X; +65;", 1, "problem: expected a best score such as '+18;', got '+65;'"},
        {squares + " X; +18; G8:+18;", 1, "problem: unexpected 'G8:+18;' after the best score"},
        {squares + " X; G8:+18; +18;", 1,
         "problem: expected a move and its score such as 'G8:+18;', got '+18;'"},
        {squares + " X; G8:+18", 1,
         "problem: expected a move and its score such as 'G8:+18;', got 'G8:+18'"},
        {squares + " X; G8:+66;", 1,
         "problem: expected a move and its score such as 'G8:+18;', got 'G8:+66;'"},
        {squares + " X; J8:+6;", 1,
         "problem: expected a move and its score such as 'G8:+18;', got 'J8:+6;'"},
        {squares + " X; G8:;", 1,
         "problem: expected a move and its score such as 'G8:+18;', got 'G8:;'"},
        {squares + " X; G", 1, "problem: expected a move and its score such as 'G8:+18;', got 'G'"},
    };
    // The whole message is compared, so a change of wording in either parser has to be made in the
    // table too.
    for (const Case& c : cases) {
        char error[ERROR_TEXT_SIZE];
        Position position;
        Problem problem;
        int parsed = c.isProblem ? parseProblemLine(c.text.c_str(), &problem, error)
                                 : parsePosition(c.text.c_str(), &position, error);
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_EQ(std::string(error), c.error) << c.text;
    }
}

// The limit counts characters of the input, not bytes of the output: 100 bytes of \x01 become
// PRINTABLE_CHARACTERS escapes of four bytes each, then "...". Text of exactly the limit gets no
// dots. A backslash is doubled so that it can't be mistaken for the start of an escape, and each
// byte of a malformed sequence is escaped separately.
TEST(Printable, EscapesControlsKeepsWholeCharactersAndShortens) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"d3", "d3"},
        {"a\nb\tc\rd\\e", "a\\nb\\tc\\rd\\\\e"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {"黑白棋 ü", "黑白棋 ü"},
        {"\xc2\x9b", "\\xc2\\x9b"},          // U+009B, a control character
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a surrogate
        {"\xc0\xaf", "\\xc0\\xaf"},          // an overlong '/'
        {"\xf0\x9f\x98\x80!", "\xf0\x9f\x98\x80!"},
        {"\xe4\xb8", "\\xe4\\xb8"}, // a character cut short
        {std::string(PRINTABLE_CHARACTERS + 1, 'x'),
         std::string(PRINTABLE_CHARACTERS, 'x') + "..."},
        {std::string(PRINTABLE_CHARACTERS, 'x'), std::string(PRINTABLE_CHARACTERS, 'x')},
        {std::string(100, '\x01'),
         [] {
             std::string s;
             for (int i = 0; i < PRINTABLE_CHARACTERS; i++) s += "\\x01";
             return s + "...";
         }()},
    };
    for (const Case& c : cases) {
        // The buffer must hold the longest case, four bytes for every character kept, plus the
        // three dots and the terminating zero.
        char out[PRINTABLE_TEXT_SIZE];
        EXPECT_EQ(std::string(printableText(c.text.data(), c.text.size(), out)), c.shown) << c.text;
    }
}
