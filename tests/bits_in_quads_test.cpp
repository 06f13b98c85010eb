// The flips and legal squares with four directions to a 256-bit register (the legal
// squares also with the masks entering by halves, as in the 32-bit build), against
// the rules walked square by square: on every square of random positions of every
// density, and on lines that run to the edge in each direction (all the opponent's,
// closed by the mover, or left open). Skipped where the processor lacks the registers.
#include <gtest/gtest.h>

#include "fast/bitboard.h"
#include "fast/bits_in_quads.h"
#include "tests/test_support.h"

#if defined(__x86_64__)

static const int ROW_STEP[DIRECTION_TOTAL] = {0, 0, 1, -1, 1, 1, -1, -1};
static const int COLUMN_STEP[DIRECTION_TOTAL] = {1, -1, 0, 0, 1, -1, 1, -1};

// The discs turned by a move of own on the bit, one direction after the other.
static Bits flipsWalked(Bits own, Bits opp, int bit) {
    Bits flips = 0;
    for (int d = 0; d < DIRECTION_TOTAL; d++) {
        Bits line = 0;
        int row = bit / 8 + ROW_STEP[d], column = bit % 8 + COLUMN_STEP[d];
        for (; row >= 0 && row < 8 && column >= 0 && column < 8 && (opp >> (8 * row + column) & 1);
             row += ROW_STEP[d], column += COLUMN_STEP[d])
            line |= bitAt(8 * row + column);
        if (row >= 0 && row < 8 && column >= 0 && column < 8 && (own >> (8 * row + column) & 1))
            flips |= line;
    }
    return flips;
}

static Bits legalMovesWalked(Bits own, Bits opp) {
    Bits moves = 0;
    for (int bit = 0; bit < 64; bit++)
        if (!((own | opp) >> bit & 1) && flipsWalked(own, opp, bit)) moves |= bitAt(bit);
    return moves;
}

static void expectAsWalked(Bits own, Bits opp) {
    for (int bit = 0; bit < 64; bit++)
        ASSERT_EQ(flipsByQuads(own, opp, bit), flipsWalked(own, opp, bit))
            << std::hex << own << " " << opp << " on bit " << std::dec << bit;
    Bits moves = legalMovesWalked(own, opp);
    ASSERT_EQ(legalMovesByQuads(own, opp), moves) << std::hex << own << " " << opp;
    ASSERT_EQ(legalMovesByQuadsFromHalves(own, opp), moves) << std::hex << own << " " << opp;
}

static int quadsRunHere() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

TEST(BitsInQuads, FlipsAndMovesAsWalkedOnRandomPositions) {
    if (!quadsRunHere()) GTEST_SKIP() << "no 256-bit vectors on this processor";
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 3000; i++) {
        TestDiscs discs = nextTestDiscs(state, i);
        expectAsWalked(discs.own, discs.opp);
        expectAsWalked(discs.opp, discs.own);
    }
}

TEST(BitsInQuads, FlipsAndMovesOfLinesToTheEdge) {
    if (!quadsRunHere()) GTEST_SKIP() << "no 256-bit vectors on this processor";
    for (int bit = 0; bit < 64; bit++)
        for (int d = 0; d < DIRECTION_TOTAL; d++) {
            Bits ray = RAYS.rays[bit][d];
            Bits lowest = ray & (0 - ray), highest = highestBitOf(ray | 1) & ray;
            expectAsWalked(0, ray);                       // no stop before the edge
            expectAsWalked(lowest, ray & ~lowest);        // closed at one end
            expectAsWalked(highest, ray & ~highest);      // or the other
            expectAsWalked(bitAt(bit), ray & ~highest);   // the mover on the square
            expectAsWalked(bitAt(bit) | highest, ray & ~highest & ~lowest);
        }
}

#endif
