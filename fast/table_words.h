// The words of the fast engine's tables, which the threads of one search share without
// locks: each word is read or written once, whole, while another thread may be at it.
// An entry is three such words (the mover's discs bound to the rest by a check, the
// other side's discs, the data), so a reader may see words of different writes: the
// check binds all three, and an entry whose words do not belong together matches no
// position. Both tables (hash.h, endgame_table.h) keep this entry, find a position's
// bucket by one hash and take their memory here; each packs its own data word.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "fast/copies.h"

inline uint64_t readTableWord(const uint64_t* word) {
    return __atomic_load_n(word, __ATOMIC_RELAXED);
}
inline void writeTableWord(uint64_t* word, uint64_t value) {
    __atomic_store_n(word, value, __ATOMIC_RELAXED);
}

// A bijection of 64-bit words that scatters every bit over all of them.
inline uint64_t scatterBits(uint64_t x) {
    x ^= x >> 31;
    x *= 0x7FB5D329728EA185ULL;
    x ^= x >> 27;
    x *= 0x81DADEF4BC2DD44DULL;
    x ^= x >> 33;
    return x;
}

// The first word of an entry: the mover's discs XOR a mix of the other side's discs
// and the data. For one mover and one data word the mix differs for every other side,
// so no entry torn between two positions that share the mover's discs matches either;
// any other torn entry matches only by a 64-bit coincidence.
inline uint64_t entryCheck(uint64_t own, uint64_t opp, uint64_t data) {
    return own ^ scatterBits(opp ^ scatterBits(data));
}

// An entry of either table: the check, the other side's discs, the data.
struct TableEntry {
    uint64_t check; // entryCheck of the position and the data
    uint64_t opp;
    uint64_t data; // the table's own packing; never 0 in a stored entry
};

// The one ageing of both tables: each entry carries the table's stamp as it was written,
// in the data word's top byte (each table packs the rest below it). A new stamp starts
// a new search in the midgame table, whose earlier entries still count and are the
// first replaced; in the solver's table, whose look-ups take the current stamp's alone,
// it forgets every entry at once. The stamps run 1..MAX_TABLE_STAMP and round again.
const uint32_t MAX_TABLE_STAMP = 250;
const int TABLE_STAMP_SHIFT = 56;

inline uint32_t nextTableStamp(uint32_t stamp) { return stamp % MAX_TABLE_STAMP + 1; }

// A table's buckets in memory of its own, zeroed, in pages of 2 MiB where the system
// offers them (the look-ups land all over it, and seldom miss the processor's cache of
// page addresses then); 0 when the memory cannot be had.
void* allocateTableMemory(size_t bytes);
void releaseTableMemory(void* memory, size_t bytes);

// A table's 2^bits buckets, and its mask of bucket numbers: 1, or 0 when the memory
// cannot be had (the table then has none).
template <class Bucket> inline int allocateBuckets(Bucket** buckets, uint32_t* mask, int bits) {
    *buckets = (Bucket*)allocateTableMemory(sizeof(Bucket) << bits);
    *mask = *buckets ? (1u << bits) - 1 : 0;
    return *buckets != 0;
}

template <class Bucket> inline void releaseBuckets(Bucket** buckets, uint32_t* mask) {
    if (*buckets) releaseTableMemory(*buckets, sizeof(Bucket) * ((size_t)*mask + 1));
    *buckets = 0;
    *mask = 0;
}

namespace DOVREL_COPY {

inline uint64_t stampedData(uint64_t packed, uint32_t stamp) {
    return packed | (uint64_t)stamp << TABLE_STAMP_SHIFT;
}
inline uint32_t tableStampOf(uint64_t data) { return (uint32_t)(data >> TABLE_STAMP_SHIFT); }

// The bucket of a position among mask + 1 (a power of two).
inline uint32_t tableBucketOf(uint64_t own, uint64_t opp, uint32_t mask) {
    uint64_t h = own * 0x9E3779B97F4A7C15ULL;
    h ^= (opp ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    return ((uint32_t)(h >> 32) ^ (uint32_t)h) & mask;
}

// The data of the position's entry, or 0 when the entry holds another.
inline uint64_t tableDataOf(const TableEntry* entry, uint64_t own, uint64_t opp) {
    uint64_t data = readTableWord(&entry->data);
    if (readTableWord(&entry->opp) != opp || readTableWord(&entry->check) != entryCheck(own, opp, data))
        return 0;
    return data;
}

inline void writeTableEntry(TableEntry* entry, uint64_t own, uint64_t opp, uint64_t data) {
    writeTableWord(&entry->check, entryCheck(own, opp, data));
    writeTableWord(&entry->opp, opp);
    writeTableWord(&entry->data, data);
}

// Word by word: a torn copy matches nothing.
inline void copyTableEntry(TableEntry* to, const TableEntry* from) {
    writeTableWord(&to->check, readTableWord(&from->check));
    writeTableWord(&to->opp, readTableWord(&from->opp));
    writeTableWord(&to->data, readTableWord(&from->data));
}

// A position new to its bucket of two: slot 0 keeps the entry of the current stamp
// that was searched deeper (firstKeeps), and the new one goes to slot 1; otherwise
// slot 0's entry moves to slot 1 and the new one takes its place.
inline void writeNewTableEntry(TableEntry* slots, uint64_t own, uint64_t opp, uint64_t data,
                               int firstKeeps) {
    if (firstKeeps) return writeTableEntry(&slots[1], own, opp, data);
    copyTableEntry(&slots[1], &slots[0]);
    writeTableEntry(&slots[0], own, opp, data);
}

} // namespace DOVREL_COPY
