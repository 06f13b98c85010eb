// The position as two 64-bit masks, one bit per square (bit 8*row + column, a1 is
// bit 0), with move generation and flips by whole-board shifts.
#pragma once

#include <stdint.h>

#include "fast/bits_by_halves.h"
#include "fast/bits_in_pairs.h"
#include "fast/bits_in_quads.h"
#include "fast/copies.h"

typedef uint64_t Bits;

const Bits FILE_A = 0x0101010101010101ULL;
const Bits FILE_H = 0x8080808080808080ULL;
const Bits NOT_FILE_A = ~FILE_A;
const Bits NOT_FILE_H = ~FILE_H;
const Bits INNER_FILES = 0x7E7E7E7E7E7E7E7EULL;
const Bits RANK_1 = 0x00000000000000FFULL;
const Bits RANK_8 = 0xFF00000000000000ULL;
const Bits CORNER_BITS = 0x8100000000000081ULL;
const Bits CENTRE_BITS = 0x0000001818000000ULL; // d4, e4, d5 and e5
const int NO_BIT = 64;

// The eight neighbour steps.
enum Direction { EAST, WEST, SOUTH, NORTH, SOUTH_EAST, SOUTH_WEST, NORTH_EAST, NORTH_WEST };
const int DIRECTION_TOTAL = 8;

// The tables exist once; the inline functions once in each copy of the hot code.
namespace DOVREL_COPY {

#ifdef __POPCNT__
inline int bitCount(Bits x) { return __builtin_popcountll(x); }
#elif defined(__i386__)
// Without the processor's count instruction the library call is slow: count in place.
inline int bitCount(Bits x) { return bitCountByHalves(x); }
#else
inline int bitCount(Bits x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return (int)((x * 0x0101010101010101ULL) >> 56);
}
#endif
inline Bits bitAt(int bit) { return (Bits)1 << bit; }
// The lowest set bit's index and the highest set bit of x (not 0); the 32-bit build
// scans one half (GCC may call a library routine for a 64-bit scan there).
#ifdef __i386__
inline int lowestBit(Bits x) { return lowestBitByHalves(x); }
inline Bits highestBitOf(Bits x) { return highestBitByHalves(x); }
#else
inline int lowestBit(Bits x) { return __builtin_ctzll(x); }
inline Bits highestBitOf(Bits x) { return bitAt(63 - __builtin_clzll(x)); }
#endif

// The game board's square index (10..80) of a bit.
inline int squareOfBit(int bit) { return 10 + 9 * (bit >> 3) + (bit & 7); }

// Each shift moves every bit one square that way and drops those that would leave
// the board.

inline Bits shiftEast(Bits x) { return (x << 1) & NOT_FILE_A; }
inline Bits shiftWest(Bits x) { return (x >> 1) & NOT_FILE_H; }
inline Bits shiftSouth(Bits x) { return x << 8; }
inline Bits shiftNorth(Bits x) { return x >> 8; }
inline Bits shiftSouthEast(Bits x) { return (x << 9) & NOT_FILE_A; }
inline Bits shiftSouthWest(Bits x) { return (x << 7) & NOT_FILE_H; }
inline Bits shiftNorthEast(Bits x) { return (x >> 7) & NOT_FILE_A; }
inline Bits shiftNorthWest(Bits x) { return (x >> 9) & NOT_FILE_H; }

inline Bits shiftToward(Bits x, int direction) {
    switch (direction) {
    case EAST:
        return shiftEast(x);
    case WEST:
        return shiftWest(x);
    case SOUTH:
        return shiftSouth(x);
    case NORTH:
        return shiftNorth(x);
    case SOUTH_EAST:
        return shiftSouthEast(x);
    case SOUTH_WEST:
        return shiftSouthWest(x);
    case NORTH_EAST:
        return shiftNorthEast(x);
    default:
        return shiftNorthWest(x);
    }
}

// The opponent's discs reached from own by steps of one shift (to the left, toward
// higher bits, or to the right, toward lower bits), doubled twice over (Kogge-Stone):
// each line of up to six discs in four shifts instead of six.
#define DOVREL_MOVES_BY_LEFT_SHIFT(shift, mask)                                                    \
    do {                                                                                           \
        Bits m = (mask), t = m & (own << (shift));                                                 \
        t |= m & (t << (shift));                                                                   \
        Bits pair = m & (m << (shift));                                                            \
        t |= pair & (t << (2 * (shift)));                                                          \
        t |= pair & (t << (2 * (shift)));                                                          \
        moves |= t << (shift);                                                                     \
    } while (0)
#define DOVREL_MOVES_BY_RIGHT_SHIFT(shift, mask)                                                   \
    do {                                                                                           \
        Bits m = (mask), t = m & (own >> (shift));                                                 \
        t |= m & (t >> (shift));                                                                   \
        Bits pair = m & (m >> (shift));                                                            \
        t |= pair & (t >> (2 * (shift)));                                                          \
        t |= pair & (t >> (2 * (shift)));                                                          \
        moves |= t >> (shift);                                                                     \
    } while (0)

// The squares where the mover (own) can play against opp.
#if defined(__i386__) && defined(__AVX2__)
inline Bits legalMoves(Bits own, Bits opp) { return legalMovesByQuadsFromHalves(own, opp); }
#elif defined(__i386__)
inline Bits legalMoves(Bits own, Bits opp) { return legalMovesByPairs(own, opp); }
#elif defined(__AVX2__)
inline Bits legalMoves(Bits own, Bits opp) { return legalMovesByQuads(own, opp); }
#else
inline Bits legalMoves(Bits own, Bits opp) {
    Bits inner = opp & INNER_FILES;
    Bits moves = 0;
    DOVREL_MOVES_BY_LEFT_SHIFT(1, inner);
    DOVREL_MOVES_BY_RIGHT_SHIFT(1, inner);
    DOVREL_MOVES_BY_LEFT_SHIFT(8, opp);
    DOVREL_MOVES_BY_RIGHT_SHIFT(8, opp);
    DOVREL_MOVES_BY_LEFT_SHIFT(9, inner);
    DOVREL_MOVES_BY_RIGHT_SHIFT(9, inner);
    DOVREL_MOVES_BY_LEFT_SHIFT(7, inner);
    DOVREL_MOVES_BY_RIGHT_SHIFT(7, inner);
    return moves & ~(own | opp);
}
#endif
#undef DOVREL_MOVES_BY_LEFT_SHIFT
#undef DOVREL_MOVES_BY_RIGHT_SHIFT

} // namespace DOVREL_COPY

