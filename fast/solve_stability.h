// The exact solver's bounds from discs that can no longer turn: near the end the discs
// out of reach of every empty square, higher up the stable discs by the strict rule.
// Part of the solver's one unit (see solve_bands.h).
#pragma once

#include "fast/full_lines.h"
#include "fast/last_flips.h"
#include "fast/solve_bands.h"

namespace DOVREL_COPY {

// A disc turns only when it lies between a new disc and an old one on a line through
// the new one: a disc on no line through an empty square stays where it is to the end.
static inline Bits linesThrough(int bit) {
    return (RANK_1 << (bit & 56)) | (FILE_A << (bit & 7)) | LAST_FLIPS.diagonalUp[bit] |
           LAST_FLIPS.diagonalDown[bit];
}

static inline Bits squaresInReachOf(Bits empty) {
    Bits reach = 0;
    for (; empty; empty &= empty - 1) reach |= linesThrough(lowestBit(empty));
    return reach;
}

// The last few empties' stability bound: each side's discs out of reach of every
// empty square are its own at the end, a floor of the mover's score (2 * kept - 64)
// and a ceiling (64 - 2 * the opponent's kept). Only tried against a window near
// either end of the scores, where it proves wipeouts and survivals often.
const int EXTREME_ALPHA = 56;

static inline int unflippableDiscsCutOff(Bits own, Bits opp, Bits empty, int alpha, int* score) {
    if (alpha > -EXTREME_ALPHA && alpha < EXTREME_ALPHA) return 0;
    Bits reach = squaresInReachOf(empty);
    int floor = 2 * bitCount(own & ~reach) - 64;
    if (floor > alpha) return *score = floor, 1;
    int ceiling = 64 - 2 * bitCount(opp & ~reach);
    if (ceiling <= alpha) return *score = ceiling, 1;
    return 0;
}

// The discs of own joined to the stable ones along an edge: there the conditions across
// the edge hold by the edge itself, so a disc beside a stable one along it is stable
// too. Each edge is filled both ways in three doubling steps, so the fixed point below
// starts from them instead of growing them one square a round.
static inline Bits fillAlong(Bits seeds, Bits open, int step, Bits keepUp, Bits keepDown) {
    Bits up = open & keepUp, down = open & keepDown;
    Bits fromBelow = seeds, fromAbove = seeds;
    fromBelow |= up & (fromBelow << step);
    fromAbove |= down & (fromAbove >> step);
    up &= up << step;
    down &= down >> step;
    fromBelow |= up & (fromBelow << 2 * step);
    fromAbove |= down & (fromAbove >> 2 * step);
    up &= up << 2 * step;
    down &= down >> 2 * step;
    fromBelow |= up & (fromBelow << 4 * step);
    fromAbove |= down & (fromAbove >> 4 * step);
    return fromBelow | fromAbove;
}

static inline Bits stableAlongEdges(Bits own, Bits stable) {
    stable = fillAlong(stable, own & (RANK_1 | RANK_8), 1, NOT_FILE_A, NOT_FILE_H);
    return fillAlong(stable, own & (FILE_A | FILE_H), 8, ~(Bits)0, ~(Bits)0);
}

// Stable discs of own by the strict rule: along each of the four lines the line is
// full, or a neighbour on it is the edge or a stable disc of the same color; grown
// from the corners and the discs on full lines to a fixed point.
static Bits stableDiscsOf(Bits own, Bits opp) {
    Bits occupied = own | opp;
    Bits rows = fullRows(occupied), columns = fullColumns(occupied);
    Bits falling = fullFallingLines(occupied), rising = fullRisingLines(occupied);
    Bits stable = stableAlongEdges(own, own & ((rows & columns & falling & rising) | CORNER_BITS));
    for (;;) {
        Bits next = stable;
        next |= own & (rows | shiftEast(stable) | shiftWest(stable) | FILE_A | FILE_H) &
                (columns | shiftSouth(stable) | shiftNorth(stable) | RANK_1 | RANK_8) &
                (falling | shiftSouthEast(stable) | shiftNorthWest(stable) | FILE_A | FILE_H |
                 RANK_1 | RANK_8) &
                (rising | shiftSouthWest(stable) | shiftNorthEast(stable) | FILE_A | FILE_H |
                 RANK_1 | RANK_8);
        if (next == stable) return stable;
        stable = next;
    }
}

// Up to here the mover's stable discs may cut off.
const int STABLE_FLOOR_MAX_ALPHA = -56;

// The mover's stable discs stay its own to the end: 2 * stable - 64 is a floor of its
// score. It pays only against a window near the lowest score, as when a wipeout is
// to be proved: 1 when the floor is above alpha, the floor then in *score.
static inline int stableFloorCutsOff(Bits own, Bits opp, int alpha, int* score) {
    if (alpha > STABLE_FLOOR_MAX_ALPHA || 2 * bitCount(own) - 64 <= alpha) return 0;
    int floor = 2 * bitCount(stableDiscsOf(own, opp)) - 64;
    if (floor <= alpha) return 0;
    *score = floor;
    return 1;
}

// The opponent's stable discs cap the mover's score: 1 when the cap is at or below
// alpha, the cap then in *score. Counting them is only worth it when even all of the
// opponent's discs would reach alpha.
static inline int stabilityCutsOff(Bits own, Bits opp, int alpha, int* score) {
    if (stableFloorCutsOff(own, opp, alpha, score)) return 1;
    if (64 - 2 * bitCount(opp) > alpha) return 0;
    int ceiling = 64 - 2 * bitCount(stableDiscsOf(opp, own));
    if (ceiling > alpha) return 0;
    *score = ceiling;
    return 1;
}

} // namespace DOVREL_COPY
