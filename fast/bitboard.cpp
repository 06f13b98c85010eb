/*
 * Builds the lookup tables for rays and neighbours, and turns a board's cells into the two masks.
 * The rays are walked square by square once, at start-up; on x86 a second table regroups them by
 * whether they run toward higher or lower bits. The cell loader uses none of these tables.
 */
#include "fast/bitboard.h"

#include "rules/board.h"

static RayTable makeRayTable() {
    // Indexed by Direction, so both arrays must keep the enum's order.
    static const int ROW_STEP[DIRECTION_TOTAL] = {0, 0, 1, -1, 1, 1, -1, -1};
    static const int COLUMN_STEP[DIRECTION_TOTAL] = {1, -1, 0, 0, 1, -1, 1, -1};
    RayTable table = {};
    for (int bit = 0; bit < 64; bit++)
        for (int d = 0; d < DIRECTION_TOTAL; d++) {
            // Starting one step away keeps the square out of its own ray: from bit 0, east gives
            // bits 1 to 7 (0xFE) and west gives 0.
            int row = (bit >> 3) + ROW_STEP[d], column = (bit & 7) + COLUMN_STEP[d];
            for (; row >= 0 && row < 8 && column >= 0 && column < 8;
                 row += ROW_STEP[d], column += COLUMN_STEP[d])
                table.rays[bit][d] |= bitAt(8 * row + column);
        }
    return table;
}

static NeighbourTable makeNeighbourTable() {
    NeighbourTable table = {};
    for (int bit = 0; bit < 64; bit++) {
        Bits x = bitAt(bit);
        table.of[bit] = shiftEast(x) | shiftWest(x) | shiftSouth(x) | shiftNorth(x) |
                        shiftSouthEast(x) | shiftSouthWest(x) | shiftNorthEast(x) |
                        shiftNorthWest(x);
    }
    return table;
}

const RayTable RAYS = makeRayTable();

#if defined(__x86_64__) || defined(__i386__)
static RayQuadTable makeRayQuadTable() {
    static const int UPWARD[4] = {EAST, SOUTH, SOUTH_EAST, SOUTH_WEST};
    // Lanes 2 and 3 do not pair opposites: south-east shares its lane with north-east.
    static const int DOWNWARD[4] = {WEST, NORTH, NORTH_EAST, NORTH_WEST};
    RayQuadTable table = {};
    for (int bit = 0; bit < 64; bit++)
        for (int i = 0; i < 4; i++) {
            table.upward[bit][i] = RAYS.rays[bit][UPWARD[i]];
            table.downward[bit][i] = RAYS.rays[bit][DOWNWARD[i]];
        }
    return table;
}

// Must stay defined after RAYS, which it reads while being initialised.
const RayQuadTable RAY_QUADS = makeRayQuadTable();
#endif
const NeighbourTable NEIGHBOURS = makeNeighbourTable();

void loadMoverBits(const int* cells, int color, Bits* own, Bits* opp) {
    *own = 0;
    *opp = 0;
    for (int bit = 0; bit < 64; bit++) {
        // Bit 63 reads cells[80]; an empty cell enters neither mask.
        int cell = cells[squareOfBit(bit)];
        if (cell == color) *own |= bitAt(bit);
        if (cell == opponentOf(color)) *opp |= bitAt(bit);
    }
}
