#include "fast/hash.h"

#include <string.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

const uint32_t ENDGAME_BUCKETS = 1u << ENDGAME_TABLE_BITS;

MidgameBucket midgameTable[MIDGAME_BUCKETS];
uint8_t midgameAge = 1;
// Slot 0 of a bucket keeps the deeper work, slot 1 takes whatever comes.
static EndgameEntry endgameTable[ENDGAME_BUCKETS][2];

#if defined(__linux__)
// The look-ups land all over the table: in pages of 2 MiB, where the system offers
// them, they seldom miss the processor's cache of page addresses.
static int adviseLargePages() {
    const uintptr_t LARGE_PAGE = 1 << 21;
    uintptr_t start = (uintptr_t)midgameTable, end = start + sizeof(midgameTable);
    uintptr_t first = (start + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    return madvise((void*)first, (end - first) & ~(LARGE_PAGE - 1), MADV_HUGEPAGE) == 0;
}
[[maybe_unused]] static const int LARGE_PAGES_ADVISED = adviseLargePages();
#endif

static inline uint32_t hashOf(Bits own, Bits opp) {
    Bits h = own * 0x9E3779B97F4A7C15ULL;
    h ^= (opp ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    return (uint32_t)(h >> 32) ^ (uint32_t)h;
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

void ageMidgameTable() { midgameAge = (uint8_t)(midgameAge % 250 + 1); }

void clearTables() {
    memset(midgameTable, 0, sizeof(midgameTable));
    memset(endgameTable, 0, sizeof(endgameTable));
}
