#include "fast/bitboard.h"

#include "rules/board.h"

// For each square and direction the squares from its neighbour out to the edge.
struct RayTable {
    Bits rays[64][DIRECTION_TOTAL];
};

static RayTable makeRayTable() {
    static const int ROW_STEP[DIRECTION_TOTAL] = {0, 0, 1, -1, 1, 1, -1, -1};
    static const int COLUMN_STEP[DIRECTION_TOTAL] = {1, -1, 0, 0, 1, -1, 1, -1};
    RayTable table = {};
    for (int bit = 0; bit < 64; bit++)
        for (int d = 0; d < DIRECTION_TOTAL; d++) {
            int row = (bit >> 3) + ROW_STEP[d], column = (bit & 7) + COLUMN_STEP[d];
            for (; row >= 0 && row < 8 && column >= 0 && column < 8;
                 row += ROW_STEP[d], column += COLUMN_STEP[d])
                table.rays[bit][d] |= bitAt(8 * row + column);
        }
    return table;
}

static const RayTable RAYS = makeRayTable();

// East, south, south-east and south-west rays run toward higher bits: the first
// square that is not the opponent's is the lowest such bit of the ray.
static inline Bits flipsUp(Bits ray, Bits own, Bits opp) {
    Bits stop = ray & ~opp;
    if (!stop) return 0;
    Bits first = stop & (0 - stop);
    return (first & own) ? ray & (first - 1) : 0;
}

// The other four run toward lower bits: the first stop is the highest bit.
static inline Bits flipsDown(Bits ray, Bits own, Bits opp) {
    Bits stop = ray & ~opp;
    if (!stop) return 0;
    Bits first = bitAt(63 - __builtin_clzll(stop));
    return (first & own) ? ray & ~((first << 1) - 1) : 0;
}

Bits flipsOf(Bits own, Bits opp, int bit) {
    const Bits* ray = RAYS.rays[bit];
    return flipsUp(ray[EAST], own, opp) | flipsUp(ray[SOUTH], own, opp) |
           flipsUp(ray[SOUTH_EAST], own, opp) | flipsUp(ray[SOUTH_WEST], own, opp) |
           flipsDown(ray[WEST], own, opp) | flipsDown(ray[NORTH], own, opp) |
           flipsDown(ray[NORTH_EAST], own, opp) | flipsDown(ray[NORTH_WEST], own, opp);
}

void loadBits(const int* cells, Bits* black, Bits* white) {
    *black = 0;
    *white = 0;
    for (int bit = 0; bit < 64; bit++) {
        int cell = cells[squareOfBit(bit)];
        if (cell == BLACK) *black |= bitAt(bit);
        if (cell == WHITE) *white |= bitAt(bit);
    }
}
