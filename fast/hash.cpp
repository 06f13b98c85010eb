/*
 * Manages the midgame table's memory and search stamp; clearing writes through the bucket pointer,
 * so allocation must have succeeded first.
 */
#include "fast/hash.h"

#include <string.h>

int allocateMidgameTable(MidgameTable* table, int bits) {
    table->stamp = 1;
    return allocateBuckets(&table->bucket, &table->mask, bits);
}

void releaseMidgameTable(MidgameTable* table) { releaseBuckets(&table->bucket, &table->mask); }

void ageMidgameTable(MidgameTable* table) { table->stamp = nextTableStamp(table->stamp); }

void clearMidgameTable(MidgameTable* table) {
    // A mask of 1023 means 1024 buckets to zero.
    memset(table->bucket, 0, sizeof(MidgameBucket) * (table->mask + 1));
    table->stamp = 1;
}
