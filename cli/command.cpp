/*
 * Holds the streams and work limits that the running command shares, and derives from those limits
 * the analyst's depth range and the thread counts.
 */
#include "cli/command.h"

#include "cli/verbs.h"
#include "endgame/position.h"
#include "fast/analyst_search.h"
#include "fast/fast_solve.h"
#include "fast/threads.h"
#include "rules/board.h"

FILE* toolIn = stdin;
FILE* toolOut = stdout;
FILE* toolErr = stderr;

const ToolLimits FULL_TOOL_LIMITS = {MAX_SEARCH_DEPTH,   MAX_LEVEL,
                                     MAX_SOLVER_EMPTIES, FAST_SOLVER_MAX_EMPTIES,
                                     MAX_SEARCH_THREADS, 1};
// A copy, so lowering these limits leaves FULL_TOOL_LIMITS intact.
ToolLimits toolLimits = FULL_TOOL_LIMITS;

int analystDepthLimit() {
    return toolLimits.searchDepth < MAX_SEARCH_DEPTH ? toolLimits.searchDepth : ANALYST_MAX_DEPTH;
}

const char THREADS_DEFAULT_TEXT[] =
    "the processors that the process's affinity and CPU quota allow";

int defaultCommandThreads() {
    int processors = processorsAvailable();
    return processors < toolLimits.threads ? processors : toolLimits.threads;
}

// Unlike defaultCommandThreads, this gives 0, the same as no --threads, when the processors fit
// the limit. With a limit of 8, 4 processors give 0 here and 4 there; 16 give 8 in both.
int commandThreads(int given) {
    if (given) return given;
    return processorsAvailable() <= toolLimits.threads ? 0 : toolLimits.threads;
}

void printScoredForOrdering(long long scored, long long nodes) {
    fprintf(toolOut, "scored: %lld (with the nodes %lld)\n", scored, scored + nodes);
}

void printThreadsOption(const char* threadsOf) {
    fprintf(toolOut,
            "  --threads N   threads of %s (1..%d); by default %d here,\n"
            "                %s\n",
            threadsOf, toolLimits.threads, defaultCommandThreads(), THREADS_DEFAULT_TEXT);
}
