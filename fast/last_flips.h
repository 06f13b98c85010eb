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

// A line's discs as eight bits, one per column (diagonals) or row (columns); the
// 32-bit build gathers them on 32-bit halves, without 64-bit multiplies.
#ifdef __i386__
inline int columnBitsOf(Bits discs, Bits line) { return diagonalBitsByHalves(discs, line); }
inline int rowBitsOfColumn(Bits discs, int column) { return columnBitsByHalves(discs, column); }
inline int rowBitsOf(Bits discs, int row) { return rowBitsByHalves(discs, row); }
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
