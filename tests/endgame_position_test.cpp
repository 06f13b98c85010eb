// The solver position: loading, the tables, region labels, the empty list, the line
// walks, flips and their undo, and mobility.
#include <gtest/gtest.h>
#include <string.h>

#include <set>
#include <vector>

#include "endgame/position.h"
#include "tests/test_support.h"

namespace {

// Loads the 64 characters (X black, O white, - empty) onto the game board and the
// solver board, and prepares the regions and the list.
SolverCounts loadAndPrepare(const char* squares) {
    // Each step feeds the next: setBoard fills the game board, loadSolverBoard converts that into
    // solverBoard, and prepareEndgame works on the converted cells. The regions and the list are
    // stale until the last step has run.
    resetGame();
    setBoard(squares);
    SolverCounts counts = loadSolverBoard(board);
    prepareEndgame(solverBoard);
    return counts;
}

// A board with discs everywhere (X) but the given squares, which hold the given cell.
std::string filledExcept(const std::vector<const char*>& squares, char cell) {
    std::string text(64, 'X');
    for (const char* name : squares) {
        int square = sq(name);
        // Characters run row by row from a1, so h8, row 7 and column 7, is character 63.
        text[8 * rowOf(square) + columnOf(square)] = cell;
    }
    return text;
}

std::vector<int> listedSquares() {
    std::vector<int> squares;
    // emptyList is a head without a square of its own, so the walk starts at its next node and
    // ends at null. The result keeps the order of the list, which the tests compare.
    for (EmptyCell* node = emptyList.next; node; node = node->next) squares.push_back(node->square);
    return squares;
}

int zoneOf(int line) { return line < 2 ? 0 : line < 6 ? 1 : 2; }

// Discs everywhere but the first count squares outside the centre.
std::string withEmpties(int count) {
    std::string text(64, 'X');
    for (int i = 0; i < 64 && count > 0; i++) {
        int row = i / 8, column = i % 8;
        // The centre stays filled because the list of empty squares leaves those four out. For 32
        // empties the loop skips d4 and e4 and empties its last square at index 33.
        if ((row == 3 || row == 4) && (column == 3 || column == 4)) continue;
        text[i] = '-';
        count--;
    }
    return text;
}

} // namespace

TEST(SolverLoad, ConvertsColoursAndCountsOnlyPlayableEmpties) {
    resetGame();
    setBoard("XO------"
             "--------"
             "--------"
             "---OX---"
             "---XO---"
             "--------"
             "--------"
             "-------X");
    SolverCounts counts = loadSolverBoard(board);
    EXPECT_EQ(counts.black, 4);
    EXPECT_EQ(counts.white, 3);
    // The board has 64 squares and 7 discs. The border cells of the game board also hold EMPTY, so
    // a count over all cells would come out higher than 57.
    EXPECT_EQ(counts.empties, 57);
    EXPECT_EQ(solverBoard[sq("a1")], S_BLACK);
    EXPECT_EQ(solverBoard[sq("b1")], S_WHITE);
    EXPECT_EQ(solverBoard[sq("c1")], S_EMPTY);
    EXPECT_EQ(solverBoard[sq("h8")], S_BLACK);
    // The game board's border cells hold EMPTY; on the solver board they are border.
    for (int i = 0; i < BOARD_CELLS; i++)
        if (!isPlayableSquare(i)) {
            EXPECT_EQ(solverBoard[i], S_BORDER) << "index " << i;
        }
}