// For each square and direction the squares from its neighbour out to the edge
// (aligned for the pairs of rays that the 32-bit build loads at once).
struct alignas(16) RayTable {
    Bits rays[64][DIRECTION_TOTAL];
};
extern const RayTable RAYS;

namespace DOVREL_COPY {

// East, south, south-east and south-west rays run toward higher bits: the first
// square that is not the opponent's is the lowest such bit of the ray (none: the
// mask below is all ones and the test fails).
inline Bits flipsTowardHigherBits(Bits ray, Bits own, Bits opp) {
    Bits stop = ray & ~opp;
    Bits first = stop & (0 - stop);
    return (first & own) ? ray & (first - 1) : 0;
}

// The other four run toward lower bits: the first stop is the highest bit. Bit 0
// stands in when nothing stops the ray; it counts only when it lies on the ray.
inline Bits flipsTowardLowerBits(Bits ray, Bits own, Bits opp) {
    Bits stop = (ray & ~opp) | 1;
    Bits first = highestBitOf(stop);
    return (first & own & ray) ? ray & ~((first << 1) - 1) : 0;
}

// The discs of opp that a move of own on the bit turns (0 when the move is illegal).
#if defined(__AVX2__)
inline Bits flipsOf(Bits own, Bits opp, int bit) { return flipsByQuads(own, opp, bit); }
#elif defined(__i386__)
inline Bits flipsOf(Bits own, Bits opp, int bit) { return flipsByPairs(own, opp, RAYS.rays[bit]); }
#else
inline Bits flipsOf(Bits own, Bits opp, int bit) {
    const Bits* ray = RAYS.rays[bit];
    return flipsTowardHigherBits(ray[EAST], own, opp) |
           flipsTowardHigherBits(ray[SOUTH], own, opp) |
           flipsTowardHigherBits(ray[SOUTH_EAST], own, opp) |
           flipsTowardHigherBits(ray[SOUTH_WEST], own, opp) |
           flipsTowardLowerBits(ray[WEST], own, opp) | flipsTowardLowerBits(ray[NORTH], own, opp) |
           flipsTowardLowerBits(ray[NORTH_EAST], own, opp) |
           flipsTowardLowerBits(ray[NORTH_WEST], own, opp);
}
#endif

} // namespace DOVREL_COPY

// The eight neighbours of each square.
struct NeighbourTable {
    Bits of[64];
};
extern const NeighbourTable NEIGHBOURS;

namespace DOVREL_COPY {
// The discs of opp that a move of own on the bit turns, and in *replies the squares
// where opp can play after it; the 32-bit build without AVX2 keeps the position in one
// register from the flips to the replies.
#if defined(__i386__) && !defined(__AVX2__)
inline Bits flipsAndReplies(Bits own, Bits opp, int bit, Bits* replies) {
    return flipsAndRepliesByPairs(own, opp, RAYS.rays[bit], bit, replies);
}
#else
inline Bits flipsAndReplies(Bits own, Bits opp, int bit, Bits* replies) {
    Bits flips = flipsOf(own, opp, bit);
    *replies = legalMoves(opp & ~flips, own | flips | bitAt(bit));
    return flips;
}
#endif

// The number of opp's discs that a move of own on the bit would turn.
inline int flipCount(Bits own, Bits opp, int bit) { return bitCount(flipsOf(own, opp, bit)); }

} // namespace DOVREL_COPY
using namespace DOVREL_COPY;

// The cells of a game board (BLACK, WHITE, EMPTY) as the discs of the color to move
// (own) and of the other side (opp).
void loadMoverBits(const int* cells, int color, Bits* own, Bits* opp);
