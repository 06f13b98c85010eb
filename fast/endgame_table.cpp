#include "fast/endgame_table.h"

#include <string.h>

EndgameEntry endgameTable[ENDGAME_BUCKETS][2];

void clearEndgameTable() { memset(endgameTable, 0, sizeof(endgameTable)); }
