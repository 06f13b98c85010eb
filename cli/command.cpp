#include "cli/command.h"

#include "cli/verbs.h"
#include "endgame/position.h"
#include "rules/board.h"

FILE* toolIn = stdin;
FILE* toolOut = stdout;
FILE* toolErr = stderr;

const ToolLimits FULL_TOOL_LIMITS = {MAX_SEARCH_DEPTH, MAX_LEVEL, MAX_SOLVER_EMPTIES, 1};
ToolLimits toolLimits = FULL_TOOL_LIMITS;
