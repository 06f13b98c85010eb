// The exact solver's transposition table: bounds of the final disc difference for the
// mover, of fixed size in static storage, shared by the threads of one solve. A
// position is the mover's and the other side's discs, kept whole in the entry. The
// threads read and write entries without locks: each entry's first word is the
// mover's discs mixed with its data, so that an entry torn by two writers at once no
// longer matches any position and is ignored.
#pragma once

#include <stdint.h>

#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/table_words.h"

const int ENDGAME_TABLE_BITS = 21; // buckets of two entries of 24 bytes: 96 MiB
const uint32_t ENDGAME_BUCKETS = 1u << ENDGAME_TABLE_BITS;

struct EndgameEntry {
    Bits check; // the mover's discs XOR the mixed data
    Bits opp;
    uint64_t data; // lower, upper, move and empties, a byte each
};

// What an entry tells: bounds of the exact value and the best move found.
struct EndgameBounds {
    int lower, upper;
    int move; // a bit, or NO_BIT
    int empties;
};

// Slot 0 of a bucket keeps the position with more empties, slot 1 takes whatever comes.
extern EndgameEntry endgameTable[ENDGAME_BUCKETS][2];

void clearEndgameTable();

namespace DOVREL_COPY {

inline uint32_t endgameBucketOf(Bits own, Bits opp) {
    Bits h = own * 0x9E3779B97F4A7C15ULL;
    h ^= (opp ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    return ((uint32_t)(h >> 32) ^ (uint32_t)h) & (ENDGAME_BUCKETS - 1);
}

inline Bits mixedData(uint64_t data) { return data * 0xD6E8FEB86659FD93ULL; }

inline uint64_t packBounds(int lower, int upper, int move, int empties) {
    return (uint64_t)(uint8_t)lower | (uint64_t)(uint8_t)upper << 8 |
           (uint64_t)(uint8_t)move << 16 | (uint64_t)(uint8_t)empties << 24;
}

inline EndgameBounds unpackBounds(uint64_t data) {
    EndgameBounds bounds;
    bounds.lower = (int8_t)(data & 0xFF);
    bounds.upper = (int8_t)(data >> 8 & 0xFF);
    bounds.move = (int)(data >> 16 & 0xFF);
    bounds.empties = (int)(data >> 24 & 0xFF);
    return bounds;
}

// The data of the position's entry in the slot, or 0 when the slot holds another.
inline uint64_t dataInSlot(EndgameEntry* entry, Bits own, Bits opp) {
    uint64_t data = readTableWord(&entry->data);
    if (readTableWord(&entry->opp) != opp || (readTableWord(&entry->check) ^ mixedData(data)) != own)
        return 0;
    return data;
}

inline void prefetchEndgameEntry(Bits own, Bits opp) {
    __builtin_prefetch(endgameTable[endgameBucketOf(own, opp)]);
}

// 1 when the table holds the position, its bounds then in *bounds.
inline int findEndgameEntry(Bits own, Bits opp, EndgameBounds* bounds) {
    EndgameEntry* bucket = endgameTable[endgameBucketOf(own, opp)];
    uint64_t data = dataInSlot(&bucket[0], own, opp);
    if (!data) data = dataInSlot(&bucket[1], own, opp);
    if (!data) return 0; // an entry's data is never 0: its empties are at least 1
    *bounds = unpackBounds(data);
    return 1;
}

inline void writeEntry(EndgameEntry* entry, Bits own, Bits opp, uint64_t data) {
    writeTableWord(&entry->check, own ^ mixedData(data));
    writeTableWord(&entry->opp, opp);
    writeTableWord(&entry->data, data);
}

// Bounds of the exact value do not depend on how they were found: a position already
// held keeps the tighter of each.
inline void storeEndgameEntry(Bits own, Bits opp, int empties, int lower, int upper, int move) {
    EndgameEntry* bucket = endgameTable[endgameBucketOf(own, opp)];
    for (int slot = 0; slot < 2; slot++) {
        uint64_t held = dataInSlot(&bucket[slot], own, opp);
        if (!held) continue;
        EndgameBounds old = unpackBounds(held);
        if (old.lower > lower) lower = old.lower;
        if (old.upper < upper) upper = old.upper;
        if (move == NO_BIT) move = old.move;
        writeEntry(&bucket[slot], own, opp, packBounds(lower, upper, move, empties));
        return;
    }
    uint64_t data = packBounds(lower, upper, move, empties);
    uint64_t first = readTableWord(&bucket[0].data);
    if (unpackBounds(first).empties > empties) return writeEntry(&bucket[1], own, opp, data);
    // The deeper slot goes to the other one, word by word (a torn copy matches nothing).
    writeTableWord(&bucket[1].check, readTableWord(&bucket[0].check));
    writeTableWord(&bucket[1].opp, readTableWord(&bucket[0].opp));
    writeTableWord(&bucket[1].data, first);
    writeEntry(&bucket[0], own, opp, data);
}

} // namespace DOVREL_COPY
