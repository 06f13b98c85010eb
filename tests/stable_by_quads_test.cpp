// The evaluation's stable discs with the four lines of a square in one 256-bit
// register, against the reference's isStableDisc square by square on boards filled at
// random and on positions of random games, and against the 64-bit form on random masks
// of every density, full boards and boards with one empty square (full lines
// everywhere but through it). Skipped where the processor lacks the registers.
#include <gtest/gtest.h>

#include <string.h>

#include "engine/reference_adapter.h"
#include "fast/bitboard.h"
#include "fast/fast_eval.h"
#include "fast/stable_by_quads.h"
#include "rules/board.h"
#include "tests/test_support.h"
#include "verify/verify.h"

#if defined(__x86_64__)

static int quadsRunHere() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

static void expectStableAsTheReference(const Position& position) {
    Bits black, white;
    loadMoverBits(position.cells, BLACK, &black, &white);
    Bits stable = lineStableDiscsByQuads(black, white);
    ReferenceEvaluation reference = referenceEvaluation(position);
    for (int bit = 0; bit < 64; bit++) {
        int square = squareOfBit(bit);
        if (position.cells[square] == EMPTY) continue;
        ASSERT_EQ((int)(stable >> bit & 1), reference.stable[square])
            << std::hex << black << " " << white << std::dec << " square " << square;
    }
}

TEST(StableByQuads, AsTheReferenceOnArbitraryBoards) {
    if (!quadsRunHere()) GTEST_SKIP() << "no 256-bit vectors on this processor";
    unsigned state = 4321;
    for (int n = 0; n < 20000; n++) {
        Position position;
        for (int i = 0; i < BOARD_CELLS; i++) position.cells[i] = EMPTY;
        int fill = (int)(nextRandom(&state) % 101), whiteShare = (int)(nextRandom(&state) % 101);
        for (int bit = 0; bit < 64; bit++) {
            if ((int)(nextRandom(&state) % 100) >= fill) continue;
            position.cells[squareOfBit(bit)] =
                (int)(nextRandom(&state) % 100) < whiteShare ? WHITE : BLACK;
        }
        position.sideToMove = BLACK;
        expectStableAsTheReference(position);
    }
}

TEST(StableByQuads, AsTheReferenceInPlayedGames) {
    if (!quadsRunHere()) GTEST_SKIP() << "no 256-bit vectors on this processor";
    for (unsigned seed = 1; seed <= 400; seed++) {
        resetGame();
        Position position;
        position.sideToMove = playRandomGame(seed, 30 + (int)(seed % 35));
        memcpy(position.cells, board, sizeof(Board));
        expectStableAsTheReference(position);
    }
}

TEST(StableByQuads, AsTheWholeMasks) {
    if (!quadsRunHere()) GTEST_SKIP() << "no 256-bit vectors on this processor";
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 200000; i++) {
        Bits occupied = nextTestMask(state);
        if (i % 4 == 1) occupied |= occupied << 23 | occupied >> 17; // fuller
        if (i % 4 == 2) occupied = ~bitAt(i % 64);
        if (i % 4 == 3 && i % 8 != 3) occupied = ~(Bits)0;
        Bits black = occupied & nextTestMask(state);
        if (i % 7 == 0) black &= black >> 9; // few black discs
        Bits white = occupied & ~black;
        ASSERT_EQ(lineStableDiscsByQuads(black, white), lineStableDiscs(black, white))
            << std::hex << black << " " << white;
    }
}

#endif
