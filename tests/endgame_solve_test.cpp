// The exact endgame search: results against plain minimax and the FForum problems,
// the window contract, the last-two-empties shortcut, passes and the end of the game,
// the choice of variant, the fastest-first order, and the leaf scoring.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "endgame/solve.h"
#include "engine/evaluate.h"
#include "rules/position_load.h"
#include "tests/test_support.h"

namespace {

// Everything a solve must leave as it found it.
struct SolverSnapshot {
    // The arrays are copied by value, while first and top hold only addresses, so the comparison
    // catches a changed link or square as well as a moved pointer.
    SolverBoard cells;
    uint32_t odd;
    EmptyCell* first;
    EmptyCell pool[EMPTY_CELL_POOL_SIZE];
    unsigned char** top;
};

SolverSnapshot takeSnapshot() {
    SolverSnapshot snapshot;
    memcpy(snapshot.cells, solverBoard, sizeof(SolverBoard));
    snapshot.odd = oddRegions;
    snapshot.first = emptyList.next;
    memcpy(snapshot.pool, emptyCellPool, sizeof(emptyCellPool));
    snapshot.top = undoTop;
    return snapshot;
}

// The nodes are compared byte for byte, links included, so a cell that was unlinked and put back
// at another place in the list fails even if the same squares are still in it.
void expectRestored(const SolverSnapshot& snapshot) {
    EXPECT_EQ(memcmp(snapshot.cells, solverBoard, sizeof(SolverBoard)), 0) << "board";
    EXPECT_EQ(snapshot.odd, oddRegions) << "oddRegions";
    EXPECT_EQ(snapshot.first, emptyList.next) << "list head";
    EXPECT_EQ(memcmp(snapshot.pool, emptyCellPool, sizeof(emptyCellPool)), 0) << "list nodes";
    // The undo stack must already be empty when the snapshot is taken; the next check then shows
    // that the solve took off as many entries as it put on.
    EXPECT_EQ(snapshot.top, undoStack) << "undoTop";
    EXPECT_EQ(snapshot.top, undoTop) << "undoTop";
}

// Loads the game board with the given game color to move into the solver.
SolverStart prepareFromBoard(int color) { return prepareSolverFor(board, color); }

// Solves on the solver's global board and list. Because that state is checked to be unchanged
// afterwards, a test can prepare once and solve the same position again with other windows. The
// disc difference is a separate argument, so it need not match the discs on the board.
int solveChecked(const SolverStart& p, double alpha, double beta, int discDiff) {
    SolverSnapshot snapshot = takeSnapshot();
    int score = solveExact(solverBoard, alpha, beta, p.colour, p.empties, discDiff, 1);
    expectRestored(snapshot);
    return score;
}

// With the default full window the result is the exact score, not a bound.
int solveChecked(const SolverStart& p, double alpha = SOLVE_FULL_ALPHA,
                 double beta = SOLVE_FULL_BETA) {
    return solveChecked(p, alpha, beta, p.discDiff);
}

// The empties go to the side ahead: with 30 black discs, 20 white and 14 empties, black gets 10 +
// 14 = 24 and white -24. Equal counts give 0 however many squares are empty.
int finalDifference(int color) {
    DiscCount count = countDiscs();
    int diff = color == BLACK ? count.black - count.white : count.white - count.black;
    int empties = 64 - count.black - count.white;
    return diff > 0 ? diff + empties : diff < 0 ? diff - empties : 0;
}

// The exact score for color to move by plain minimax over the game board.
int minimax(int color, int opponentPassed) {
    // Each level keeps its own copy of the board and puts it back after each move, so the caller's
    // board is unchanged on return.
    Board saved;
    memcpy(saved, board, sizeof(Board));
    int best = NO_MOVE_YET;
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++) {
        if (!isLegalForColor(s, color)) continue;
        // The disc must be placed before flipFrom, which receives only the square and has to take
        // the color from the board.
        board[s] = color;
        flipFrom(s);
        // A move clears the pass flag, so only two passes in a row end the game.
        int score = -minimax(opponentOf(color), 0);
        memcpy(board, saved, sizeof(Board));
        if (score > best) best = score;
    }
    // NO_MOVE_YET has to lie below every real score; it also tells a side without moves from one
    // whose moves all lose.
    if (best != NO_MOVE_YET) return best;
    if (opponentPassed) return finalDifference(color);
    return -minimax(opponentOf(color), 1);
}

int hasMove(int color) {
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
        if (isLegalForColor(s, color)) return 1;
    return 0;
}

