// The verb bench: the computer's move timed on fixed positions of real games, by the
// fast engine at one thread and at many and by the reference, and the exact solves of
// FForum problems; the runs are verify/bench_run's, this file reads the options and
// prints the tables.
#include <stdio.h>

#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/verbs.h"
#include "engine/computer.h"
#include "fast/search_context.h"
#include "fast/threads.h"
#include "rules/board.h"
#include "verify/bench_positions.h"
#include "verify/bench_run.h"
#include "verify/bench_system.h"
#include "verify/problem_file.h"

const int DEFAULT_REFERENCE_LIMIT = 60;
const int MAX_REFERENCE_LIMIT = 3600; // an hour per reference move
const int MAX_FFORUM_COUNT = 1000;
const int MAX_REPEATS = 100;

// The FForum sets that bench solves: the file in the data folder, the number of its
// first problem, and how many of them are solved at most.
struct ProblemSet {
    const char* file;
    int first;
    int count;
};
const int PROBLEM_SET_COUNT = 2;
static const ProblemSet PROBLEM_SETS[PROBLEM_SET_COUNT] = {
    {"fforum-20-39.obf", 20, 20},
    {"fforum-40-59.obf", 40, 10},
};
// Middle-game positions of one game (44 to 32 empties) that the highest level searches
// to its full depth, beside the bench games' positions in the middle game.
const char* const MIDGAME_SET_FILE = "midgame-44-32.obf";

static int printBenchHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli bench [--levels N] [--reference-limit S] [--data DIR] [--ffo N]\n"
            "                        [--threads T] [--repeat R]\n"
            "Times the computer's move on the fixed positions of two real games (8 to 60 discs) "
            "at\n"
            "each level 1..N (default %d), the fast engine and the reference engine, each move "
            "from\n"
            "empty tables. The reference runs in a child process stopped after S seconds (default\n"
            "%d, at most %d; 0: not at all; left out on Windows); after %d stopped moves a level\n"
            "runs no more reference moves. At level %d the moves in the middle game, the games'\n"
            "and those of DIR/%s, each at one thread and at T, with their nodes. Then\n"
            "the exact solves of the FForum positions %d-%d\n"
            "and %d-%d from DIR (default bench/data), N of each set (default all); a missing\n"
            "file or a line that is no problem is an error. Prints the tables, a signature of the\n"
            "fast engine's node counts (it changes only when the search does) and the memory\n"
            "used. The fast engine makes each move and each solve twice, on one thread and on\n"
            "T (1..%d; by default %d here,\n"
            "%s):\n"
            "the table gives per level the median and longest time and nodes of each, the\n"
            "speed-up of the T threads in all and how many moves they left the same. The\n"
            "signature comes from the node counts of one thread, the only count at which they\n"
            "are the same from run to run. With R (default 1) each fast move and solve is made\n"
            "R times, each from empty tables, and its shortest time is shown: on a busy\n"
            "machine the other work only ever adds to a time.\n",
            MAX_LEVEL, DEFAULT_REFERENCE_LIMIT, MAX_REFERENCE_LIMIT, TIMEOUTS_BEFORE_SKIP, MAX_LEVEL,
            MIDGAME_SET_FILE, PROBLEM_SETS[0].first, PROBLEM_SETS[0].first + PROBLEM_SETS[0].count - 1,
            PROBLEM_SETS[1].first, PROBLEM_SETS[1].first + PROBLEM_SETS[1].count - 1,
            MAX_SEARCH_THREADS, defaultCommandThreads(), THREADS_DEFAULT_TEXT);
    return 0;
}

static unsigned long long signature;
// The highest level's moves on the bench games, at one thread and at many, for its
// table of the middle game.
static LevelCosts topLevelAlone, topLevelShared;

// Median and longest time, median and most nodes.
static void printCosts(const LevelCosts& costs) {
    int n = BENCH_GAME_POSITION_COUNT;
    fprintf(toolOut, "  %8.4f  %8.4f  %12.0f  %12.0f", medianOf(costs.seconds, n),
            largestOf(costs.seconds, n), medianOf(costs.nodes, n), largestOf(costs.nodes, n));
}

