// Boards that a GUI's board set-up allows and no game reaches, with empty centre
// squares among them: the fast engine solves them exactly and searches them as the
// reference midgame search does.
#include <gtest/gtest.h>

#include <string.h>

#include "engine/computer.h"
#include "engine/move_values.h"
#include "fast/bitboard.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/notation.h"
#include "rules/position_load.h"
#include "tests/test_support.h"

namespace {

unsigned nextNumber(unsigned* state) {
    *state = *state * 1103515245u + 12345u;
    return *state >> 16;
}

// Random discs with the given empties, at least one of them a centre square.
void setUpBoard(unsigned* state, int empties) {
    for (int i = 0; i < BOARD_CELLS; i++) board[i] = EMPTY;
    for (int i = 0; i < 64; i++) board[squareAt(i / 8, i % 8)] = nextNumber(state) % 2 ? WHITE : BLACK;
    board[CENTRE_SQUARES[nextNumber(state) % CENTRE_SQUARE_COUNT]] = EMPTY;
    for (int placed = 1; placed < empties;) {
        int square = squareAt((int)(nextNumber(state) % 8), (int)(nextNumber(state) % 8));
        if (board[square] != EMPTY) board[square] = EMPTY, placed++;
    }
}

// The final disc difference for the color under perfect play, by plain minimax over
// the game board, the empties to the side ahead.
int minimax(int color) {
    int best = -65, moved = 0;
    Board saved;
    memcpy(saved, board, sizeof(Board));
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (!isLegalForColor(square, color)) continue;
        moved = 1;
        board[square] = color;
        flipFrom(square);
        int value = -minimax(opponentOf(color));
        memcpy(board, saved, sizeof(Board));
        if (value > best) best = value;
    }
    if (moved) return best;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(square, opponentOf(color))) return -minimax(opponentOf(color));
    DiscCount count = countDiscs();
    int own = color == BLACK ? count.black : count.white, opp = count.black + count.white - own;
    int empties = 64 - own - opp;
    return own > opp ? own - opp + empties : own < opp ? own - opp - empties : 0;
}

} // namespace

TEST(SetUpBoards, TheFastSolverSolvesBoardsWithAnEmptyCentre) {
    unsigned state = 1224;
    for (int b = 0; b < 60; b++) {
        setUpBoard(&state, 2 + b % 8);
        int color = b % 2 ? WHITE : BLACK;
        Bits own, opp;
        loadMoverBits(board, color, &own, &opp);
        Board before;
        memcpy(before, board, sizeof(Board));
        int expected = minimax(color);
        EXPECT_EQ(exactValueWithin(own, opp, -SOLVE_WINDOW, SOLVE_WINDOW), expected) << b;
        EXPECT_EQ(solveExactly(own, opp).value, expected) << b;
        EXPECT_EQ(memcmp(before, board, sizeof(Board)), 0);
    }
}

TEST(SetUpBoards, TheFastMidgameSearchGivesTheReferencesValues) {
    unsigned state = 2412;
    for (int b = 0; b < 24; b++) {
        setUpBoard(&state, 20 + b);
        settings.computerPlaysBlack = b % 2;
        for (int depth = 1; depth <= 3; depth += 2) {
            RootValue fast[MAX_ROOT_MOVES], reference[MAX_ROOT_MOVES];
            ValuedRoot root = {computerPosition(), depth, 0, FAST_ENGINE};
            int n = bestComputerMoves(root, MAX_ROOT_MOVES, fast);
            root.engine = REFERENCE_ENGINE;
            ASSERT_EQ(bestComputerMoves(root, MAX_ROOT_MOVES, reference), n) << b;
            for (int k = 0; k < n; k++) {
                EXPECT_EQ(fast[k].move, reference[k].move) << b << " " << depth << " " << k;
                EXPECT_EQ(fast[k].value, reference[k].value) << b << " " << depth << " " << k;
            }
        }
    }
}