// Solves with the full window while recording. The length is reset first so that earlier events
// don't remain, and the events are copied out because the next recorded solve starts again at the
// beginning of solveTrace.
std::vector<SolveEvent> traceSolve(const SolverStart& p) {
    solveTraceOn = 1;
    solveTraceLength = 0;
    solveChecked(p);
    solveTraceOn = 0;
    return std::vector<SolveEvent>(solveTrace, solveTrace + solveTraceLength);
}

// The moves that the first call tried, in order.
std::vector<int> rootMoves(const std::vector<SolveEvent>& trace, int empties) {
    std::vector<int> squares;
    // Events with square 0 are calls, the others moves. The count of empties singles out the first
    // call, since each move leaves one fewer, but a pass keeps the count: in a position where the
    // first side must pass, the opponent's moves would be collected too.
    for (const SolveEvent& event : trace)
        if (event.square && event.empties == empties) squares.push_back(event.square);
    return squares;
}

int expectedVariant(int empties) {
    return empties >= 8 ? VARIANT_ORDERED : empties >= 5 ? VARIANT_PARITY : VARIANT_SIMPLE;
}

// The board for the two-empties cases: black to move, a1 flips b1..d1; the row in
// front of h8 decides who can take the last square.
void loadLastTwo(const char* lastRow) {
    // The text is 8 + 48 + 8 characters, so lastRow must have exactly eight, the last of them the
    // empty h8.
    resetGame();
    std::string text = "-OOOXXXX" + std::string(48, 'X') + lastRow;
    setBoard(text.c_str());
}

} // namespace

TEST(EndgameSolve, MatchesMinimaxInsideAndOutsideTheWindow) {
    int positions = 0;
    for (int empties = 1; empties <= 9; empties++) {
        for (unsigned seed = 1; seed <= 5; seed++) {
            resetGame();
            int color = playRandomGame(seed * 31 + empties, 64 - empties);
            SolverStart p = prepareFromBoard(color);
            int exact = minimax(color, 0);
            SCOPED_TRACE(boardText() + " empties " + std::to_string(p.empties));
            EXPECT_EQ(solveChecked(p), exact);
            EXPECT_EQ(solveChecked(p, exact - 0.5, exact + 0.5), exact);
            EXPECT_EQ(solveChecked(p, exact - 3, exact + 1), exact);
            // The whole window lies below the exact score, so the result is only a lower bound:
            // with an exact score of 6 the window is -3 to 5, and 5 or 6 is accepted.
            int high = solveChecked(p, exact - 9, exact - 1); // fails high
            EXPECT_GE(high, exact - 1);
            EXPECT_LE(high, exact);
            // Here the window lies above and the result is an upper bound: for 6 the window is 7
            // to 13, and 6 or 7 is accepted.
            int low = solveChecked(p, exact + 1, exact + 7); // fails low
            EXPECT_LE(low, exact + 1);
            EXPECT_GE(low, exact);
            positions++;
        }
    }
    EXPECT_EQ(positions, 45);
}

// A move that flips n discs changes the difference by 2n + 1, so a1 with its three flips adds 7.
// From 4 that makes 11: white's reply on h8 takes off 5 and leaves 6, black's own h8 adds 3 for
// 14, and an unplayable h8 adds 1 for 12. From -10 it makes -3, and the last empty goes to white
// for -4.
TEST(EndgameSolve, LastTwoEmptiesAreSettledWithoutRecursing) {
    struct Case {
        const char* lastRow; // a8..h8
        int discDiff;
        int expected;
    } cases[] = {
        {"XXXXOXX-", 4, 6},    // white takes h8 and flips f8, g8
        {"XXXXXXO-", 4, 14},   // white cannot; black flips g8 (from either square first)
        {"XXXXXXX-", 4, 12},   // nobody can: one empty goes to the side ahead
        {"XXXXXXX-", -10, -4}, // the same behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastRow);
        loadLastTwo(c.lastRow);
        SolverStart p = prepareFromBoard(BLACK);
        ASSERT_EQ(p.empties, 2);
        solveNodes = 0;
        EXPECT_EQ(solveChecked(p, SOLVE_FULL_ALPHA, SOLVE_FULL_BETA, c.discDiff), c.expected);
        // A count of one shows that the reply on the last square was scored inside the first call.
        EXPECT_EQ(solveNodes, 1);
    }
}

