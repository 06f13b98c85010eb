/*
 * Empties the endgame table by a new generation or by zeroing.
 */
#include "fast/endgame_table.h"

#include <string.h>

void clearEndgameTable(EndgameTable* table) {
    memset(table->bucket, 0, sizeof(table->bucket));
    // Zeroed entries carry generation 0, so 1 matches none of them.
    table->generation = 1;
}

void forgetEndgameEntries(EndgameTable* table) {
    if (table->generation >= MAX_ENDGAME_GENERATION) return clearEndgameTable(table);
    table->generation++;
}
