// The 32-bit build's flips, legal squares and stable discs, with two rays, two
// directions or two colours to an SSE2 register, against the 64-bit forms: on every
// square of random positions of every density, and on lines that run to the edge in
// each direction: all the opponent's, closed by the mover, or left open.
#include <gtest/gtest.h>

#include "fast/bitboard.h"
#include "fast/bits_in_pairs.h"
#include "fast/fast_eval.h"
#include "fast/stable_by_pairs.h"
#include "tests/test_support.h"

// The flips alone, and with the opponent's replies after the move.
static void expectFlipsAsTheWholeMasks(Bits own, Bits opp) {
    for (int bit = 0; bit < 64; bit++) {
        Bits flips = flipsOf(own, opp, bit);
        Bits replies = legalMoves(opp & ~flips, own | flips | bitAt(bit)), pairReplies = 0;
        ASSERT_EQ(flipsByPairs(own, opp, RAYS.rays[bit]), flips)
            << std::hex << own << " " << opp << " on bit " << std::dec << bit;
        ASSERT_EQ(flipsAndRepliesByPairs(own, opp, RAYS.rays[bit], bit, &pairReplies), flips);
        ASSERT_EQ(pairReplies, replies) << "replies: " << std::hex << own << " " << opp << " on bit "
                                        << std::dec << bit;
    }
}

TEST(BitsInPairs, FlipsAndMovesAsTheWholeMasksOnRandomPositions) {
    uint64_t state = 0x2545F4914F6CDD1DULL;
    for (int i = 0; i < 4000; i++) {
        TestDiscs discs = nextTestDiscs(state, i);
        expectFlipsAsTheWholeMasks(discs.own, discs.opp);
        ASSERT_EQ(legalMovesByPairs(discs.own, discs.opp), legalMoves(discs.own, discs.opp))
            << std::hex << discs.own << " " << discs.opp;
        ASSERT_EQ(legalMovesByPairs(discs.opp, discs.own), legalMoves(discs.opp, discs.own))
            << std::hex << discs.opp << " " << discs.own;
    }
}

TEST(BitsInPairs, FlipsAndMovesOfLinesToTheEdge) {
    for (int bit = 0; bit < 64; bit++)
        for (int d = 0; d < DIRECTION_TOTAL; d++) {
            Bits ray = RAYS.rays[bit][d];
            expectFlipsAsTheWholeMasks(0, ray);                    // no stop before the edge
            expectFlipsAsTheWholeMasks(ray & (0 - ray), ray & (ray - 1)); // closed at the lowest
            expectFlipsAsTheWholeMasks(highestBitOf(ray | 1) & ray, ray & ~highestBitOf(ray | 1));
            // The mover on the square, the opponent along the ray but one square of
            // either end, which is left empty.
            for (Bits gap : {Bits(0), highestBitOf(ray | 1) & ray, ray & (0 - ray)})
                ASSERT_EQ(legalMovesByPairs(bitAt(bit), ray & ~gap), legalMoves(bitAt(bit), ray & ~gap))
                    << "bit " << bit << " direction " << d;
        }
}

// The evaluation's stable discs with both colours in one register, against the 64-bit
// form: random boards of every density, full boards and boards with one empty square
// (full lines everywhere but through it).
TEST(BitsInPairs, StableDiscsAsTheWholeMasks) {
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20000; i++) {
        Bits occupied = nextTestMask(state);
        if (i % 4 == 1) occupied |= occupied << 23 | occupied >> 17; // fuller
        if (i % 4 == 2) occupied = ~bitAt(i % 64);
        if (i % 4 == 3) occupied = ~(Bits)0;
        Bits black = occupied & nextTestMask(state);
        if (i % 7 == 0) black &= black >> 9; // few black discs
        Bits white = occupied & ~black;
        ASSERT_EQ(lineStableDiscsByPairs(black, white), lineStableDiscs(black, white))
            << std::hex << black << " " << white;
    }
}
