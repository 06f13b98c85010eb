// The 32-bit build's flips and legal squares, two rays or two directions to an SSE2
// register, against the 64-bit forms: on every square of random positions of every
// density, and on lines that run to the edge in each direction: all the opponent's,
// closed by the mover, or left open.
#include <gtest/gtest.h>

#include "fast/bitboard.h"
#include "fast/bits_in_pairs.h"
#include "tests/test_support.h"

static void expectFlipsAsTheWholeMasks(Bits own, Bits opp) {
    for (int bit = 0; bit < 64; bit++)
        ASSERT_EQ(flipsByPairs(own, opp, RAYS.rays[bit]), flipsOf(own, opp, bit))
            << std::hex << own << " " << opp << " on bit " << std::dec << bit;
}

TEST(BitsInPairs, FlipsAndMovesAsTheWholeMasksOnRandomPositions) {
    uint64_t state = 0x2545F4914F6CDD1DULL;
    for (int i = 0; i < 4000; i++) {
        Bits occupied = nextTestMask(state);
        if (i % 3 == 1) occupied &= occupied >> 19; // sparser
        if (i % 3 == 2) occupied |= occupied << 29; // fuller
        Bits own = occupied & nextTestMask(state);
        if (i % 5 == 0) own &= own >> 11; // the mover with few discs
        expectFlipsAsTheWholeMasks(own, occupied & ~own);
        ASSERT_EQ(legalMovesByPairs(own, occupied & ~own), legalMoves(own, occupied & ~own))
            << std::hex << own << " " << (occupied & ~own);
        ASSERT_EQ(legalMovesByPairs(occupied & ~own, own), legalMoves(occupied & ~own, own))
            << std::hex << (occupied & ~own) << " " << own;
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
