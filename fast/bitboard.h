// The position as two 64-bit masks, one bit per square (bit 8*row + column, a1 is
// bit 0), with move generation and flips by whole-board shifts.
#pragma once

#include <stdint.h>

typedef uint64_t Bits;

const Bits FILE_A = 0x0101010101010101ULL;
const Bits FILE_H = 0x8080808080808080ULL;
const Bits NOT_FILE_A = ~FILE_A;
const Bits NOT_FILE_H = ~FILE_H;
const Bits INNER_FILES = 0x7E7E7E7E7E7E7E7EULL;
const Bits RANK_1 = 0x00000000000000FFULL;
const Bits RANK_8 = 0xFF00000000000000ULL;
const Bits CORNER_BITS = 0x8100000000000081ULL;
const int NO_BIT = 64;

inline int bitCount(Bits x) { return __builtin_popcountll(x); }
inline int lowestBit(Bits x) { return __builtin_ctzll(x); }
inline Bits bitAt(int bit) { return (Bits)1 << bit; }

// The game board's square index (10..80) of a bit, and back.
inline int squareOfBit(int bit) { return 10 + 9 * (bit >> 3) + (bit & 7); }
inline int bitOfSquare(int square) { return 8 * ((square - 10) / 9) + (square - 10) % 9; }

// The eight neighbour steps. Each shift moves every bit one square that way and
// drops those that would leave the board.
enum Direction { EAST, WEST, SOUTH, NORTH, SOUTH_EAST, SOUTH_WEST, NORTH_EAST, NORTH_WEST };
const int DIRECTION_TOTAL = 8;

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

// The squares where the mover (own) can play against opp.
inline Bits legalMoves(Bits own, Bits opp) {
    Bits empty = ~(own | opp);
    Bits inner = opp & INNER_FILES;
    Bits moves = 0, t;
    t = inner & (own << 1);
    t |= inner & (t << 1);
    t |= inner & (t << 1);
    t |= inner & (t << 1);
    t |= inner & (t << 1);
    t |= inner & (t << 1);
    moves |= t << 1;
    t = inner & (own >> 1);
    t |= inner & (t >> 1);
    t |= inner & (t >> 1);
    t |= inner & (t >> 1);
    t |= inner & (t >> 1);
    t |= inner & (t >> 1);
    moves |= t >> 1;
    t = opp & (own << 8);
    t |= opp & (t << 8);
    t |= opp & (t << 8);
    t |= opp & (t << 8);
    t |= opp & (t << 8);
    t |= opp & (t << 8);
    moves |= t << 8;
    t = opp & (own >> 8);
    t |= opp & (t >> 8);
    t |= opp & (t >> 8);
    t |= opp & (t >> 8);
    t |= opp & (t >> 8);
    t |= opp & (t >> 8);
    moves |= t >> 8;
    t = inner & (own << 9);
    t |= inner & (t << 9);
    t |= inner & (t << 9);
    t |= inner & (t << 9);
    t |= inner & (t << 9);
    t |= inner & (t << 9);
    moves |= t << 9;
    t = inner & (own >> 9);
    t |= inner & (t >> 9);
    t |= inner & (t >> 9);
    t |= inner & (t >> 9);
    t |= inner & (t >> 9);
    t |= inner & (t >> 9);
    moves |= t >> 9;
    t = inner & (own << 7);
    t |= inner & (t << 7);
    t |= inner & (t << 7);
    t |= inner & (t << 7);
    t |= inner & (t << 7);
    t |= inner & (t << 7);
    moves |= t << 7;
    t = inner & (own >> 7);
    t |= inner & (t >> 7);
    t |= inner & (t >> 7);
    t |= inner & (t >> 7);
    t |= inner & (t >> 7);
    t |= inner & (t >> 7);
    moves |= t >> 7;
    return moves & empty;
}

// The discs of opp that a move of own on the bit turns (0 when the move is illegal).
Bits flipsOf(Bits own, Bits opp, int bit);
// The number of opp's discs that a move of own on the bit would turn.
inline int flipCount(Bits own, Bits opp, int bit) { return bitCount(flipsOf(own, opp, bit)); }

// The game board as masks of each colour, and the masks written back onto a board.
void loadBits(const int* cells, Bits* black, Bits* white);