TEST(SolverTables, DirectionMasksHoldTheStepsWhereACaptureFits) {
    // Bit 7 down to bit 0: steps -10, +10, -9, +9, -8, +8, -1, +1.
    const int rowSteps[8] = {-1, 1, -1, 1, -1, 1, 0, 0};
    // The two arrays split each step into row and column parts. Rows lie nine cells apart, so -10
    // is one row up and one column left, and -8 is one row up and one column right.
    const int columnSteps[8] = {-1, 1, 0, 0, 1, -1, -1, 1};
    for (int i = 0; i < BOARD_CELLS; i++) {
        if (!isPlayableSquare(i)) {
            EXPECT_EQ(DIRECTION_MASKS[i], 0) << "border index " << i;
            continue;
        }
        int expected = 0;
        for (int b = 0; b < 8; b++) {
            // Two steps are tested because the shortest capture needs an opponent's disc next to
            // the square and an own disc behind it.
            int row = rowOf(i) + 2 * rowSteps[b], column = columnOf(i) + 2 * columnSteps[b];
            if (row >= 0 && row < 8 && column >= 0 && column < 8) expected |= 0x80 >> b;
        }
        EXPECT_EQ(DIRECTION_MASKS[i], expected) << "square " << i;
    }
    // The same masks written out by zone, as a check that does not depend on the loop above. In
    // the corner zone of a1 only +10, +9 and +1 have room: 0x40 + 0x10 + 0x01 = 0x51.
    const unsigned char zones[3][3] = {{0x51, 0x57, 0x16}, {0x79, 0xFF, 0xB6}, {0x29, 0xAB, 0xA2}};
    for (int row = 0; row < 8; row++)
        for (int column = 0; column < 8; column++)
            EXPECT_EQ(DIRECTION_MASKS[squareAt(row, column)], zones[zoneOf(row)][zoneOf(column)]);
}

TEST(SolverTables, SolveOrderGroupsAreClosedUnderTheBoardSymmetries) {
    std::set<int> all(SOLVE_ORDER, SOLVE_ORDER + SOLVE_ORDER_SIZE);
    // A set drops duplicates, so 64 members mean that no square is missing or listed twice.
    ASSERT_EQ(all.size(), 64u);
    for (int square : all) EXPECT_TRUE(isPlayableSquare(square));
    // Group g runs from groupStarts[g] up to but not including groupStarts[g + 1]; the eleventh
    // number closes the last group.
    const int groupStarts[11] = {0, 4, 12, 20, 28, 36, 44, 48, 56, 60, 64};
    for (int g = 0; g < 10; g++) {
        std::set<int> group(SOLVE_ORDER + groupStarts[g], SOLVE_ORDER + groupStarts[g + 1]);
        for (int square : group) {
            int r = rowOf(square), c = columnOf(square);
            // These are the eight turns and mirrorings of the board. A square on a long diagonal
            // has only four different images, which is why some groups hold 4 squares and the
            // others 8.
            const int images[8][2] = {{r, c}, {r, 7 - c}, {7 - r, c}, {7 - r, 7 - c},
                                      {c, r}, {c, 7 - r}, {7 - c, r}, {7 - c, 7 - r}};
            for (const auto& image : images)
                EXPECT_TRUE(group.count(squareAt(image[0], image[1])))
                    << "group " << g << " misses an image of " << square;
        }
    }
    EXPECT_EQ(std::set<int>(SOLVE_ORDER + 56, SOLVE_ORDER + 60), (std::set<int>{10, 17, 73, 80}));
    // The centre squares d4, e4, d5 and e5 fill entries 60 to 63, beyond entry 59 where the list
    // begins. An empty centre square would therefore not be listed.
    EXPECT_EQ(std::set<int>(SOLVE_ORDER + 60, SOLVE_ORDER + 64), (std::set<int>{40, 41, 49, 50}));
    EXPECT_EQ(std::set<int>(SOLVE_ORDER, SOLVE_ORDER + 4), (std::set<int>{20, 25, 65, 70}));
}

