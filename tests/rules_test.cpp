// The board, the rules of play and the starting positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/board.h"
#include "tests/test_support.h"

// The scan goes upwards, so the list is in ascending index order and can be compared with a
// literal vector. Border cells inside the range are asked too and would show up as extra entries
// if one were legal.
static std::vector<int> legalSquares(int color) {
    std::vector<int> squares;
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
        if (isLegalForColor(s, color)) squares.push_back(s);
    return squares;
}

// A row takes nine cells and a1 is 10, so d3 is 10 + 2 * 9 + 3 = 31; black's squares are d3, c4,
// f5 and e6. The human is black because resetGame clears computerPlaysBlack.
TEST(Rules, StandardStartLegalSquaresAndCounts) {
    resetGame();
    newGame();
    EXPECT_EQ(legalSquares(BLACK), (std::vector<int>{31, 39, 51, 59}));
    EXPECT_EQ(legalSquares(WHITE), (std::vector<int>{32, 42, 48, 58}));
    DiscCount count = countDiscs();
    EXPECT_EQ(count.black, 2);
    EXPECT_EQ(count.white, 2);
    EXPECT_EQ(colorOfSide(SIDE_HUMAN), BLACK);
    EXPECT_EQ(colorOfSide(SIDE_COMPUTER), WHITE);
}

TEST(Rules, ComputerBlackStartHasItsOpeningPlayed) {
    resetGame();
    // This must stand between the two calls: resetGame would clear it, and newGame depends on it
    // for the opening disc.
    settings.computerPlaysBlack = 1;
    newGame();
    // Characters 24 to 39 are rows 4 and 5. Black's disc on d3 has turned d4, which leaves e5 as
    // the only white disc.
    EXPECT_EQ(boardText().substr(24, 16), "---XX------XO---");
    EXPECT_EQ(board[31], BLACK);
    EXPECT_EQ(colorOfSide(SIDE_HUMAN), WHITE);
    EXPECT_EQ(legalSquares(WHITE), (std::vector<int>{30, 32, 48}));
    for (int s : {30, 32, 48}) EXPECT_EQ(isLegalForSide(s, SIDE_HUMAN), 1);
    DiscCount count = countDiscs();
    EXPECT_EQ(count.black, 4);
    EXPECT_EQ(count.white, 1);
}

// A record, a parser or a tool keeps a board of its own: the rules answer on it as on
// the game's board, and the game's board stays as it was.
TEST(Rules, RulesOnABoardOfItsOwnLeaveTheGameBoardAlone) {
    resetGame();
    Board own;
    setStandardStart(own);
    // In this pattern d3 is not legal for black and e3 is occupied, so rules that read the game's
    // board would not give the lists below.
    setBoard("X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-X-O-");
    const std::string game = boardText();
    std::vector<int> black, white;
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++) {
        if (isLegalForColor(own, s, BLACK)) black.push_back(s);
        if (isLegalForColor(own, s, WHITE)) white.push_back(s);
    }
    EXPECT_EQ(black, (std::vector<int>{31, 39, 51, 59}));
    EXPECT_EQ(white, (std::vector<int>{32, 42, 48, 58}));
    // placeDisc also turns what the disc captures: d3 takes d4, and the count goes from 2-2 to
    // 4-1.
    placeDisc(own, sq("d3"), BLACK);
    EXPECT_EQ(own[sq("d3")], BLACK);
    EXPECT_EQ(own[sq("d4")], BLACK);
    EXPECT_EQ(countDiscs(own).black, 4);
    EXPECT_EQ(countDiscs(own).white, 1);
    EXPECT_EQ(colorHasMove(own, WHITE), 1);
    EXPECT_EQ(boardText(), game);
}

TEST(Rules, BorderCellsAreEmptyAndNeverLegal) {
    resetGame();
    newGame();
    for (int i = 0; i < BOARD_CELLS; i++)
        if (!isPlayableSquare(i)) {
            EXPECT_EQ(board[i], EMPTY) << i;
        }
    // a2 white, b2 black: index 18 (left of a2) would bracket a2 if it were a square.
    board[19] = WHITE;
    board[20] = BLACK;
    EXPECT_EQ(isLegalForColor(18, BLACK), 0);
}

TEST(Rules, OccupiedSquareAndEdgeRunsCaptureNothing) {
    resetGame();
    setBoard("-OOOOOOO"
             "--------"
             "--------"
             "--------"
             "--------"
             "--------"
             "--------"
             "--------");
    // White fills b1 to h1 (index 17), and cell 18 after it is empty, so no black disc closes the
    // run.
    EXPECT_EQ(isLegalForColor(sq("a1"), BLACK), 0); // the row runs into the border
    board[sq("a2")] = BLACK;
    board[sq("b2")] = WHITE;
    EXPECT_EQ(isLegalForColor(sq("c2"), BLACK), 1);
    EXPECT_EQ(isLegalForColor(sq("b2"), BLACK), 0); // occupied
}

TEST(Rules, FlipTurnsOnlyTheNearestBracketedRun) {
    resetGame();
    setBoard("-OOXOX--"
             "--------"
             "--------"
             "--------"
             "--------"
             "--------"
             "--------"
             "--------");
    board[sq("a1")] = BLACK;
    // flipFrom is not told a colour, so the disc must be on the square first. From a1 it turns b1
    // and c1 and stops at d1; e1 stays white.
    flipFrom(sq("a1"));
    EXPECT_EQ(boardText().substr(0, 8), "XXXXOX--");
}

TEST(Rules, FlipTurnsEveryDirectionAtOnceButNoChain) {
    resetGame();
    // d4 brackets to the right (e4), down (d5) and down-right (e5); the turned e4
    // does not in turn bracket f3 against g2.
    setBoard("--------"
             "------X-"
             "-----O--"
             "----OX--"
             "---OO---"
             "---X-X--"
             "--------"
             "--------");
    board[sq("d4")] = BLACK;
    flipFrom(sq("d4"));
    EXPECT_EQ(boardText(), "--------"
                           "------X-"
                           "-----O--"
                           "---XXX--"
                           "---XX---"
                           "---X-X--"
                           "--------"
                           "--------");
}

TEST(Rules, SideHasNoMoveOnFullBoardAndAtStart) {
    resetGame();
    newGame();
    EXPECT_EQ(sideHasNoMove(SIDE_HUMAN), 0);
    EXPECT_EQ(sideHasNoMove(SIDE_COMPUTER), 0);
    // With 20 white and 44 black discs no square is empty, so neither side can move.
    std::string full(64, 'X');
    std::fill(full.begin(), full.begin() + 20, 'O');
    setBoard(full.c_str());
    EXPECT_EQ(sideHasNoMove(SIDE_HUMAN), 1);
    EXPECT_EQ(sideHasNoMove(SIDE_COMPUTER), 1);
}

TEST(Rules, ColoursFollowTheSettingAtEveryCall) {
    resetGame();
    newGame();
    EXPECT_EQ(isLegalForSide(sq("d3"), SIDE_HUMAN), 1);
    // No newGame follows, so the position stays and only the sides' colours swap: d3 is black's
    // move, e3 white's.
    settings.computerPlaysBlack = 1;
    EXPECT_EQ(isLegalForSide(sq("d3"), SIDE_HUMAN), 0);
    EXPECT_EQ(isLegalForSide(sq("e3"), SIDE_HUMAN), 1);
}
