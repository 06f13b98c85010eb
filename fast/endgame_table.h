// The exact solver's transposition table: bounds of the final disc difference for the
// mover, owned by the search context, which gives it its size, and shared by the threads of one
// solve without locks (see table_words.h). A position is the mover's and the other
// side's discs, kept whole in the entry. Its look-ups take the entries of the table's
// current stamp alone (table_words.h): a new stamp forgets every entry at once, without
// touching the memory.
#pragma once

#include <stdint.h>

#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/table_words.h"

// Each entry's data: lower, upper, move and empties, a byte each, below the stamp.
typedef TableEntry EndgameEntry;

// What an entry tells: bounds of the exact value and the best move found.
struct EndgameBounds {
    int lower, upper;
    int move; // a bit, or NO_BIT
    int empties;
};

// Slot 0 of a bucket keeps the position with more empties, slot 1 takes whatever comes.
// Two entries of 24 bytes, packed: every other bucket lies across two cache lines.
typedef EndgameEntry EndgameBucket[2];

struct EndgameTable {
    EndgameBucket* bucket; // mask + 1 of them
    uint32_t mask;
    uint32_t stamp; // of the entries that count
};

// The table in 2^bits buckets of its own memory, cleared: 1, or 0 when the memory
// cannot be had (the table then has none).
int allocateEndgameTable(EndgameTable* table, int bits);
void releaseEndgameTable(EndgameTable* table);

// Forgets every entry: a new stamp, the memory cleared only when the stamps come round.
void forgetEndgameEntries(EndgameTable* table);
// Clears the memory itself (the table's first use).
void clearEndgameTable(EndgameTable* table);

namespace DOVREL_COPY {

inline uint64_t packBounds(int lower, int upper, int move, int empties, uint32_t stamp) {
    return stampedData((uint64_t)(uint8_t)lower | (uint64_t)(uint8_t)upper << 8 |
                           (uint64_t)(uint8_t)move << 16 | (uint64_t)(uint8_t)empties << 24,
                       stamp);
}

inline EndgameBounds unpackBounds(uint64_t data) {
    EndgameBounds bounds;
    bounds.lower = (int8_t)(data & 0xFF);
    bounds.upper = (int8_t)(data >> 8 & 0xFF);
    bounds.move = (int)(data >> 16 & 0xFF);
    bounds.empties = (int)(data >> 24 & 0xFF);
    return bounds;
}

// The data of the position's entry in the slot, or 0 when the slot holds another or
// one of an earlier stamp.
inline uint64_t dataInSlot(const EndgameTable* table, const EndgameEntry* entry, Bits own,
                           Bits opp) {
    uint64_t data = tableDataOf(entry, own, opp);
    return tableStampOf(data) == table->stamp ? data : 0;
}

// The position's bucket: a node that looks its position up and stores it later, or
// fetches an entry before it reads it, finds the bucket once.
inline EndgameEntry* endgameBucketFor(EndgameTable* table, Bits own, Bits opp) {
    return table->bucket[tableBucketOf(own, opp, table->mask)];
}

// A bucket of 48 bytes lies across two cache lines every other time: both are fetched.
inline void prefetchEndgameBucket(const EndgameEntry* bucket) {
    __builtin_prefetch(bucket);
    __builtin_prefetch((const char*)bucket + sizeof(EndgameBucket) - 1);
}

inline void prefetchEndgameEntry(EndgameTable* table, Bits own, Bits opp) {
    prefetchEndgameBucket(endgameBucketFor(table, own, opp));
}

// 1 when the bucket holds the position, its bounds then in *bounds.
inline int findInEndgameBucket(const EndgameTable* table, const EndgameEntry* bucket, Bits own,
                               Bits opp, EndgameBounds* bounds) {
    uint64_t data = dataInSlot(table, &bucket[0], own, opp);
    if (!data) data = dataInSlot(table, &bucket[1], own, opp);
    if (!data) return 0; // a current entry's data is never 0: its stamp is not
    *bounds = unpackBounds(data);
    return 1;
}

inline int findEndgameEntry(EndgameTable* table, Bits own, Bits opp, EndgameBounds* bounds) {
    return findInEndgameBucket(table, endgameBucketFor(table, own, opp), own, opp, bounds);
}

// The empties of the slot's entry, 0 when it is of an earlier stamp (as good as empty).
inline int slotEmpties(const EndgameTable* table, const EndgameEntry* entry) {
    uint64_t data = readTableWord(&entry->data);
    return tableStampOf(data) == table->stamp ? unpackBounds(data).empties : 0;
}

// Bounds of the exact value do not depend on how they were found: a position already
// held keeps the tighter of each.
inline void storeInEndgameBucket(EndgameTable* table, EndgameEntry* bucket, Bits own, Bits opp,
                                 int empties, int lower, int upper, int move) {
    for (int slot = 0; slot < 2; slot++) {
        uint64_t held = dataInSlot(table, &bucket[slot], own, opp);
        if (!held) continue;
        EndgameBounds old = unpackBounds(held);
        if (old.lower > lower) lower = old.lower;
        if (old.upper < upper) upper = old.upper;
        if (move == NO_BIT) move = old.move;
        writeTableEntry(&bucket[slot], own, opp,
                        packBounds(lower, upper, move, empties, table->stamp));
        return;
    }
    writeNewTableEntry(bucket, own, opp, packBounds(lower, upper, move, empties, table->stamp),
                       slotEmpties(table, &bucket[0]) > empties);
}

inline void storeEndgameEntry(EndgameTable* table, Bits own, Bits opp, int empties, int lower,
                              int upper, int move) {
    storeInEndgameBucket(table, endgameBucketFor(table, own, opp), own, opp, empties, lower, upper,
                         move);
}

} // namespace DOVREL_COPY
