#include "fast/endgame_table.h"

#include <string.h>

int allocateEndgameTable(EndgameTable* table, int bits) {
    size_t bytes = sizeof(EndgameBucket) << bits;
    table->bucket = (EndgameBucket*)allocateTableMemory(bytes);
    table->mask = table->bucket ? (1u << bits) - 1 : 0;
    table->stamp = 1;
    return table->bucket != 0;
}

void releaseEndgameTable(EndgameTable* table) {
    if (table->bucket) releaseTableMemory(table->bucket, sizeof(EndgameBucket) * (table->mask + 1));
    table->bucket = 0;
    table->mask = 0;
}

void clearEndgameTable(EndgameTable* table) {
    memset(table->bucket, 0, sizeof(EndgameBucket) * (table->mask + 1));
    table->stamp = 1;
}

void forgetEndgameEntries(EndgameTable* table) {
    table->stamp = nextTableStamp(table->stamp);
    if (table->stamp == 1) clearEndgameTable(table); // an entry of the last round would count
}