TEST(SolverList, FollowsSolveOrderFromEntry59DownWithConsistentLinks) {
    loadAndPrepare(filledExcept({"a1", "h8", "b2", "c1", "d3", "g7", "b1", "e8"}, '-').c_str());
    std::vector<int> expected;
    // Walking the table downwards here repeats the order in which the list must be linked.
    for (int entry = SOLVE_ORDER_LAST_LISTED; entry >= 0; entry--)
        if (solverBoard[SOLVE_ORDER[entry]] == S_EMPTY) expected.push_back(SOLVE_ORDER[entry]);
    EXPECT_EQ(listedSquares(), expected);
    ASSERT_EQ(expected.front(), sq("h8")); // corners first
    EXPECT_EQ(expected.back(), sq("b2"));  // diagonally next to a corner last
    // The first node's prev is the head itself, not null, so a node can be unlinked through its
    // neighbours without a special case for the front.
    EmptyCell* previous = &emptyList;
    int index = 0;
    for (EmptyCell* node = emptyList.next; node; previous = node, node = node->next, index++) {
        EXPECT_EQ(node, &emptyCellPool[index]); // handed out from the pool's first node on
        EXPECT_EQ(node->prev, previous);
        EXPECT_EQ(node->regionBit, squareRegion[node->square]);
    }
}

TEST(SolverList, FullBoardListsNothingAndNobodyCanMove) {
    // The first 32 squares are black and the rest white. With no empty square the list is only its
    // head, and mobilityCount has nothing to visit.
    loadAndPrepare(std::string(32, 'X').append(32, 'O').c_str());
    EXPECT_EQ(emptyList.next, nullptr);
    EXPECT_EQ(oddRegions, 0u);
    EXPECT_EQ(mobilityCount(solverBoard, S_BLACK), 0);
    EXPECT_EQ(mobilityCount(solverBoard, S_WHITE), 0);
}

TEST(SolverRegions, SeparateGroupsCarryDifferentBitsAndOddRegionsTheOddOne) {
    loadAndPrepare(filledExcept({"a1", "b1", "c1", "g8", "h8"}, '-').c_str());
    uint32_t three = squareRegion[sq("a1")], two = squareRegion[sq("g8")];
    EXPECT_EQ(squareRegion[sq("b1")], three);
    EXPECT_EQ(squareRegion[sq("c1")], three);
    EXPECT_EQ(squareRegion[sq("h8")], two);
    EXPECT_NE(three, two);
    EXPECT_EQ(__builtin_popcount(three), 1);
    EXPECT_EQ(__builtin_popcount(two), 1);
    // oddRegions gathers the bits of the regions with an odd number of squares: the three on the
    // first row count, the two on the last do not.
    EXPECT_EQ(oddRegions, three);
    EXPECT_EQ(squareRegion[sq("d1")], 0u); // a disc
}

TEST(SolverRegions, MergesJoinTwoOpenedLabelsIntoTheSmaller) {
    // a2 and c2 open labels 1 and 2 on the forward pass; b3 and d2 copy them.
    loadAndPrepare(filledExcept({"a2", "b3", "c2", "d2"}, '-').c_str());
    for (const char* name : {"a2", "b3", "c2", "d2"}) EXPECT_EQ(squareRegion[sq(name)], 1u) << name;
    // All four squares end up under one bit, and four is even, so no bit is set.
    EXPECT_EQ(oddRegions, 0u);
}

TEST(SolverRegions, AGroupThatWindsBackKeepsTwoBitsAfterThreePasses) {
    // The squares touch only at their corners and form one group. In row 3 the scan meets d3
    // before f3, so d3 opens label 2, and the joining square e4 comes a row later. Since e4 lies
    // in the centre, this board suits the region checks but not the list.
    loadAndPrepare(filledExcept({"g2", "f3", "e4", "d3"}, '-').c_str());
    EXPECT_EQ(squareRegion[sq("g2")], 1u);
    EXPECT_EQ(squareRegion[sq("f3")], 1u);
    EXPECT_EQ(squareRegion[sq("e4")], 1u);
    EXPECT_EQ(squareRegion[sq("d3")], 2u);
    // Bit 1 covers three squares and bit 2 covers one, both odd, which gives 1 + 2 = 3 although
    // the group has four squares. Two different bits therefore do not prove that two squares lie
    // in separate groups.
    EXPECT_EQ(oddRegions, 3u);
}

