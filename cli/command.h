// What the running command of dovrel-cli reads and writes, and the most work it may
// ask for.
#pragma once

#include <stdio.h>

// The streams of the running command: stdin, stdout and stderr unless the caller of
// runTool chooses others.
extern FILE* toolIn;
extern FILE* toolOut;
extern FILE* toolErr;

// The most work a command may ask for: the full ranges by default. A caller that runs
// many commands in a row (the fuzzer) lowers them so that each one ends quickly; the
// options then refuse values above them like any value out of range.
struct ToolLimits {
    int searchDepth;      // search --depth
    int level;            // --level of move and play, and play's level command
    int solveEmpties;     // solve --reference, and move in endgame mode
    int fastSolveEmpties; // solve with the fast engine
    int threads;          // --threads of search, move and solve, and the most they use unasked
    int runsBatches;      // 0: verify and bench read their arguments and stop there
};
extern ToolLimits toolLimits;
extern const ToolLimits FULL_TOOL_LIMITS;

// The deepest search the analyst may be asked for: its own limit, or the tool's depth
// limit where a caller (the fuzzer) has lowered it.
int analystDepthLimit();

// The fast engine's threads for a command given --threads N (0 when not given): N, else
// the processors that the process may run on, but never more than the limit.
int commandThreads(int given);
// The threads a command takes without --threads, and the help texts' words for them.
int defaultCommandThreads();
extern const char THREADS_DEFAULT_TEXT[];
// The help text's line of --threads N, the threads of what is named.
void printThreadsOption(const char* threadsOf);
// The line of the positions that the ordering searches scored, which the node counts
// leave out, and both together (as engines that count their ordering as nodes count).
void printScoredForOrdering(long long scored, long long nodes);
