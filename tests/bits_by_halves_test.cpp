// The 32-bit build's forms of counting, scanning and gathering bits on 32-bit halves
// against the 64-bit forms of the 64-bit build, on single bits, masks that fill one
// half or cross between the halves, and random masks of every density; and its node
// count on two 32-bit words.
#include <gtest/gtest.h>

#include <vector>

#include "fast/bitboard.h"
#include "fast/bits_by_halves.h"
#include "fast/last_flips.h"
#include "fast/pattern_eval.h"
#include "fast/split_point.h"
#include "tests/test_support.h"

static std::vector<Bits> testMasks() {
    std::vector<Bits> masks = {~(Bits)0, 0xFFFFFFFFULL, 0xFFFFFFFF00000000ULL, 0x80000001ULL,
                               0x100000000ULL, 0x8000000000000000ULL};
    for (int bit = 0; bit < 64; bit++) {
        masks.push_back(bitAt(bit));
        masks.push_back(bitAt(bit) | bitAt(63 - bit));
        masks.push_back(~(Bits)0 << bit);
    }
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 3000; i++) {
        Bits x = nextTestMask(state);
        if (i % 3 == 1) x &= x >> 17; // sparser
        if (i % 3 == 2) x |= x << 23; // fuller
        masks.push_back(x);
    }
    return masks;
}

TEST(BitsByHalves, CountAndScansAsTheWholeMask) {
    for (Bits x : testMasks()) {
        EXPECT_EQ(bitCountByHalves(x), __builtin_popcountll(x)) << std::hex << x;
        if (!x) continue;
        EXPECT_EQ(lowestBitByHalves(x), __builtin_ctzll(x)) << std::hex << x;
        EXPECT_EQ(highestBitByHalves(x), (Bits)1 << (63 - __builtin_clzll(x))) << std::hex << x;
    }
}

TEST(BitsByHalves, LineBitsAsTheMultiplies) {
    for (Bits discs : testMasks()) {
        for (int i = 0; i < 8; i++) {
            EXPECT_EQ(columnBitsByHalves(discs, i),
                      (int)((((discs >> i) & FILE_A) * 0x0102040810204080ULL) >> 56))
                << std::hex << discs << " column " << i;
            EXPECT_EQ(rowBitsByHalves(discs, i), (int)((discs >> (8 * i)) & 0xFF))
                << std::hex << discs << " row " << i;
        }
        for (int bit = 0; bit < 64; bit++)
            for (Bits line : {LAST_FLIPS.diagonalUp[bit], LAST_FLIPS.diagonalDown[bit]})
                ASSERT_EQ(diagonalBitsByHalves(discs, line), (int)(((discs & line) * FILE_A) >> 56))
                    << std::hex << discs << " " << line;
    }
}

TEST(BitsByHalves, PatternSlicesAsTheWholeMaskShifted) {
    for (const PatternInstance& p : PATTERNS.instances) {
        if (p.source == FROM_DIAGONAL) {
            for (Bits discs : testMasks())
                ASSERT_EQ(diagonalBitsByHalves(discs, p.diagonal),
                          (int)(((discs & p.diagonal) * FILE_A) >> 56));
            continue;
        }
        for (int i = 0; i < p.sliceCount; i++) {
            int shift = p.slices[i].shift, width = p.slices[i].width;
            ASSERT_EQ(shift / 32, (shift + width - 1) / 32) << "a slice across the halves";
            for (Bits x : testMasks())
                ASSERT_EQ(sliceBitsByHalves(x, shift, width), (x >> shift) & ((1u << width) - 1))
                    << std::hex << x << std::dec << " shift " << shift << " width " << width;
        }
    }
}

// The 32-bit build's node count on two words: counted up and down across the carry
// between the words, as a 64-bit count is.
TEST(BitsByHalves, NodeCountCarriesBetweenTheWords) {
    for (long long start : {0LL, 0xFFFFFFFELL, 0xFFFFFFFFLL, 0x100000000LL, 0x1FFFFFFFFLL,
                            0x123456789ALL}) {
        NodeCountByHalves count;
        count = start;
        long long expected = start;
        for (int i = 0; i < 3; i++) {
            count++, expected++;
            ASSERT_EQ((long long)count, expected) << std::hex << start;
        }
        for (int i = 0; i < 5; i++) {
            count--, expected--;
            ASSERT_EQ((long long)count, expected) << std::hex << start;
        }
    }
}