TEST(SolverGuard, ThirtyTwoEmptiesAreAccepted) {
    SolverCounts counts = loadAndPrepare(withEmpties(32).c_str());
    EXPECT_EQ(counts.empties, 32);
    EXPECT_EQ(listedSquares().size(), 32u);
}

TEST(SolverGuardDeathTest, ThirtyThreeEmptiesEndTheProgramWithAReason) {
    resetGame();
    setBoard(withEmpties(33).c_str());
    // Loading accepts the 33 empty squares; it is prepareEndgame that refuses them. EXPECT_DEATH
    // runs the call in a child process and matches the text against its standard error.
    loadSolverBoard(board);
    EXPECT_DEATH(prepareEndgame(solverBoard), "33 empty squares, more than the 32");
}

// Flip primitives on hand-made lines.
class SolverFlips : public ::testing::Test {
  protected:
    void load(const char* squares) {
        resetGame();
        setBoard(squares);
        loadSolverBoard(board);
        memcpy(before, solverBoard, sizeof(before));
        // The undo stack is set back to its base, so undoTop - undoStack is the number of discs
        // flipped in this test. No regions or list are prepared, because the flip functions are
        // called here with the board alone.
        undoTop = undoStack;
    }
    int boardUnchanged() { return memcmp(before, solverBoard, sizeof(before)) == 0; }
    SolverBoard before;
};

