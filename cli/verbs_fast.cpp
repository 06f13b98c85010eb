// The verbs verify and bench: the fast engine checked against the reference engine
// on positions from random games, and both timed on fixed positions.
#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "cli/args.h"
#include "cli/bench_system.h"
#include "cli/command.h"
#include "cli/verbs.h"
#include "endgame/solve.h"
#include "engine/computer.h"
#include "engine/search.h"
#include "fast/fast_search.h"
#include "fast/fast_solve.h"
#include "fast/hash.h"
#include "fast/threads.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "verify/bench_positions.h"
#include "verify/verify.h"

const int DEFAULT_VERIFY_GAMES = 8;
const int MAX_VERIFY_POSITIONS = 100000000;
const int MAX_VERIFY_SEED = 2000000000;
const int MAX_VERIFY_SOLVE_EMPTIES = 20;
const int MAX_VERIFY_GAMES = 100000;

static int printVerifyHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli verify --positions N --seed S [--deep-every K] [--solve-empties "
            "E]\n"
            "                         [--games G] [--threads T]\n"
            "Compares the fast engine with the reference engine on N positions from random "
            "games\n"
            "(5 to 63 discs), the side to move as the computer. On every position: the "
            "evaluation\n"
            "and the stability of every disc; the root search (result, depth, best move and\n"
            "score) at depths 1, 3 and 5; the computer's move at one of the levels 1 to 3 in "
            "turn;\n"
            "with at most E empties (default %d, at most %d) the exact solve and the "
            "computer's\n"
            "move at level 1 or 2 in endgame mode. On every K-th position (default %d; 0 for\n"
            "none), or the next one whose reference depth-5 search took under %lld nodes,\n"
            "in turn depth 7 and the computer's move at level 4 and at level 5. Then G whole\n"
            "games (default %d) at levels 1 to %d in turn, the human's moves drawn at random.\n"
            "The fast engine runs on T threads (1..%d; default every hardware thread). Prints\n"
            "the agreements and disagreements of each check; exit status 1 on any\n"
            "disagreement, each of which is described on stderr.\n",
            DEFAULT_SOLVE_EMPTIES, MAX_VERIFY_SOLVE_EMPTIES, DEFAULT_DEEP_EVERY,
            DEEP_CHECK_NODE_LIMIT, DEFAULT_VERIFY_GAMES, WHOLE_GAME_LEVELS, MAX_SEARCH_THREADS);
    return 0;
}

int runVerify(int argc, char** argv) {
    int positions = 0, seed = 0, deepEvery = DEFAULT_DEEP_EVERY;
    int solveEmpties = DEFAULT_SOLVE_EMPTIES, games = DEFAULT_VERIFY_GAMES, threads = 0;
    const OptionSpec options[] = {
        requiredNumberOption("--positions", "N", 0, MAX_VERIFY_POSITIONS, &positions),
        requiredNumberOption("--seed", "S", 0, MAX_VERIFY_SEED, &seed),
        numberOption("--deep-every", "K", 0, MAX_VERIFY_POSITIONS, &deepEvery),
        numberOption("--solve-empties", "E", 0, MAX_VERIFY_SOLVE_EMPTIES, &solveEmpties),
        numberOption("--games", "G", 0, MAX_VERIFY_GAMES, &games),
        numberOption("--threads", "T", 1, MAX_SEARCH_THREADS, &threads),
    };
    Positionals positionals;
    ParseOutcome outcome =
        parseVerbArguments(verbSpec("verify", options, 0), argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ)
        return outcome == HELP_ASKED ? printVerifyHelp() : EXIT_BAD_INPUT;
    if (!toolLimits.runsBatches) return 0;
    searchThreads = threads;

    VerifyTally tally = {};
    unsigned state = (unsigned)seed;
    for (long long p = 0; p < positions; p++)
        verifyNextPosition(&state, p, deepEvery, solveEmpties, &tally);
    verifyWholeGames((unsigned)seed, games, &tally);

    long long agreed = 0, differed = 0;
    for (int k = 0; k < CHECK_KINDS; k++) {
        fprintf(toolOut, "%s: %lld agree, %lld differ\n", CHECK_NAMES[k], tally.agreed[k],
                tally.differed[k]);
        agreed += tally.agreed[k];
        differed += tally.differed[k];
    }
    fprintf(toolOut, "positions: %d\nagreements: %lld\ndisagreements: %lld\n", positions, agreed,
            differed);
    return differed ? 1 : 0;
}