TEST(EndgameSolve, CutOffReturnsTheScoreUnclampedAfterTheFirstMove) {
    loadLastTwo("XXXXXXO-"); // h8 is tried first and scores 14
    SolverStart p = prepareFromBoard(BLACK);
    // With beta at 1 the result 14 shows that the score is not cut down to beta; with beta at 14
    // it shows that a score equal to beta already ends the search.
    for (double beta : {1.0, 14.0}) {
        SCOPED_TRACE(beta);
        solveTraceOn = 1;
        solveTraceLength = 0;
        EXPECT_EQ(solveChecked(p, SOLVE_FULL_ALPHA, beta, 4), 14);
        solveTraceOn = 0;
        std::vector<SolveEvent> trace(solveTrace, solveTrace + solveTraceLength);
        EXPECT_EQ(rootMoves(trace, 2), std::vector<int>{sq("h8")}); // a1 never tried
    }
}

TEST(EndgameSolve, NoMoveAboveAlphaGivesTheBestScoreBelowIt) {
    loadLastTwo("XXXXOXX-");
    SolverStart p = prepareFromBoard(BLACK);
    // The only move scores 6, below alpha, and 6 comes back instead of the bound 10.
    EXPECT_EQ(solveChecked(p, 10.0, 20.0, 4), 6);
}

TEST(EndgameSolve, FullBoardScoresTheDiscs) {
    resetGame();
    setBoard((std::string(40, 'X') + std::string(24, 'O')).c_str());
    EXPECT_EQ(scoreEndgameLeaf(), -16); // the computer holds white
    settings.computerPlaysBlack = 1;
    EXPECT_EQ(scoreEndgameLeaf(), 16);
    EXPECT_EQ(boardText(), std::string(40, 'X') + std::string(24, 'O'));
}

TEST(EndgameSolve, BlockedPositionGivesTheEmptiesToTheSideAhead) {
    struct Case {
        const char* squares;
        int expected;
    } cases[] = {
        // Black (the human) 30, white 20, 14 empties: -(10 + 14).
        {"XXX-O--OXX-X-XXXXXXXXXXX-XXXXX-OXXXXX-OOXXX---OO-O--OOOOOOOOOOOO", -24},
        // 25 each: a draw stays 0.
        {"O-OOOOO-OOOOO-XXO-OOO-XXOOOOO-XX-OOOO-XX---O-XXXXX-XXXXXXX-XXXXX", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.squares);
        resetGame();
        setBoard(c.squares);
        ASSERT_FALSE(hasMove(BLACK));
        ASSERT_FALSE(hasMove(WHITE));
        EXPECT_EQ(scoreEndgameLeaf(), c.expected);
        SolverStart p = prepareFromBoard(BLACK);
        std::vector<SolveEvent> trace = traceSolve(p);
        // The side passes, the opponent cannot move either: two calls, no move tried.
        ASSERT_EQ(trace.size(), 2u);
        EXPECT_EQ(trace[1].variant, VARIANT_ORDERED);
        EXPECT_EQ(trace[1].empties, 14);
    }
}

TEST(EndgameSolve, APassHandsTheMoveOverWithTheSameVariantAndEmpties) {
    // One position for each variant in which the side to move must pass.
    int found[3] = {0, 0, 0};
    // The game lengths give 2 to 12 empties. The search goes on until each variant has an example,
    // and the seed limit ends the loop if one never turns up; the last check then fails.
    for (unsigned seed = 1; seed < 20000 && !(found[0] && found[1] && found[2]); seed++) {
        resetGame();
        int discs = 52 + seed % 11;
        int color = playRandomGame(seed, discs);
        if (hasMove(color) || !hasMove(opponentOf(color))) continue;
        SolverStart p = prepareFromBoard(color);
        int variant = expectedVariant(p.empties);
        // The ordered variant is limited to 10 empties because plain minimax, which has no
        // cutoffs, has to solve the same position below.
        if (found[variant] || (variant == VARIANT_ORDERED && p.empties > 10)) continue;
        found[variant] = 1;
        SCOPED_TRACE(boardText() + " empties " + std::to_string(p.empties));
        std::vector<SolveEvent> trace = traceSolve(p);
        ASSERT_GE(trace.size(), 3u);
        EXPECT_EQ(trace[0].square, 0);
        EXPECT_EQ(trace[1].square, 0); // the pass: a second call before any move
        EXPECT_EQ(trace[1].variant, variant);
        EXPECT_EQ(trace[1].empties, p.empties);
        EXPECT_NE(trace[2].square, 0);
        EXPECT_EQ(solveChecked(p), minimax(color, 0));
    }
    EXPECT_TRUE(found[0] && found[1] && found[2]);
}