TEST_F(SolverFlips, SixDiscLineFlipsFarthestFirst) {
    load("-OOOOOOX"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX");
    int a1 = sq("a1");
    // Six is the longest possible capture on one line: eight squares less the move square and the
    // closing disc.
    EXPECT_EQ(countLine(solverBoard + a1, 1, S_BLACK, S_WHITE), 6);
    EXPECT_EQ(lineCaptures(solverBoard + a1, 1, S_BLACK, S_WHITE), 1);
    EXPECT_EQ(flipTally(solverBoard, a1, S_BLACK, S_WHITE), 6);
    EXPECT_EQ(captureDirections(solverBoard, a1, S_BLACK, S_WHITE), 1);
    EXPECT_EQ(applyFlips(solverBoard, a1, S_BLACK, S_WHITE), 6);
    ASSERT_EQ(undoTop - undoStack, 6);
    // The stack holds pointers to the turned cells, starting at g1, next to the closing disc, and
    // ending at b1, next to the move.
    for (int k = 0; k < 6; k++) EXPECT_EQ(undoStack[k], solverBoard + sq("g1") - k);
    for (int s = sq("b1"); s <= sq("g1"); s++) EXPECT_EQ(solverBoard[s], S_BLACK);
    EXPECT_EQ(solverBoard[a1], S_EMPTY); // the move square is the caller's
    // The colour passed is the one the discs go back to, the opponent's, not the mover's.
    unflip(6, S_WHITE);
    EXPECT_TRUE(boardUnchanged());
    EXPECT_EQ(undoTop, undoStack);
}

TEST_F(SolverFlips, SixDiscsRunningToTheEdgeCaptureNothing) {
    load("X-OOOOOO"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX"
         "XXXXXXXX");
    int b1 = sq("b1");
    // The walk passes c1 to h1 and stops at a border cell. That cell is not black, so the result
    // is 0 and not the 6 discs passed.
    EXPECT_EQ(countLine(solverBoard + b1, 1, S_BLACK, S_WHITE), 0);
    EXPECT_EQ(lineCaptures(solverBoard + b1, 1, S_BLACK, S_WHITE), 0);
    EXPECT_EQ(flipTally(solverBoard, b1, S_BLACK, S_WHITE), 0);
    EXPECT_EQ(applyFlips(solverBoard, b1, S_BLACK, S_WHITE), 0);
    EXPECT_EQ(undoTop, undoStack);
    EXPECT_TRUE(boardUnchanged());
}

TEST_F(SolverFlips, ThreeDirectionsFlipTogetherAndUndoExactly) {
    // Black on d4: up two (d3, d2 to d1), right one (e4 to f4), down-left one (c5 to b6).
    load("---X----"
         "---O----"
         "---O----"
         "----OX--"
         "--O-----"
         "-X------"
         "--------"
         "--------");
    int d4 = sq("d4");
    // The tally adds the discs of all directions, 2 + 1 + 1 = 4, while captureDirections counts
    // the three lines.
    EXPECT_EQ(flipTally(solverBoard, d4, S_BLACK, S_WHITE), 4);
    EXPECT_EQ(captureDirections(solverBoard, d4, S_BLACK, S_WHITE), 3);
    EXPECT_EQ(countLine(solverBoard + d4, -9, S_BLACK, S_WHITE), 2);
    EXPECT_EQ(countLine(solverBoard + d4, 8, S_BLACK, S_WHITE), 1);
    EXPECT_EQ(applyFlips(solverBoard, d4, S_BLACK, S_WHITE), 4);
    EXPECT_EQ(undoTop - undoStack, 4);
    for (const char* name : {"d3", "d2", "e4", "c5"}) EXPECT_EQ(solverBoard[sq(name)], S_BLACK);
    // White on the same square would capture nothing.
    unflip(4, S_WHITE);
    EXPECT_TRUE(boardUnchanged());
    EXPECT_EQ(undoTop, undoStack);
    // With the flips undone, the discs next to d4 are all white again, so white has no line to
    // start. The count of 0 can still be passed to unflip, which then leaves the board as it is.
    EXPECT_EQ(applyFlips(solverBoard, d4, S_WHITE, S_BLACK), 0);
    unflip(0, S_WHITE);
    EXPECT_TRUE(boardUnchanged());
}

// Black on a1 has no white neighbour; white's line over b2 is not bracketed.
TEST_F(SolverFlips, ASquareWithoutCaptureGivesNothing) {
    load("--------"
         "-XX-----"
         "-X-O----"
         "---OX---"
         "---XO---"
         "--------"
         "--------"
         "--------");
    int a1 = sq("a1");
    // White's line passes the black disc on b2 and ends on the empty c3; the white disc on d4
    // behind the gap does not close it.
    EXPECT_EQ(applyFlips(solverBoard, a1, S_WHITE, S_BLACK), 0);
    EXPECT_EQ(applyFlips(solverBoard, a1, S_BLACK, S_WHITE), 0);
    EXPECT_EQ(flipTally(solverBoard, a1, S_BLACK, S_WHITE), 0);
    EXPECT_EQ(captureDirections(solverBoard, a1, S_WHITE, S_BLACK), 0);
    EXPECT_EQ(undoTop, undoStack);
    EXPECT_TRUE(boardUnchanged());
}

TEST(SolverMobility, CountsOnlyListedSquaresWhereTheColourCaptures) {
    // Black can play a1 (over b1) and h8 (over g8); white nowhere.
    SolverCounts counts = loadAndPrepare(
        filledExcept({"a1", "h8", "e3"}, '-').replace(1, 1, "O").replace(62, 1, "O").c_str());
    // The replacements put white discs on b1 and g8. Square e3 is listed as well, but it touches
    // only black discs, so black has three listed squares and two moves.
    ASSERT_EQ(counts.empties, 3);
    EXPECT_EQ(mobilityCount(solverBoard, S_BLACK), 2);
    EXPECT_EQ(mobilityCount(solverBoard, S_WHITE), 0);
    // A node out of the list for a move under trial is not counted.
    EmptyCell* first = emptyList.next;
    ASSERT_EQ(first->square, sq("h8"));
    // Only the head's link is changed: h8 is still empty on the board, yet the count drops,
    // because the squares are taken from the list and not from the board.
    emptyList.next = first->next;
    EXPECT_EQ(mobilityCount(solverBoard, S_BLACK), 1);
    // The node kept its own links while it was out, so pointing the head back at it restores the
    // list.
    emptyList.next = first;
}
