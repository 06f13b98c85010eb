#include "fast/pattern_eval.h"

#include <stdlib.h>

// The patterns in the a1 corner's orientation, as (row, column) squares in the order
// of their base-3 digits.
struct PatternShape {
    int size;
    int squares[10][2];
};

static const PatternShape SHAPES[] = {
    {10, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 1}, {1, 6}}},
    {9, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
    {10, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
    {8, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}},
    {8, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}}},
    {8, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}}},
    {8, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
    {7, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}},
    {6, {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}}},
    {5, {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}}},
    {4, {{0, 4}, {1, 5}, {2, 6}, {3, 7}}},
};

static void placeBySymmetry(int symmetry, int row, int column, int* r, int* c) {
    if (symmetry & 1) column = 7 - column;
    if (symmetry & 2) row = 7 - row;
    if (symmetry & 4) {
        int t = row;
        row = column;
        column = t;
    }
    *r = row;
    *c = column;
}

// Raw bit order of the squares: slices of rows, each slice a run of columns, when at
// most three slices hold them all; bits are listed in *order. 1 when it fits.
static int sliceRows(const int (*squares)[2], int size, PatternInstance* p, int* order) {
    int sliceCount = 0, at = 0;
    for (int row = 0; row < 8; row++)
        for (int column = 0; column < 8;) {
            int run = 0;
            while (column + run < 8) {
                int found = -1;
                for (int k = 0; k < size; k++)
                    if (squares[k][0] == row && squares[k][1] == column + run) found = k;
                if (found < 0) break;
                order[at + run] = found;
                run++;
            }
            if (run == 0) {
                column++;
                continue;
            }
            if (sliceCount == 3) return 0;
            p->slices[sliceCount++] = {(uint8_t)(8 * row + column), (uint8_t)run};
            at += run;
            column += run;
        }
    p->sliceCount = (uint8_t)sliceCount;
    return 1;
}

static PatternLayout makePatternLayout() {
    PatternLayout layout = {};
    int count = 0, weightOffset = 0;
    for (const PatternShape& shape : SHAPES) {
        int power = 1;
        for (int k = 0; k < shape.size; k++) power *= 3;
        Bits seen[8];
        int seenCount = 0;
        for (int symmetry = 0; symmetry < 8; symmetry++) {
            int squares[10][2], transposed[10][2];
            Bits set = 0;
            for (int k = 0; k < shape.size; k++) {
                placeBySymmetry(symmetry, shape.squares[k][0], shape.squares[k][1], &squares[k][0],
                                &squares[k][1]);
                transposed[k][0] = squares[k][1];
                transposed[k][1] = squares[k][0];
                set |= (Bits)1 << (8 * squares[k][0] + squares[k][1]);
            }
            int duplicate = 0;
            for (int j = 0; j < seenCount; j++) duplicate |= seen[j] == set;
            if (duplicate) continue;
            seen[seenCount++] = set;
            PatternInstance& p = layout.instances[count];
            int order[10], rawSize = shape.size;
            if (sliceRows(squares, shape.size, &p, order)) {
                p.source = FROM_BOARD;
            } else if (sliceRows(transposed, shape.size, &p, order)) {
                p.source = FROM_TRANSPOSED;
            } else {
                // A diagonal: one square per column, read by column.
                p.source = FROM_DIAGONAL;
                p.diagonal = set;
                rawSize = 8;
                for (int column = 0; column < 8; column++) order[column] = -1;
                for (int k = 0; k < shape.size; k++) order[squares[k][1]] = k;
            }
            p.weightOffset = weightOffset;
            p.digitOffset = count * 1024;
            for (int raw = 0; raw < (1 << rawSize); raw++) {
                int index = 0;
                for (int j = 0; j < rawSize; j++) {
                    if (!(raw >> j & 1) || order[j] < 0) continue;
                    int digit = 1;
                    for (int k = 0; k < order[j]; k++) digit *= 3;
                    index += digit;
                }
                layout.digits[p.digitOffset + raw] = (uint16_t)index;
            }
            count++;
        }
        weightOffset += power;
    }
    if (count != PATTERN_INSTANCES || weightOffset + 1 != PATTERN_FEATURES) abort();
    return layout;
}

const PatternLayout PATTERNS = makePatternLayout();
