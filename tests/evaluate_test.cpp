// The heuristic evaluation and the stability of single discs.
#include <gtest/gtest.h>

#include <string>

#include "engine/evaluate.h"
#include "rules/board.h"
#include "tests/test_support.h"

static const char* const EMPTY_ROWS_2_TO_8 = "--------"
                                             "--------"
                                             "--------"
                                             "--------"
                                             "--------"
                                             "--------"
                                             "--------";

static std::string withFirstRow(const char* row) { return std::string(row) + EMPTY_ROWS_2_TO_8; }

TEST(Evaluate, StandardStartScoresMinus128ForEitherColour) {
    for (int computerBlack = 0; computerBlack <= 1; computerBlack++) {
        resetGame();
        newGame(); // the standard start, before the setting changes
        settings.computerPlaysBlack = computerBlack;
        EXPECT_EQ(evaluatePosition(), -128) << computerBlack;
    }
}

TEST(Evaluate, FinishedGamesScoreByDiscsAndADrawIsALoss) {
    struct Case {
        int computerDiscs;
        int expected;
    } cases[] = {{32, -WIN_SCORE}, {33, WIN_SCORE}, {31, -WIN_SCORE}, {64, WIN_SCORE}};
    for (const Case& c : cases) {
        resetGame(); // computer white
        std::string full =
            std::string(c.computerDiscs, 'O') + std::string(64 - c.computerDiscs, 'X');
        setBoard(full.c_str());
        EXPECT_EQ(evaluatePosition(), c.expected) << c.computerDiscs;
    }
    // Nobody can move with empties left: only the discs count.
    resetGame();
    setBoard(withFirstRow("XXX-----").c_str());
    EXPECT_EQ(evaluatePosition(), -WIN_SCORE);
    settings.computerPlaysBlack = 1;
    EXPECT_EQ(evaluatePosition(), WIN_SCORE);
}

// Rows 1-4 black (the human's), white discs on row 5: the black discs are all
// anchored towards the top edge, the white ones are open below. The human can play
// on each square of row 6.
TEST(Evaluate, KeyDiscsAreCornersBelowFortyDiscsAndStableDiscsFromForty) {
    resetGame(); // computer white
    std::string position = std::string(32, 'X') + "OOOOOOO-" + std::string(24, '-');
    setBoard(position.c_str()); // 39 discs
    // corners -2 x 256; other discs +30 - 7; eight human squares -8 x 32
    EXPECT_EQ(evaluatePosition(), -512 + 23 - 256);
    position[39] = 'O'; // h5: 40 discs
    setBoard(position.c_str());
    // 32 stable black discs -32 x 256; eight unstable white discs -8; -8 x 32
    EXPECT_EQ(evaluatePosition(), -8192 - 8 - 256);
}

TEST(Evaluate, HumanMobilityCountsWhoeverIsToMove) {
    resetGame();
    newGame();
    board[sq("d3")] = BLACK;
    flipFrom(sq("d3")); // white (the computer) to move; black has 3 replies
    // 4 black, 1 white, no corners: U = 4 - 1 = 3; the human's squares count.
    int humanMoves = 0;
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++) humanMoves += isLegalForColor(s, BLACK);
    EXPECT_EQ(evaluatePosition(), 3 - 32 * humanMoves);
}

TEST(Evaluate, StabilityAlongTheFourLines) {
    struct Case {
        const char* firstRow;
        const char* square;
        int stable;
    } cases[] = {
        {"XXX-----", "c1", 1},                        // runs over own discs to the corner
        {"-OX-----", "c1", 0},                        // open on both sides
        {"-XOXXXXX", "b1", 0},                        // open to the left, full to the right
        {"-XXXXXXX", "b1", 1},                        // anchored to the right although a1 is empty
        {"XOXOXOXO", "d1", 1},                        // full row of alternating colors
        {"XOXOXOXO", "e1", 1}, {"-------X", "h1", 1}, // a corner
    };
    for (const Case& c : cases) {
        resetGame();
        setBoard(withFirstRow(c.firstRow).c_str());
        EXPECT_EQ(isStableDisc(sq(c.square)), c.stable) << c.firstRow << " " << c.square;
    }
}

TEST(Evaluate, StabilityInTheCentreAndOnAFullBoard) {
    resetGame();
    newGame();
    EXPECT_EQ(isStableDisc(sq("d4")), 0);
    std::string full;
    for (int i = 0; i < 64; i++) full += (i * 7 % 3) ? 'X' : 'O';
    setBoard(full.c_str());
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
        if (isPlayableSquare(s)) {
            EXPECT_EQ(isStableDisc(s), 1) << s;
        }
}

TEST(Evaluate, AColumnRunIsJudgedFromTheIndexNotTheBorderCell) {
    // a column run downwards to the bottom edge: black on a5..a8 with white on a4..
    resetGame();
    std::string position(64, '-');
    for (int row = 4; row < 8; row++) position[row * 8] = 'X';
    position[3 * 8] = 'O';
    setBoard(position.c_str());
    EXPECT_EQ(isStableDisc(sq("a6")), 1); // anchored downwards to a8
    EXPECT_EQ(isStableDisc(sq("a4")), 0); // open upwards, full downwards
}
