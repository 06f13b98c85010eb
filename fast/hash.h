// The transposition table of the fast midgame search, owned by the search context,
// which gives it its size: bounds of the value at one remaining depth (the exact solver has a
// table of its own, endgame_table.h). A position is the mover's and the other side's
// discs, kept whole in the entry, so two positions never share an entry by accident.
// The threads of one midgame search share its table without locks (see
// table_words.h).
#pragma once

#include <stdint.h>

#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/table_words.h"

// Slot 0 keeps the deeper work of the current search, slot 1 takes whatever comes. Each
// entry's data: the bounds, depth and move, packed below the stamp. Two entries of 24 bytes, on a
// cache line of their own.
struct alignas(64) MidgameBucket {
    TableEntry slot[2];
};

// What an entry tells: bounds of the value for the mover at its depth and the best
// move found there (a bit, or NO_BIT).
struct MidgameBounds {
    int lower, upper;
    int depth;
    int move;
};

struct MidgameTable {
    MidgameBucket* bucket; // mask + 1 of them
    uint32_t mask;
    uint32_t stamp; // the current search's (table_words.h)
};

// The table in 2^bits buckets of its own memory, cleared: 1, or 0 when the memory
// cannot be had (the table then has none).
int allocateMidgameTable(MidgameTable* table, int bits);
void releaseMidgameTable(MidgameTable* table);
// A new search begins: entries of earlier searches become the first to be replaced.
void ageMidgameTable(MidgameTable* table);
// Forgets every entry.
void clearMidgameTable(MidgameTable* table);

// Bounds are stored offset, in 21 bits each; every value and bound lies within.
const int BOUND_OFFSET = 1 << 20;
const uint64_t BOUND_MASK = (1u << 21) - 1;

namespace DOVREL_COPY {

inline MidgameBucket& midgameBucketFor(const MidgameTable* table, Bits own, Bits opp) {
    return table->bucket[tableBucketOf(own, opp, table->mask)];
}

inline uint64_t packMidgameBounds(const MidgameBounds& b, uint32_t stamp) {
    return stampedData((uint64_t)(b.lower + BOUND_OFFSET) | (uint64_t)(b.upper + BOUND_OFFSET) << 21 |
                           (uint64_t)b.depth << 42 | (uint64_t)b.move << 47,
                       stamp);
}

inline MidgameBounds unpackMidgameBounds(uint64_t data) {
    MidgameBounds b;
    b.lower = (int)(data & BOUND_MASK) - BOUND_OFFSET;
    b.upper = (int)(data >> 21 & BOUND_MASK) - BOUND_OFFSET;
    b.depth = (int)(data >> 42 & 31);
    b.move = (int)(data >> 47 & 127);
    return b;
}

// 1 when the table holds the position, its bounds then in *bounds.
inline int findMidgameEntry(const MidgameTable* table, Bits own, Bits opp,
                            MidgameBounds* bounds) {
    const MidgameBucket& bucket = midgameBucketFor(table, own, opp);
    uint64_t data = tableDataOf(&bucket.slot[0], own, opp);
    if (!data) data = tableDataOf(&bucket.slot[1], own, opp); // a stored entry's depth is at least 1
    if (!data) return 0;
    *bounds = unpackMidgameBounds(data);
    return 1;
}

// Starts loading the position's bucket into the cache, for a look-up soon after.
inline void prefetchMidgameEntry(const MidgameTable* table, Bits own, Bits opp) {
    __builtin_prefetch(&midgameBucketFor(table, own, opp));
}

// Two sound bounds of one value at one depth: a position held at the same depth keeps
// the tighter of each; held at another depth, it takes the new depth's.
inline void storeMidgameEntry(MidgameTable* table, Bits own, Bits opp, int depth, int lower,
                              int upper, int move) {
    MidgameBucket& bucket = midgameBucketFor(table, own, opp);
    MidgameBounds bounds = {lower, upper, depth, move};
    for (int slot = 0; slot < 2; slot++) {
        uint64_t held = tableDataOf(&bucket.slot[slot], own, opp);
        if (!held) continue;
        MidgameBounds old = unpackMidgameBounds(held);
        if (old.depth == depth) {
            if (old.lower > bounds.lower) bounds.lower = old.lower;
            if (old.upper < bounds.upper) bounds.upper = old.upper;
        }
        writeTableEntry(&bucket.slot[slot], own, opp, packMidgameBounds(bounds, table->stamp));
        return;
    }
    uint64_t first = readTableWord(&bucket.slot[0].data);
    int firstKeeps = tableStampOf(first) == table->stamp && unpackMidgameBounds(first).depth > depth;
    writeNewTableEntry(bucket.slot, own, opp, packMidgameBounds(bounds, table->stamp), firstKeeps);
}

} // namespace DOVREL_COPY
