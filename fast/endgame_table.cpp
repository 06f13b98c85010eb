/*
 * Allocates, clears and frees the buckets, starting the stamp at 1 because zeroed entries carry
 * stamp 0 and so never match.
 */
#include "fast/endgame_table.h"

#include <string.h>

int allocateEndgameTable(EndgameTable* table, int bits) {
    table->stamp = 1;
    return allocateBuckets(&table->bucket, &table->mask, bits);
}

void releaseEndgameTable(EndgameTable* table) { releaseBuckets(&table->bucket, &table->mask); }

void clearEndgameTable(EndgameTable* table) {
    // The mask is the bucket count less one: 1023 clears 1024 buckets.
    memset(table->bucket, 0, sizeof(EndgameBucket) * (table->mask + 1));
    table->stamp = 1;
}

void forgetEndgameEntries(EndgameTable* table) {
    table->stamp = nextTableStamp(table->stamp);
    if (table->stamp == 1) clearEndgameTable(table); // an entry of the last round would count
}