const int TIMEOUTS_BEFORE_SKIP = 2;
const int DEFAULT_REFERENCE_LIMIT = 60;
const int MAX_REFERENCE_LIMIT = 3600; // an hour per reference move
const int MAX_FFORUM_COUNT = 1000;
const int PROBLEM_LINE_SIZE = 1024;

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

static int printBenchHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli bench [--levels N] [--reference-limit S] [--data DIR] [--ffo N]\n"
            "                        [--threads T]\n"
            "Times the computer's move on the fixed positions of two real games (8 to 60 discs) "
            "at\n"
            "each level 1..N (default %d), the fast engine and the reference engine, each move "
            "from\n"
            "empty tables. The reference runs in a child process stopped after S seconds (default\n"
            "%d, at most %d; 0: not at all; left out on Windows); after %d stopped moves a level\n"
            "runs no more reference moves. Then the exact solves of the FForum positions %d-%d\n"
            "and %d-%d from DIR (default bench/data), N of each set (default all); a missing\n"
            "file or a line that is no problem is an error. Prints the tables, a signature of the\n"
            "fast engine's node counts (it changes only when the search does) and the memory\n"
            "used. The fast engine makes each move and each solve twice, on one thread and on\n"
            "T (default every hardware thread): the table gives per level the median and\n"
            "longest time and nodes of each, the speed-up of the T threads in all and how many\n"
            "moves they left the same. The signature comes from the node counts of one thread,\n"
            "the only count at which they are the same from run to run.\n",
            MAX_LEVEL, DEFAULT_REFERENCE_LIMIT, MAX_REFERENCE_LIMIT, TIMEOUTS_BEFORE_SKIP,
            PROBLEM_SETS[0].first, PROBLEM_SETS[0].first + PROBLEM_SETS[0].count - 1,
            PROBLEM_SETS[1].first, PROBLEM_SETS[1].first + PROBLEM_SETS[1].count - 1);
    return 0;
}

struct MoveCost {
    int finished; // 0 when the reference was stopped
    int square;
    long long nodes;
    double seconds;
};

const unsigned long long SIGNATURE_START = 1469598103934665603ULL; // FNV-1a
static unsigned long long signature;
static void addToSignature(long long nodes) {
    signature = (signature ^ (unsigned long long)nodes) * 1099511628211ULL;
}

// The computer's move on the bench position, timed, with the engine's node count.
static MoveCost timedMove(const char* text, int level, int reference) {
    gameState.gameOver = 0;
    pinnedMilliseconds = 0;
    useReferenceEngine = reference;
    Position position = benchPosition(text);
    double start = secondsNow();
    ComputerMove move = playComputerMoveOn(position, level, 0);
    MoveCost cost;
    cost.square = move.square;
    cost.seconds = secondsNow() - start;
    cost.nodes = move.nodes;
    cost.finished = 1;
    return cost;
}

static MoveCost fastMove(const char* text, int level) {
    clearTables();
    return timedMove(text, level, 0);
}

// The reference move on the bench position (the context of the child's work).
static const char* referenceText;
static int referenceLevel;

static void runReferenceMove(void* cost) {
    *(MoveCost*)cost = timedMove(referenceText, referenceLevel, 1);
}

// The reference move in a child process, so that it can be stopped at the limit;
// cost->finished is 0 when it was stopped. 0 after the error line when no child could
// be started.
static int referenceMove(const char* text, int level, int limit, MoveCost* cost) {
    referenceText = text;
    referenceLevel = level;
    MoveCost reported;
    int outcome = runInStoppedChild(limit, runReferenceMove, &reported, (int)sizeof(reported));
    *cost = outcome == 1 ? reported : MoveCost{0, 0, 0, 0.0};
    return outcome >= 0;
}

