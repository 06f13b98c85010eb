/*
 * Builds the look-up table once at start: flips by position and line, then both diagonals of each
 * square.
 */
#include "fast/last_flips.h"

// The opponent's discs between the position and the mover's nearest disc, each way.
static int flipsOnFullLine(int position, int mine) {
    int total = 0;
    for (int step = -1; step <= 1; step += 2) {
        int run = 0, at = position + step;
        while (at >= 0 && at < 8 && !(mine >> at & 1)) run++, at += step;
        // A run that leaves the board meets no disc to close it and counts nothing; position 0
        // with mine 8 gives 2.
        if (at >= 0 && at < 8) total += run;
    }
    return total;
}

static LastFlipTable makeLastFlipTable() {
    LastFlipTable table = {};
    for (int position = 0; position < 8; position++)
        for (int mine = 0; mine < 256; mine++)
            table.count[position][mine] = (uint8_t)flipsOnFullLine(position, mine);
    for (int bit = 0; bit < 64; bit++) {
        int row = bit >> 3, column = bit & 7;
        for (int r = 0; r < 8; r++) {
            // Columns off the board are dropped: for bit 1, row 2 gives up 3, down -1.
            int up = column + (r - row), down = column - (r - row);
            if (up >= 0 && up < 8) table.diagonalUp[bit] |= bitAt(8 * r + up);
            if (down >= 0 && down < 8) table.diagonalDown[bit] |= bitAt(8 * r + down);
        }
    }
    return table;
}

const LastFlipTable LAST_FLIPS = makeLastFlipTable();
