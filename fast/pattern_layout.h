// Where the learned evaluation's pattern instances read their squares, worked out by
// the compiler from the shapes below, so that the evaluation unrolls into straight
// code with every shift and mask a constant (pattern_eval.h).
#pragma once

#include <stdint.h>

typedef uint64_t Bits;

const int PATTERN_INSTANCES = 46;
const int PATTERN_MAX_SQUARES = 10;
const int PATTERN_RAW_ENTRIES = 1024; // raw bits of one instance: at most ten squares

enum PatternSource { FROM_BOARD, FROM_TRANSPOSED, FROM_DIAGONAL };

struct PatternSlice {
    uint8_t shift, width; // the bits (x >> shift) & (2^width - 1)
};

struct PatternInstance {
    uint8_t source;
    uint8_t sliceCount;
    PatternSlice slices[3];
    Bits diagonal;        // FROM_DIAGONAL: the squares, read one per column
    int32_t weightOffset; // its pattern's first weight within a stage
    int32_t digitOffset;  // its table's first entry in PatternLayout::digits (maybe shared)
};

// The patterns in the a1 corner's orientation, as (row, column) squares in the order
// of their base-3 digits.
struct PatternShape {
    int size;
    int squares[PATTERN_MAX_SQUARES][2];
};

const int PATTERN_SHAPES = 11;
constexpr PatternShape SHAPES[PATTERN_SHAPES] = {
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

// Each instance with the pattern's digit of each of its raw bits (-1: a raw bit outside
// the pattern), from which pattern_eval.cpp fills the tables of digits.
struct PatternInstanceSet {
    PatternInstance instances[PATTERN_INSTANCES];
    int8_t digitOfRawBit[PATTERN_INSTANCES][8 * 3];
    uint8_t rawSize[PATTERN_INSTANCES];
    int weightsInAll; // the weights of one stage without its bias
};

constexpr void placeBySymmetry(int symmetry, int row, int column, int* r, int* c) {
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
// most three slices hold them all; the pattern's digit of each raw bit in *order.
// 1 when it fits.
constexpr int sliceRows(const int (*squares)[2], int size, PatternInstance* p, int8_t* order) {
    int sliceCount = 0, at = 0;
    for (int row = 0; row < 8; row++)
        for (int column = 0; column < 8;) {
            int run = 0;
            while (column + run < 8) {
                int found = -1;
                for (int k = 0; k < size; k++)
                    if (squares[k][0] == row && squares[k][1] == column + run) found = k;
                if (found < 0) break;
                order[at + run] = (int8_t)found;
                run++;
            }
            if (run == 0) {
                column++;
                continue;
            }
            if (sliceCount == 3) return 0;
            p->slices[sliceCount].shift = (uint8_t)(8 * row + column);
            p->slices[sliceCount].width = (uint8_t)run;
            sliceCount++;
            at += run;
            column += run;
        }
    p->sliceCount = (uint8_t)sliceCount;
    return 1;
}

// Instances that read their raw bits as the same digits share one table of digits,
// so that the evaluation's tables take fewer cache lines: the offset of the table of
// instance i, a new one at *used when no earlier instance reads as it does.
constexpr int32_t sharedDigitOffset(const PatternInstanceSet& set, int i, int rawSize, int* used) {
    for (int j = 0; j < i; j++) {
        int same = set.rawSize[j] == rawSize;
        for (int k = 0; k < rawSize && same; k++)
            same = set.digitOfRawBit[j][k] == set.digitOfRawBit[i][k];
        if (same) return set.instances[j].digitOffset;
    }
    int offset = *used;
    *used += 1 << rawSize;
    return offset;
}

// The instances of every shape under the eight symmetries of the board, each set of
// squares once (the first symmetry that gives it sets its digit order).
constexpr PatternInstanceSet makePatternInstances() {
    PatternInstanceSet set = {};
    int count = 0, weightOffset = 0, digitEntries = 0;
    for (const PatternShape& shape : SHAPES) {
        int power = 1;
        for (int k = 0; k < shape.size; k++) power *= 3;
        Bits seen[8] = {};
        int seenCount = 0;
        for (int symmetry = 0; symmetry < 8; symmetry++) {
            int squares[PATTERN_MAX_SQUARES][2] = {}, transposed[PATTERN_MAX_SQUARES][2] = {};
            Bits squareSet = 0;
            for (int k = 0; k < shape.size; k++) {
                placeBySymmetry(symmetry, shape.squares[k][0], shape.squares[k][1], &squares[k][0],
                                &squares[k][1]);
                transposed[k][0] = squares[k][1];
                transposed[k][1] = squares[k][0];
                squareSet |= (Bits)1 << (8 * squares[k][0] + squares[k][1]);
            }
            int duplicate = 0;
            for (int j = 0; j < seenCount; j++) duplicate |= seen[j] == squareSet;
            if (duplicate) continue;
            seen[seenCount++] = squareSet;
            PatternInstance& p = set.instances[count];
            int8_t* order = set.digitOfRawBit[count];
            for (int j = 0; j < 8 * 3; j++) order[j] = -1;
            int rawSize = shape.size;
            if (sliceRows(squares, shape.size, &p, order)) {
                p.source = FROM_BOARD;
            } else if (sliceRows(transposed, shape.size, &p, order)) {
                p.source = FROM_TRANSPOSED;
            } else {
                // A diagonal: one square per column, read by column.
                p.source = FROM_DIAGONAL;
                p.diagonal = squareSet;
                rawSize = 8;
                for (int k = 0; k < shape.size; k++) order[squares[k][1]] = (int8_t)k;
            }
            p.weightOffset = weightOffset;
            p.digitOffset = sharedDigitOffset(set, count, rawSize, &digitEntries);
            set.rawSize[count] = (uint8_t)rawSize;
            count++;
        }
        weightOffset += power;
    }
    set.weightsInAll = count == PATTERN_INSTANCES ? weightOffset : -1;
    return set;
}

inline constexpr PatternInstanceSet PATTERN_INSTANCE_SET = makePatternInstances();