// The reference's columns: how many of its moves finished in time, their median
// time, how many the fast engine matched, and the reference's time over the fast
// engine's on them. 0 after the error line when a reference child could not be started.
static int printReferenceColumns(int level, int limit, const LevelCosts& fast) {
    ReferenceCosts reference;
    char error[ERROR_TEXT_SIZE];
    if (!referenceMovesAt(level, limit, fast, &reference, error))
        return refuseInput("bench: %s", error), 0;
    fprintf(toolOut, "  %4d of %-3d", reference.finished, BENCH_GAME_POSITION_COUNT);
    if (reference.finished)
        fprintf(toolOut, "  %8.4f  %10d  %10.1f\n", reference.medianSeconds, reference.same,
                reference.timeRatio);
    else
        fprintf(toolOut, "  %8s  %10s  %10s\n", "-", "-", "-");
    return 1;
}

// The table of the computer's moves: each from empty tables at one thread (whose node
// counts make the signature) and at the given count; 0 after the error line when a
// reference child could not be started.
static int benchLevels(int levels, int limit, int threads, int repeats) {
    std::string shared = std::to_string(threads) + (threads == 1 ? " thread" : " threads");
    fprintf(toolOut, "computer moves on %d positions of real games, seconds and nodes per move\n",
            BENCH_GAME_POSITION_COUNT);
    fprintf(toolOut, "%5s  %-46s  %-46s  %8s  %4s  %s\n", "", "one thread", shared.c_str(), "", "",
            "reference");
    for (int group = 0; group < 2; group++) // the columns of printCosts, twice
        fprintf(toolOut, "%s  %8s  %8s  %12s  %12s", group ? "" : "level", "median", "longest",
                "median nodes", "most nodes");
    fprintf(toolOut, "  speed-up  same  %11s  %8s  %10s  %10s\n", "done", "median", "same moves",
            "time ratio");
    for (int level = 1; level <= levels; level++) {
        LevelCosts alone = fastMovesAt(level, 1, repeats);
        for (int p = 0; p < BENCH_GAME_POSITION_COUNT; p++)
            signature = addToSignature(signature, (long long)alone.nodes[p]);
        LevelCosts shared = threads > 1 ? fastMovesAt(level, threads, repeats) : alone;
        if (level == MAX_LEVEL) topLevelAlone = alone, topLevelShared = shared;
        int same = 0;
        for (int p = 0; p < BENCH_GAME_POSITION_COUNT; p++)
            same += shared.squares[p] == alone.squares[p];
        fprintf(toolOut, "%5d", level);
        printCosts(alone);
        printCosts(shared);
        fprintf(toolOut, "  %8.1f  %4d",
                shared.totalSeconds > 0 ? alone.totalSeconds / shared.totalSeconds : 1.0, same);
        if (!printReferenceColumns(level, limit, alone)) return 0;
        fflush(toolOut);
    }
    return 1;
}

// The file of a problem set in the data folder, opened; 0 after the error line.
static FILE* openProblemSet(const char* data, const ProblemSet& set, std::string* path) {
    *path = std::string(data) + "/" + set.file;
    return openInputFile(path->c_str());
}

// The next problem of the file; 0 at its end, or after the error line (*failed 1) when
// a line is no problem.
static int readProblem(ProblemFile* reader, const std::string& path, Problem* problem,
                       int* failed) {
    ProblemLine line;
    char error[ERROR_TEXT_SIZE];
    ProblemLineOutcome outcome = readProblemFileLine(reader, &line, error);
    if (outcome == PROBLEM_LINE_READ) *problem = line.problem;
    if (outcome == PROBLEM_LINE_READ || outcome == PROBLEM_FILE_END)
        return outcome == PROBLEM_LINE_READ;
    refuseInput("%s:%d: %s%s", shown(path.c_str()).text, line.number,
                outcome == PROBLEM_LINE_TOO_LONG ? "problem: " : "", error);
    *failed = 1;
    return 0;
}

// The highest level's moves in the middle game, one row a position: its number in its
// set, empties, the move at one thread, nodes and seconds at one thread and at many.
struct MidgameMoves {
    const Position* positions;
    const int* numbers;
    int count;
};

