/*
 * Ageing cycles the mark through 1..250, so 0 stays with cleared entries.
 */
#include "fast/hash.h"

#include <string.h>

void ageMidgameTable(MidgameTable* table) { table->age = (uint8_t)(table->age % 250 + 1); }

void clearMidgameTable(MidgameTable* table) {
    memset(table->bucket, 0, sizeof(table->bucket));
    table->age = 1;
}
