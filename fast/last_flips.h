// Flips on the last empty square. With one empty the board is otherwise full, so
// along each of the four lines through the square the flips depend on the mover's
// discs on that line alone: eight bits looked up in a table. Squares off a short
// diagonal read as the opponent's, which is harmless: they lie beyond the ends of
// the line, where an unbounded run turns nothing anyway.
#pragma once

#include <stdint.h>

#include "fast/bitboard.h"
#include "fast/copies.h"

struct LastFlipTable {
    uint8_t count[8][256]; // flips at a position 0..7 of a full line, by the mover's discs
    Bits diagonalUp[64];   // the a1-h8 diagonal through each square
    Bits diagonalDown[64]; // the other diagonal through each square
};
extern const LastFlipTable LAST_FLIPS;

namespace DOVREL_COPY {

// A line's discs as eight bits, one per column (diagonals) or row (columns).
#ifdef __i386__
// In 32-bit halves, without 64-bit multiplies: a diagonal has one square per column,
// so its rows fold onto each other by OR.
inline int columnBitsOf(Bits discs, Bits line) {
    uint32_t x = (uint32_t)(discs & line) | (uint32_t)((discs & line) >> 32);
    x |= x >> 16;
    return (int)((x | (x >> 8)) & 0xFF);
}
// The column's bit of row r (at 8r of a half) moves to bit 24 + r by the multiply.
inline int rowBitsOfColumn(Bits discs, int column) {
    const uint32_t GATHER = 0x01020408u;
    uint32_t low = ((uint32_t)discs >> column) & 0x01010101u;
    uint32_t high = ((uint32_t)(discs >> 32) >> column) & 0x01010101u;
    return (int)(((low * GATHER) >> 24) | (((high * GATHER) >> 24) << 4));
}
inline int rowBitsOf(Bits discs, int row) {
    uint32_t half = row < 4 ? (uint32_t)discs : (uint32_t)(discs >> 32);
    return (int)((half >> (8 * (row & 3))) & 0xFF);
}
#else
inline int columnBitsOf(Bits discs, Bits line) { return (int)(((discs & line) * FILE_A) >> 56); }
inline int rowBitsOfColumn(Bits discs, int column) {
    return (int)((((discs >> column) & FILE_A) * 0x0102040810204080ULL) >> 56);
}
inline int rowBitsOf(Bits discs, int row) { return (int)((discs >> (8 * row)) & 0xFF); }
#endif

// The number of discs that a move of the side owning discs on the bit turns, when
// every other square of the board is occupied.
inline int lastFlipCount(Bits discs, int bit) {
    int row = bit >> 3, column = bit & 7;
    return LAST_FLIPS.count[column][rowBitsOf(discs, row)] +
           LAST_FLIPS.count[row][rowBitsOfColumn(discs, column)] +
           LAST_FLIPS.count[column][columnBitsOf(discs, LAST_FLIPS.diagonalUp[bit])] +
           LAST_FLIPS.count[column][columnBitsOf(discs, LAST_FLIPS.diagonalDown[bit])];
}

} // namespace DOVREL_COPY
