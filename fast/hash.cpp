#include "fast/hash.h"

#include <string.h>

const uint32_t MIDGAME_BUCKETS = 1u << MIDGAME_TABLE_BITS;
const uint32_t ENDGAME_BUCKETS = 1u << ENDGAME_TABLE_BITS;

// Slot 0 of a bucket keeps the deeper work, slot 1 takes whatever comes.
static MidgameEntry midgameTable[MIDGAME_BUCKETS][2];
static EndgameEntry endgameTable[ENDGAME_BUCKETS][2];
static uint8_t currentAge = 1;

static inline uint32_t hashOf(Bits own, Bits opp) {
    Bits h = own * 0x9E3779B97F4A7C15ULL;
    h ^= (opp ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    return (uint32_t)(h >> 32) ^ (uint32_t)h;
}

MidgameEntry* findMidgameEntry(Bits own, Bits opp) {
    MidgameEntry* bucket = midgameTable[hashOf(own, opp) & (MIDGAME_BUCKETS - 1)];
    for (int slot = 0; slot < 2; slot++)
        if (bucket[slot].own == own && bucket[slot].opp == opp) return &bucket[slot];
    return 0;
}

void prefetchMidgameEntry(Bits own, Bits opp) {
    __builtin_prefetch(midgameTable[hashOf(own, opp) & (MIDGAME_BUCKETS - 1)]);
}

void storeMidgameEntry(Bits own, Bits opp, int depth, int lower, int upper, int move) {
    MidgameEntry* bucket = midgameTable[hashOf(own, opp) & (MIDGAME_BUCKETS - 1)];
    MidgameEntry* entry = 0;
    for (int slot = 0; slot < 2 && !entry; slot++)
        if (bucket[slot].own == own && bucket[slot].opp == opp) entry = &bucket[slot];
    if (entry && entry->depth == depth) { // two sound bounds of one value: keep both
        if (entry->lower > lower) lower = entry->lower;
        if (entry->upper < upper) upper = entry->upper;
    } else if (!entry) {
        entry = &bucket[1];
        if (bucket[0].age != currentAge || bucket[0].depth <= depth) {
            bucket[1] = bucket[0];
            entry = &bucket[0];
        }
    }
    entry->own = own;
    entry->opp = opp;
    entry->lower = lower;
    entry->upper = upper;
    entry->depth = (int8_t)depth;
    entry->move = (int8_t)move;
    entry->age = currentAge;
}

EndgameEntry* findEndgameEntry(Bits own, Bits opp) {
    EndgameEntry* bucket = endgameTable[hashOf(own, opp) & (ENDGAME_BUCKETS - 1)];
    for (int slot = 0; slot < 2; slot++)
        if (bucket[slot].own == own && bucket[slot].opp == opp) return &bucket[slot];
    return 0;
}

void prefetchEndgameEntry(Bits own, Bits opp) {
    __builtin_prefetch(endgameTable[hashOf(own, opp) & (ENDGAME_BUCKETS - 1)]);
}

void storeEndgameEntry(Bits own, Bits opp, int empties, int lower, int upper, int move) {
    EndgameEntry* bucket = endgameTable[hashOf(own, opp) & (ENDGAME_BUCKETS - 1)];
    EndgameEntry* entry = 0;
    for (int slot = 0; slot < 2 && !entry; slot++)
        if (bucket[slot].own == own && bucket[slot].opp == opp) entry = &bucket[slot];
    if (entry) { // the exact value does not depend on how it was reached: keep both bounds
        if (entry->lower > lower) lower = entry->lower;
        if (entry->upper < upper) upper = entry->upper;
    } else {
        entry = &bucket[1];
        if (bucket[0].empties <= empties) {
            bucket[1] = bucket[0];
            entry = &bucket[0];
        }
    }
    entry->own = own;
    entry->opp = opp;
    entry->lower = (int8_t)lower;
    entry->upper = (int8_t)upper;
    entry->move = (int8_t)move;
    entry->empties = (uint8_t)empties;
}

void ageMidgameTable() { currentAge = (uint8_t)(currentAge % 250 + 1); }

void clearTables() {
    memset(midgameTable, 0, sizeof(midgameTable));
    memset(endgameTable, 0, sizeof(endgameTable));
}
