// The two transposition tables of the fast engine, each of fixed size in static
// storage: one for the heuristic search (bounds of the value at one remaining depth)
// and one for the exact solver (bounds of the final disc difference). A position is
// the mover's and the other side's discs, kept whole in the entry, so two positions
// never share an entry by accident.
#pragma once

#include <stdint.h>

#include "fast/bitboard.h"

const int MIDGAME_TABLE_BITS = 20; // buckets of two entries of 32 bytes: 64 MiB
const int ENDGAME_TABLE_BITS = 20; // buckets of two entries of 24 bytes: 48 MiB

struct MidgameEntry {
    Bits own, opp;
    int32_t lower, upper; // bounds of the value for the mover at this depth
    int8_t depth;
    int8_t move; // best bit found, or NO_BIT
    uint8_t age;
};

struct EndgameEntry {
    Bits own, opp;
    int8_t lower, upper; // bounds of the final disc difference for the mover
    int8_t move;
    uint8_t empties;
};

// The entry of the position, or 0.
MidgameEntry* findMidgameEntry(Bits own, Bits opp);
// Starts loading the position's bucket into the cache, for a look-up soon after.
void prefetchMidgameEntry(Bits own, Bits opp);
void storeMidgameEntry(Bits own, Bits opp, int depth, int lower, int upper, int move);
EndgameEntry* findEndgameEntry(Bits own, Bits opp);
void prefetchEndgameEntry(Bits own, Bits opp);
void storeEndgameEntry(Bits own, Bits opp, int empties, int lower, int upper, int move);
// A new search begins: entries of earlier searches become the first to be replaced.
void ageMidgameTable();
// Forgets every entry (for benchmarks that must not profit from an earlier run).
void clearTables();