TEST(EndgameSolve, EveryCallUsesTheVariantOfItsEmpties) {
    // 4 and 5, and 7 and 8, lie on either side of the two limits between variants.
    for (int empties : {4, 5, 7, 8, 10}) {
        SCOPED_TRACE(empties);
        resetGame();
        int color = playRandomGame(100 + empties, 64 - empties);
        SolverStart p = prepareFromBoard(color);
        ASSERT_EQ(p.empties, empties);
        std::vector<SolveEvent> trace = traceSolve(p);
        EXPECT_EQ(trace[0].variant, expectedVariant(empties));
        int calls = 0;
        for (const SolveEvent& event : trace)
            if (!event.square) {
                EXPECT_EQ(event.variant, expectedVariant(event.empties)) << event.empties;
                calls++;
            }
        EXPECT_GT(calls, 1);
    }
}

TEST(EndgameSolve, FastestFirstTriesEqualKeysInTheOrderTheExchangeLeaves) {
    // Black's moves in list order: c1, d3, g4, leaving white 2, 2 and 1 replies.
    resetGame();
    setBoard("XX-XXX-OXOXOXXX-XXX-XXXXXX-XXX-XXXXXXOXXXXXXOXXX-X-XXXXXXXXXOXXX");
    SolverStart p = prepareFromBoard(BLACK);
    ASSERT_EQ(p.empties, 8);
    std::vector<SolveEvent> trace = traceSolve(p);
    // g4 leaves the fewest replies and changes places with c1 at the head, which puts c1 behind
    // d3. A stable sort would give g4, c1, d3.
    std::vector<int> expected = {sq("g4"), sq("d3"), sq("c1")};
    EXPECT_EQ(rootMoves(trace, 8), expected);
}

TEST(EndgameSolve, ParityTriesTheOddRegionsFirstThenTheOthersInListOrder) {
    int reordered = 0;
    for (unsigned seed = 1; seed <= 40; seed++) {
        resetGame();
        int color = playRandomGame(seed * 13, 57 + seed % 3);
        SolverStart p = prepareFromBoard(color);
        // Without a move the first side would pass, and rootMoves would return the opponent's
        // moves.
        if (p.empties < 5 || p.empties > 7 || !hasMove(color)) continue;
        SCOPED_TRACE(boardText());
        std::vector<int> inListOrder, expected, others;
        for (EmptyCell* node = emptyList.next; node; node = node->next) {
            if (!isLegalForColor(node->square, color)) continue;
            inListOrder.push_back(node->square);
            (node->regionBit & oddRegions ? expected : others).push_back(node->square);
        }
        expected.insert(expected.end(), others.begin(), others.end());
        std::vector<SolveEvent> trace = traceSolve(p);
        EXPECT_EQ(rootMoves(trace, p.empties), expected);
        reordered += expected != inListOrder;
    }
    // If parity never changed the order, plain list order would pass as well, so some positions
    // must really differ.
    EXPECT_GT(reordered, 2);
}

TEST(EndgameSolve, SwappingColoursAndSidesKeepsTheLeafScore) {
    for (unsigned seed = 1; seed <= 6; seed++) {
        resetGame();
        playRandomGame(seed * 7, 50 + seed);
        std::string original = boardText();
        int score = scoreEndgameLeaf();
        std::string swapped = original;
        for (char& c : swapped) c = c == 'X' ? 'O' : c == 'O' ? 'X' : c;
        setBoard(swapped.c_str());
        settings.computerPlaysBlack = 1;
        EXPECT_EQ(scoreEndgameLeaf(), score) << original;
    }
}

TEST(EndgameSolve, EvaluationInEndgameModeIsTheComputersExactResult) {
    // FForum problem 1: black to move wins by 18, so a computer holding white scores -18.
    resetGame();
    const char* squares = "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO--";
    setBoard(squares);
    int heuristic = evaluatePosition();
    gameState.endgameMode = 1;
    EXPECT_EQ(evaluatePosition(), -18);
    // Were the heuristic also -18, the check above could pass without the endgame mode having any
    // effect.
    EXPECT_NE(heuristic, -18);
    EXPECT_EQ(boardText(), squares);
}

TEST(EndgameSolve, ReproducesTheBestScoreOfEveryFForumProblemOneToNineteen) {
    std::vector<Problem> problems = readProblemFile("fforum-1-19.obf");
    for (size_t i = 0; i < problems.size(); i++) {
        SCOPED_TRACE(i + 1);
        resetGame();
        loadPositionForComputer(problems[i].position);
        SolverStart p = prepareFromBoard(problems[i].position.sideToMove);
        EXPECT_EQ(solveChecked(p), problems[i].moves[0].score); // the best comes first
    }
    // An empty list would skip the loop and its checks, so the count is checked too.
    EXPECT_EQ(problems.size(), 19u);
}