static void printMidgameTable(const char* name, const MidgameMoves& moves, const LevelCosts& alone,
                              const LevelCosts& shared, const int* at, int threads) {
    fprintf(toolOut, "level %d in the middle game: %s\n", MAX_LEVEL, name);
    fprintf(toolOut, "number  empties  move  nodes         seconds  nodes at %-2d     seconds at %d\n",
            threads, threads);
    double seconds = 0, sharedSeconds = 0, nodes = 0;
    for (int i = 0; i < moves.count; i++) {
        int p = at[i];
        char square[3];
        squareName(alone.squares[p], square);
        fprintf(toolOut, "%6d  %7d  %-4s  %12.0f  %7.3f  %12.0f  %7.3f\n", moves.numbers[i],
                countEmpties(moves.positions[i]), square, alone.nodes[p], alone.seconds[p],
                shared.nodes[p], shared.seconds[p]);
        seconds += alone.seconds[p];
        sharedSeconds += shared.seconds[p];
        nodes += alone.nodes[p];
    }
    fprintf(toolOut,
            "total: %d positions, %.0f nodes, %.3f seconds, %.3f seconds at %d threads (speed-up "
            "%.2f)\n",
            moves.count, nodes, seconds, sharedSeconds, threads,
            sharedSeconds > 0 ? seconds / sharedSeconds : 1.0);
    fflush(toolOut);
}

// The bench games' positions that the highest level searches in the middle game, from
// the levels' table.
static void benchGamesInMidgame(int threads) {
    Position positions[MAX_BENCH_POSITIONS];
    int numbers[MAX_BENCH_POSITIONS], at[MAX_BENCH_POSITIONS], n = 0;
    for (int p = 0; p < BENCH_GAME_POSITION_COUNT; p++) {
        Position position = benchPosition(BENCH_GAME_POSITIONS[p]);
        if (planDepthFor(position, MAX_LEVEL).enterEndgame) continue;
        positions[n] = position;
        numbers[n] = p + 1;
        at[n++] = p;
    }
    printMidgameTable("the bench games", {positions, numbers, n}, topLevelAlone, topLevelShared, at,
                      threads);
}

// The positions of the middle-game file, each searched at the highest level; 0 after the
// error line when a line is no position.
static int benchMidgameFile(FILE* file, const std::string& path, int threads, int repeats) {
    Position positions[MAX_BENCH_POSITIONS];
    int numbers[MAX_BENCH_POSITIONS], at[MAX_BENCH_POSITIONS], n = 0, failed = 0;
    ProblemFile reader = problemFileOf(file, 0);
    Problem problem;
    while (n < MAX_BENCH_POSITIONS && readProblem(&reader, path, &problem, &failed)) {
        positions[n] = problem.position;
        numbers[n] = n + 1;
        at[n] = n;
        n++;
    }
    if (failed) return 0;
    LevelCosts alone = fastMovesOn(positions, n, MAX_LEVEL, 1, repeats);
    LevelCosts shared = threads > 1 ? fastMovesOn(positions, n, MAX_LEVEL, threads, repeats) : alone;
    printMidgameTable(path.c_str(), {positions, numbers, n}, alone, shared, at, threads);
    return 1;
}

// One problem at one thread (its nodes go into the signature) and at the given count,
// and its line.
static SolveCost solveProblem(const Problem& problem, int number, int threads, int repeats) {
    SolveCost cost = benchSolve(problem.position, threads, repeats);
    char name[3] = "--";
    if (cost.move) squareName(cost.move, name);
    fprintf(toolOut, "%6d  %7d  %+5d  %+8d  %-4s  %11lld  %9.3f  %9.3f%s\n", number,
            countEmpties(problem.position), cost.score, problem.moves[0].score, name, cost.nodes,
            cost.seconds, cost.sharedSeconds, cost.agrees ? "" : "  differs");
    fflush(toolOut);
    signature = addToSignature(signature, cost.nodes);
    return cost;
}

