#include "fast/hash.h"

#include "fast/endgame_table.h"

#include <string.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

MidgameBucket midgameTable[MIDGAME_BUCKETS];
uint8_t midgameAge = 1;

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

void ageMidgameTable() { midgameAge = (uint8_t)(midgameAge % 250 + 1); }

void clearTables() {
    memset(midgameTable, 0, sizeof(midgameTable));
    clearEndgameTable();
}
