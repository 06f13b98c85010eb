// Counting, scanning and gathering the bits of a 64-bit mask on its two 32-bit halves:
// the 32-bit build's forms, where a 64-bit multiply, bit scan or variable shift takes
// several instructions or a library call. The 64-bit build compiles them too, so that
// its tests hold them against the 64-bit forms.
#pragma once

#include <stdint.h>

#include "fast/copies.h"

namespace DOVREL_COPY {

inline uint32_t lowHalf(uint64_t x) { return (uint32_t)x; }
inline uint32_t highHalf(uint64_t x) { return (uint32_t)(x >> 32); }

// The set bits counted in place, for processors without the count instruction.
inline int halfBitCount(uint32_t x) {
    x -= (x >> 1) & 0x55555555u;
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return (int)((x * 0x01010101u) >> 24);
}
inline int bitCountByHalves(uint64_t x) { return halfBitCount(lowHalf(x)) + halfBitCount(highHalf(x)); }

// The index of the lowest set bit of x (not 0). The half is chosen by selects rather
// than a branch, which a loop over the moves would mispredict often.
inline int lowestBitByHalves(uint64_t x) {
    uint32_t low = lowHalf(x), word = low ? low : highHalf(x);
    return __builtin_ctz(word) + (low ? 0 : 32);
}

// The highest set bit of x (not 0) as a mask.
inline uint64_t highestBitByHalves(uint64_t x) {
    uint32_t high = highHalf(x), bit = 0x80000000u >> __builtin_clz(high ? high : lowHalf(x));
    return high ? (uint64_t)bit << 32 : bit;
}

// The discs of a line with one square per column (a diagonal) as eight bits, one per
// column: the rows fold onto each other by OR.
inline int diagonalBitsByHalves(uint64_t discs, uint64_t line) {
    uint32_t x = lowHalf(discs & line) | highHalf(discs & line);
    x |= x >> 16;
    return (int)((x | (x >> 8)) & 0xFF);
}

// The discs of a column as eight bits, one per row: the multiply moves the bit of
// row r (at 8r of a half) to bit 24 + r.
inline int columnBitsByHalves(uint64_t discs, int column) {
    const uint32_t GATHER = 0x01020408u;
    uint32_t low = (lowHalf(discs) >> column) & 0x01010101u;
    uint32_t high = (highHalf(discs) >> column) & 0x01010101u;
    return (int)(((low * GATHER) >> 24) | (((high * GATHER) >> 24) << 4));
}

// The bits (x >> shift) & (2^width - 1) of a slice that lies within one half (a run of
// one row's columns does).
inline uint32_t sliceBitsByHalves(uint64_t x, int shift, int width) {
    uint32_t half = shift >= 32 ? highHalf(x) : lowHalf(x);
    return (half >> (shift & 31)) & ((1u << width) - 1);
}

// The discs of a row as eight bits, one per column.
inline int rowBitsByHalves(uint64_t discs, int row) {
    uint32_t half = row < 4 ? lowHalf(discs) : highHalf(discs);
    return (int)((half >> (8 * (row & 3))) & 0xFF);
}

} // namespace DOVREL_COPY