// One FForum set: the exact value and the lowest best square of each position; 0 after
// the error line when a line is no problem.
static int benchSolveSet(FILE* file, const std::string& path, int first, int count, int threads,
                         int repeats) {
    fprintf(toolOut, "exact solves of %s\n", path.c_str());
    fprintf(toolOut, "number  empties  score  expected  move   nodes        seconds  %2d threads\n",
            threads);
    double total = 0, sharedTotal = 0;
    long long allNodes = 0, allScored = 0;
    int solved = 0, wrong = 0, differing = 0, failed = 0;
    ProblemFile reader = problemFileOf(file, 1);
    Problem problem;
    while (solved < count && readProblem(&reader, path, &problem, &failed)) {
        SolveCost cost = solveProblem(problem, first + solved, threads, repeats);
        wrong += cost.score != problem.moves[0].score;
        differing += !cost.agrees;
        total += cost.seconds;
        sharedTotal += cost.sharedSeconds;
        allNodes += cost.nodes;
        allScored += cost.scored;
        solved++;
    }
    if (failed) return 0;
    fprintf(toolOut,
            "total: %d positions, %lld nodes, %.3f seconds, %.3f seconds at %d threads (speed-up "
            "%.2f), %d wrong scores, %d differing between the thread counts\n",
            solved, allNodes, total, sharedTotal, threads,
            sharedTotal > 0 ? total / sharedTotal : 1.0, wrong, differing);
    printScoredForOrdering(allScored, allNodes);
    return 1;
}

static int closeProblemSets(FILE* const* files, int status) {
    for (int k = 0; k < PROBLEM_SET_COUNT; k++)
        if (files[k]) fclose(files[k]);
    return status;
}

int runBench(int argc, char** argv) {
    int levels = MAX_LEVEL, limit = DEFAULT_REFERENCE_LIMIT, ffoCount = MAX_FFORUM_COUNT;
    int threads = 0; // the search context's default
    int repeats = 1;
    const char* data = "bench/data";
    const OptionSpec options[] = {
        numberOption("--levels", "N", 0, MAX_LEVEL, &levels),
        numberOption("--reference-limit", "S", 0, MAX_REFERENCE_LIMIT, &limit),
        textOption("--data", "DIR", &data),
        numberOption("--ffo", "N", 0, MAX_FFORUM_COUNT, &ffoCount),
        numberOption("--threads", "N", 1, MAX_SEARCH_THREADS, &threads),
        numberOption("--repeat", "R", 1, MAX_REPEATS, &repeats),
    };
    Positionals positionals;
    ParseOutcome outcome =
        parseVerbArguments(verbSpec("bench", options, 0), argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ) return outcome == HELP_ASKED ? printBenchHelp() : EXIT_BAD_INPUT;
    if (!toolLimits.runsBatches) return 0;
    fastEngine().setThreads(threads);
    threads = fastEngine().threads();
    signature = SIGNATURE_START;

    // The data files are opened first, so that a missing one stops the bench at once.
    FILE* files[PROBLEM_SET_COUNT] = {};
    std::string paths[PROBLEM_SET_COUNT];
    for (int k = 0; k < PROBLEM_SET_COUNT && ffoCount > 0; k++)
        if (!(files[k] = openProblemSet(data, PROBLEM_SETS[k], &paths[k])))
            return closeProblemSets(files, EXIT_BAD_INPUT);
    std::string midgamePath = std::string(data) + "/" + MIDGAME_SET_FILE;
    FILE* midgame = levels == MAX_LEVEL ? openInputFile(midgamePath.c_str()) : 0;
    if (levels == MAX_LEVEL && !midgame) return closeProblemSets(files, EXIT_BAD_INPUT);
    if (!childProcessesAvailable()) limit = 0; // the reference could not be stopped
    int levelsDone = benchLevels(levels, limit, threads, repeats);
    if (levelsDone && midgame) {
        benchGamesInMidgame(threads);
        levelsDone = benchMidgameFile(midgame, midgamePath, threads, repeats);
    }
    if (midgame) fclose(midgame);
    if (!levelsDone) return closeProblemSets(files, EXIT_BAD_INPUT);
    for (int k = 0; k < PROBLEM_SET_COUNT && ffoCount > 0; k++) {
        const ProblemSet& set = PROBLEM_SETS[k];
        int count = ffoCount < set.count ? ffoCount : set.count;
        if (!benchSolveSet(files[k], paths[k], set.first, count, threads, repeats))
            return closeProblemSets(files, EXIT_BAD_INPUT);
    }
    closeProblemSets(files, 0);
    fprintf(toolOut, "signature: %016llx\n", signature);
    fprintf(toolOut, "memory: %ld MiB at most resident\n", peakResidentMiB());
    return 0;
}
