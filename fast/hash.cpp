#include "fast/hash.h"

#include <string.h>

int allocateMidgameTable(MidgameTable* table, int bits) {
    size_t bytes = sizeof(MidgameBucket) << bits;
    table->bucket = (MidgameBucket*)allocateTableMemory(bytes);
    table->mask = table->bucket ? (1u << bits) - 1 : 0;
    table->stamp = 1;
    return table->bucket != 0;
}

void releaseMidgameTable(MidgameTable* table) {
    if (table->bucket) releaseTableMemory(table->bucket, sizeof(MidgameBucket) * (table->mask + 1));
    table->bucket = 0;
    table->mask = 0;
}

void ageMidgameTable(MidgameTable* table) { table->stamp = nextTableStamp(table->stamp); }

void clearMidgameTable(MidgameTable* table) {
    memset(table->bucket, 0, sizeof(MidgameBucket) * (table->mask + 1));
    table->stamp = 1;
}