static int compareSeconds(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double median(const double* values, int n) {
    double sorted[64];
    for (int i = 0; i < n; i++) sorted[i] = values[i];
    qsort(sorted, n, sizeof(double), compareSeconds);
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

static double largest(const double* values, int n) {
    double most = 0;
    for (int i = 0; i < n; i++)
        if (values[i] > most) most = values[i];
    return most;
}

// The fast engine's moves of one level on every bench position at one thread count.
struct LevelCosts {
    double seconds[64];
    double nodes[64]; // whole numbers, as doubles for the median
    int squares[64];
    double totalSeconds;
};

static LevelCosts fastMovesAt(int level, int threads) {
    searchThreads = threads;
    LevelCosts costs = {};
    for (int p = 0; p < BENCH_GAME_POSITION_COUNT; p++) {
        MoveCost fast = fastMove(BENCH_GAME_POSITIONS[p], level);
        costs.seconds[p] = fast.seconds;
        costs.nodes[p] = (double)fast.nodes;
        costs.squares[p] = fast.square;
        costs.totalSeconds += fast.seconds;
    }
    return costs;
}

// Median and longest time, median and most nodes.
static void printCosts(const LevelCosts& costs) {
    int n = BENCH_GAME_POSITION_COUNT;
    fprintf(toolOut, "  %8.4f  %8.4f  %12.0f  %12.0f", median(costs.seconds, n),
            largest(costs.seconds, n), median(costs.nodes, n), largest(costs.nodes, n));
}

// The reference's columns: how many of its moves finished in time, their median
// time, how many the fast engine matched, and the reference's time over the fast
// engine's on them. 0 after the error line when a reference child could not be started.
static int printReferenceColumns(int level, int limit, const LevelCosts& fast) {
    double referenceTimes[64];
    double fastOnFinished = 0, referenceTotal = 0;
    int finished = 0, same = 0, timeouts = 0;
    for (int p = 0; p < BENCH_GAME_POSITION_COUNT; p++) {
        if (limit <= 0 || timeouts >= TIMEOUTS_BEFORE_SKIP) break;
        MoveCost reference;
        if (!referenceMove(BENCH_GAME_POSITIONS[p], level, limit, &reference)) return 0;
        if (!reference.finished) {
            timeouts++;
            continue;
        }
        referenceTimes[finished++] = reference.seconds;
        referenceTotal += reference.seconds;
        fastOnFinished += fast.seconds[p];
        same += reference.square == fast.squares[p];
    }
    fprintf(toolOut, "  %4d of %-3d", finished, BENCH_GAME_POSITION_COUNT);
    if (finished)
        fprintf(toolOut, "  %8.4f  %10d  %10.1f\n", median(referenceTimes, finished), same,
                fastOnFinished > 0 ? referenceTotal / fastOnFinished : 0.0);
    else
        fprintf(toolOut, "  %8s  %10s  %10s\n", "-", "-", "-");
    return 1;
}

// The table of the computer's moves: each from empty tables at one thread (whose node
// counts make the signature) and at the given count; 0 after the error line when a
// reference child could not be started.
static int benchLevels(int levels, int limit, int threads) {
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
        LevelCosts alone = fastMovesAt(level, 1);
        for (int p = 0; p < BENCH_GAME_POSITION_COUNT; p++)
            addToSignature((long long)alone.nodes[p]);
        LevelCosts shared = threads > 1 ? fastMovesAt(level, threads) : alone;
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

static int isBlankLine(const char* line) {
    for (; *line; line++)
        if (!isspace((unsigned char)*line)) return 0;
    return 1;
}

// The next problem of the file; 0 at its end, or after the error line (*failed 1) when
// a line is no problem.
static int readProblem(FILE* file, const std::string& path, int* lineNumber, Problem* problem,
                       int* failed) {
    char line[PROBLEM_LINE_SIZE];
    while (fgets(line, sizeof(line), file)) {
        ++*lineNumber;
        char error[ERROR_TEXT_SIZE];
        if (!strchr(line, '\n') && !feof(file)) {
            snprintf(error, sizeof(error), "problem: longer than %d bytes", PROBLEM_LINE_SIZE - 2);
        } else if (isBlankLine(line)) {
            continue;
        } else if (parseProblemLine(line, problem, error)) {
            return 1;
        }
        refuseInput("%s:%d: %s", shown(path.c_str()).text, *lineNumber, error);
        *failed = 1;
        return 0;
    }
    return 0;
}

// Solves the problem and prints its line; gives the score and the seconds taken.
// The exact solve at the thread count, from empty tables: the score, the best bit and
// the time; the nodes in fastSolveNodes.
static int timedSolve(const Position& position, int threads, int* bestBit, double* seconds) {
    Bits own, opp;
    loadMoverBits(position.cells, position.sideToMove, &own, &opp);
    searchThreads = threads;
    clearTables();
    fastSolveNodes = 0;
    double start = secondsNow();
    int score = fastSolveRoot(own, opp, bestBit);
    *seconds = secondsNow() - start;
    return score;
}

// One problem at one thread (its nodes go into the signature) and at the given count;
// the score at one thread. *agrees: 1 when both give the same score and move.
static int solveProblem(const Problem& problem, int number, int threads, double* seconds,
                        double* sharedSeconds, int* agrees) {
    int bestBit, sharedBit;
    int score = timedSolve(problem.position, 1, &bestBit, seconds);
    long long nodes = fastSolveNodes;
    *sharedSeconds = *seconds;
    *agrees = 1;
    if (threads > 1) {
        int shared = timedSolve(problem.position, threads, &sharedBit, sharedSeconds);
        *agrees = shared == score && sharedBit == bestBit;
    }
    char name[3] = "--";
    if (bestBit != NO_BIT) squareName(squareOfBit(bestBit), name);
    fprintf(toolOut, "%6d  %7d  %+5d  %+8d  %-4s  %11lld  %9.3f  %9.3f%s\n", number,
            countEmpties(problem.position), score, problem.moves[0].score, name, nodes, *seconds,
            *sharedSeconds, *agrees ? "" : "  differs");
    fflush(toolOut);
    addToSignature(nodes);
    fastSolveNodes = nodes;
    return score;
}

// One FForum set: the exact value and the lowest best square of each position; 0 after
// the error line when a line is no problem.
static int benchSolveSet(FILE* file, const std::string& path, int first, int count, int threads) {
    fprintf(toolOut, "exact solves of %s\n", path.c_str());
    fprintf(toolOut, "number  empties  score  expected  move   nodes        seconds  %2d threads\n",
            threads);
    double total = 0, sharedTotal = 0;
    long long allNodes = 0;
    int solved = 0, wrong = 0, differing = 0, lineNumber = 0, failed = 0;
    Problem problem;
    while (solved < count && readProblem(file, path, &lineNumber, &problem, &failed)) {
        double seconds, sharedSeconds;
        int agrees;
        int score =
            solveProblem(problem, first + solved, threads, &seconds, &sharedSeconds, &agrees);
        wrong += score != problem.moves[0].score;
        differing += !agrees;
        total += seconds;
        sharedTotal += sharedSeconds;
        allNodes += fastSolveNodes;
        solved++;
    }
    if (failed) return 0;
    fprintf(toolOut,
            "total: %d positions, %lld nodes, %.3f seconds, %.3f seconds at %d threads, %d wrong "
            "scores, %d differing between the thread counts\n",
            solved, allNodes, total, sharedTotal, threads, wrong, differing);
    return 1;
}

static int closeProblemSets(FILE* const* files, int status) {
    for (int k = 0; k < PROBLEM_SET_COUNT; k++)
        if (files[k]) fclose(files[k]);
    return status;
}

int runBench(int argc, char** argv) {
    int levels = MAX_LEVEL, limit = DEFAULT_REFERENCE_LIMIT, ffoCount = MAX_FFORUM_COUNT;
    int threads = 0; // every hardware thread
    const char* data = "bench/data";
    const OptionSpec options[] = {
        numberOption("--levels", "N", 0, MAX_LEVEL, &levels),
        numberOption("--reference-limit", "S", 0, MAX_REFERENCE_LIMIT, &limit),
        textOption("--data", "DIR", &data),
        numberOption("--ffo", "N", 0, MAX_FFORUM_COUNT, &ffoCount),
        numberOption("--threads", "N", 1, MAX_SEARCH_THREADS, &threads),
    };
    Positionals positionals;
    ParseOutcome outcome =
        parseVerbArguments(verbSpec("bench", options, 0), argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ) return outcome == HELP_ASKED ? printBenchHelp() : EXIT_BAD_INPUT;
    if (!toolLimits.runsBatches) return 0;
    searchThreads = threads;
    threads = threadsForSearch();
    signature = SIGNATURE_START;

    // The data files are opened first, so that a missing one stops the bench at once.
    FILE* files[PROBLEM_SET_COUNT] = {};
    std::string paths[PROBLEM_SET_COUNT];
    for (int k = 0; k < PROBLEM_SET_COUNT && ffoCount > 0; k++)
        if (!(files[k] = openProblemSet(data, PROBLEM_SETS[k], &paths[k])))
            return closeProblemSets(files, EXIT_BAD_INPUT);
    if (!childProcessesAvailable()) limit = 0; // the reference could not be stopped
    if (!benchLevels(levels, limit, threads)) return closeProblemSets(files, EXIT_BAD_INPUT);
    for (int k = 0; k < PROBLEM_SET_COUNT && ffoCount > 0; k++) {
        const ProblemSet& set = PROBLEM_SETS[k];
        int count = ffoCount < set.count ? ffoCount : set.count;
        if (!benchSolveSet(files[k], paths[k], set.first, count, threads))
            return closeProblemSets(files, EXIT_BAD_INPUT);
    }
    closeProblemSets(files, 0);
    fprintf(toolOut, "signature: %016llx\n", signature);
    fprintf(toolOut, "memory: %ld MiB at most resident\n", peakResidentMiB());
    return 0;
}
