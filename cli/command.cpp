/*
 * Holds the running command's streams and limits as globals, which start at the standard streams
 * and the full ranges.
 */
#include "cli/command.h"

#include "cli/verbs.h"
#include "endgame/position.h"
#include "fast/fast_solve.h"
#include "fast/threads.h"
#include "rules/board.h"

FILE* toolIn = stdin;
FILE* toolOut = stdout;
FILE* toolErr = stderr;

const ToolLimits FULL_TOOL_LIMITS = {MAX_SEARCH_DEPTH,   MAX_LEVEL, MAX_SOLVER_EMPTIES,
                                     FAST_SOLVER_MAX_EMPTIES, MAX_SEARCH_THREADS, 1};
ToolLimits toolLimits = FULL_TOOL_LIMITS;

int commandThreads(int given) {
    if (given) return given;
    // With a limit of 8, 4 processors give 0 and 16 give 8.
    return processorsAvailable() <= toolLimits.threads ? 0 : toolLimits.threads;
}
