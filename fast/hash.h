// The transposition table of the fast midgame search, of fixed size in static
// storage: bounds of the value at one remaining depth (the exact solver has a table of
// its own, endgame_table.h). A position is the mover's and the other side's discs,
// kept whole in the entry, so two positions never share an entry by accident. The
// threads of one midgame search share its table without locks: an entry's first word
// is the mover's discs mixed with its data, so that an entry torn by two writers at
// once no longer matches any position.
#pragma once

#include <stdint.h>

#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/table_words.h"

const int MIDGAME_TABLE_BITS = 20; // buckets of two entries of 24 bytes, 64 bytes each: 64 MiB
const uint32_t MIDGAME_BUCKETS = 1u << MIDGAME_TABLE_BITS;

struct MidgameEntry {
    Bits check; // the mover's discs XOR the mixed data
    Bits opp;
    uint64_t data; // the bounds, depth, move and age, packed
};

// Slot 0 keeps the deeper work of the current search, slot 1 takes whatever comes.
struct alignas(64) MidgameBucket {
    MidgameEntry slot[2];
};

// What an entry tells: bounds of the value for the mover at its depth, the best
// move found there (a bit, or NO_BIT) and the search that wrote it.
struct MidgameBounds {
    int lower, upper;
    int depth;
    int move;
    int age;
};

extern MidgameBucket midgameTable[MIDGAME_BUCKETS];
extern uint8_t midgameAge; // the current search's mark

// Bounds are stored offset, in 21 bits each; every value and bound lies within.
const int BOUND_OFFSET = 1 << 20;
const uint64_t BOUND_MASK = (1u << 21) - 1;

namespace DOVREL_COPY {

inline uint32_t midgameBucketOf(Bits own, Bits opp) {
    Bits h = own * 0x9E3779B97F4A7C15ULL;
    h ^= (opp ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    return ((uint32_t)(h >> 32) ^ (uint32_t)h) & (MIDGAME_BUCKETS - 1);
}

inline Bits mixedMidgameData(uint64_t data) { return data * 0xD6E8FEB86659FD93ULL; }

inline uint64_t packMidgameBounds(const MidgameBounds& b) {
    return (uint64_t)(b.lower + BOUND_OFFSET) | (uint64_t)(b.upper + BOUND_OFFSET) << 21 |
           (uint64_t)b.depth << 42 | (uint64_t)b.move << 47 | (uint64_t)b.age << 54;
}

inline MidgameBounds unpackMidgameBounds(uint64_t data) {
    MidgameBounds b;
    b.lower = (int)(data & BOUND_MASK) - BOUND_OFFSET;
    b.upper = (int)(data >> 21 & BOUND_MASK) - BOUND_OFFSET;
    b.depth = (int)(data >> 42 & 31);
    b.move = (int)(data >> 47 & 127);
    b.age = (int)(data >> 54 & 255);
    return b;
}

// The data of the position's entry in the slot, or 0 when the slot holds another
// (a stored entry's data is never 0: its depth is at least 1).
inline uint64_t midgameDataInSlot(const MidgameEntry* entry, Bits own, Bits opp) {
    uint64_t data = readTableWord(&entry->data);
    if (readTableWord(&entry->opp) != opp ||
        (readTableWord(&entry->check) ^ mixedMidgameData(data)) != own)
        return 0;
    return data;
}

// 1 when the table holds the position, its bounds then in *bounds.
inline int findMidgameEntry(Bits own, Bits opp, MidgameBounds* bounds) {
    const MidgameBucket& bucket = midgameTable[midgameBucketOf(own, opp)];
    uint64_t data = midgameDataInSlot(&bucket.slot[0], own, opp);
    if (!data) data = midgameDataInSlot(&bucket.slot[1], own, opp);
    if (!data) return 0;
    *bounds = unpackMidgameBounds(data);
    return 1;
}

// Starts loading the position's bucket into the cache, for a look-up soon after.
inline void prefetchMidgameEntry(Bits own, Bits opp) {
    __builtin_prefetch(&midgameTable[midgameBucketOf(own, opp)]);
}

inline void writeMidgameEntry(MidgameEntry* entry, Bits own, Bits opp, uint64_t data) {
    writeTableWord(&entry->check, own ^ mixedMidgameData(data));
    writeTableWord(&entry->opp, opp);
    writeTableWord(&entry->data, data);
}

inline void copyMidgameEntry(MidgameEntry* to, const MidgameEntry* from) {
    writeTableWord(&to->check, readTableWord(&from->check));
    writeTableWord(&to->opp, readTableWord(&from->opp));
    writeTableWord(&to->data, readTableWord(&from->data));
}

// Two sound bounds of one value at one depth: a position held at the same depth keeps
// the tighter of each; held at another depth, it takes the new depth's.
inline void storeMidgameEntry(Bits own, Bits opp, int depth, int lower, int upper, int move) {
    MidgameBucket& bucket = midgameTable[midgameBucketOf(own, opp)];
    MidgameBounds bounds = {lower, upper, depth, move, midgameAge};
    for (int slot = 0; slot < 2; slot++) {
        uint64_t held = midgameDataInSlot(&bucket.slot[slot], own, opp);
        if (!held) continue;
        MidgameBounds old = unpackMidgameBounds(held);
        if (old.depth == depth) {
            if (old.lower > bounds.lower) bounds.lower = old.lower;
            if (old.upper < bounds.upper) bounds.upper = old.upper;
        }
        writeMidgameEntry(&bucket.slot[slot], own, opp, packMidgameBounds(bounds));
        return;
    }
    MidgameBounds first = unpackMidgameBounds(readTableWord(&bucket.slot[0].data));
    if (first.age == midgameAge && first.depth > depth) {
        writeMidgameEntry(&bucket.slot[1], own, opp, packMidgameBounds(bounds));
        return;
    }
    copyMidgameEntry(&bucket.slot[1], &bucket.slot[0]); // a torn copy matches nothing
    writeMidgameEntry(&bucket.slot[0], own, opp, packMidgameBounds(bounds));
}

} // namespace DOVREL_COPY

// A new search begins: entries of earlier searches become the first to be replaced.
void ageMidgameTable();
// Forgets every entry of both tables (for benchmarks that must not profit from an earlier run).
void clearTables();
