// The verbs verify and bench: the fast engine checked against the reference engine
// on positions from random games, and both timed on fixed positions.
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/args.h"
#include "cli/verbs.h"
#include "endgame/solve.h"
#include "engine/computer.h"
#include "engine/search.h"
#include "fast/fast_search.h"
#include "fast/fast_solve.h"
#include "fast/hash.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "verify/bench_positions.h"
#include "verify/verify.h"

static const char* const VERIFY_HELP =
    "usage: dovrel-cli verify --positions N --seed S [--deep-every K] [--solve-empties E]\n"
    "                         [--games G]\n"
    "Compares the fast engine with the reference engine on N positions from random games\n"
    "(5 to 63 discs), the side to move as the computer. On every position: the evaluation\n"
    "and the stability of every disc; the root search (result, depth, best move and\n"
    "score) at depths 1, 3 and 5; the computer's move at one of the levels 1 to 3 in turn;\n"
    "with at most E empties (default 14) the exact solve and the computer's move at level\n"
    "1 or 2 in endgame mode. On every K-th position (default 8; 0 for none), or the next\n"
    "one whose reference depth-5 search took under 20000 nodes, alternately depth 7 and\n"
    "the computer's move at level 4. Then G whole games (default 8) at levels 1 to 4 in\n"
    "turn, the human's moves drawn at random.\n"
    "Prints the agreements and disagreements of each check; exit status 1 on any\n"
    "disagreement, each of which is described on stderr.\n";

int runVerify(int argc, char** argv) {
    long long positions = -1;
    int seed = -1, deepEvery = DEFAULT_DEEP_EVERY, solveEmpties = DEFAULT_SOLVE_EMPTIES, games = 8;
    for (int i = 0; i < argc; i++) {
        if (isHelpOption(argv[i])) return fputs(VERIFY_HELP, stdout), 0;
        if (!strcmp(argv[i], "--positions"))
            positions = parseIntValue("--positions", optionValue(argc, argv, &i), 0, 100000000);
        else if (!strcmp(argv[i], "--seed"))
            seed = parseIntValue("--seed", optionValue(argc, argv, &i), 0, 2000000000);
        else if (!strcmp(argv[i], "--deep-every"))
            deepEvery = parseIntValue("--deep-every", optionValue(argc, argv, &i), 0, 100000000);
        else if (!strcmp(argv[i], "--solve-empties"))
            solveEmpties = parseIntValue("--solve-empties", optionValue(argc, argv, &i), 0, 20);
        else if (!strcmp(argv[i], "--games"))
            games = parseIntValue("--games", optionValue(argc, argv, &i), 0, 100000);
        else
            failInput("verify: unknown argument '%s'", argv[i]);
    }
    if (positions < 0) failInput("verify: missing --positions N");
    if (seed < 0) failInput("verify: missing --seed S");

    VerifyTally tally = {};
    unsigned state = (unsigned)seed;
    for (long long p = 0; p < positions; p++)
        verifyNextPosition(&state, p, deepEvery, solveEmpties, &tally);
    verifyWholeGames((unsigned)seed, games, &tally);

    long long agreed = 0, differed = 0;
    for (int k = 0; k < CHECK_KINDS; k++) {
        printf("%s: %lld agree, %lld differ\n", CHECK_NAMES[k], tally.agreed[k], tally.differed[k]);
        agreed += tally.agreed[k];
        differed += tally.differed[k];
    }
    printf("positions: %lld\nagreements: %lld\ndisagreements: %lld\n", positions, agreed, differed);
    return differed ? 1 : 0;
}

static const char* const BENCH_HELP =
    "usage: dovrel-cli bench [--levels N] [--reference-limit S] [--data DIR] [--ffo N]\n"
    "Times the computer's move on the fixed positions of two real games (8 to 60 discs) at\n"
    "each level 1..N (default 8), the fast engine and the reference engine, each move from\n"
    "empty tables. The reference runs in a child process stopped after S seconds (default\n"
    "60; 0: not at all); after two stopped moves a level runs no more reference moves.\n"
    "Then the exact solves of the FForum positions 20-39 and 40-49 from DIR (default\n"
    "bench/data), N of each set (default all). Prints the tables, a signature of the fast\n"
    "engine's node counts (it changes only when the search does) and the memory used.\n";

const int TIMEOUTS_BEFORE_SKIP = 2;

struct MoveCost {
    int finished; // 0 when the reference was stopped
    int square;
    long long nodes;
    double seconds;
};

static unsigned long long signature = 1469598103934665603ULL;
static void addToSignature(long long nodes) {
    signature = (signature ^ (unsigned long long)nodes) * 1099511628211ULL;
}

static void loadBenchPosition(const char* text, int level) {
    Position position;
    char error[ERROR_TEXT_SIZE];
    if (!parsePosition(text, &position, error)) failInput("bench position: %s", error);
    loadPositionForComputer(position);
    settings.level = level;
    gameState.endgameMode = 0;
    gameState.gameOver = 0;
    pinnedMilliseconds = 0;
}

static MoveCost fastMove(const char* text, int level) {
    loadBenchPosition(text, level);
    clearTables();
    fastSearchNodes = 0;
    fastSolveNodes = 0;
    useReferenceEngine = 0;
    double start = secondsNow();
    MoveCost cost;
    cost.square = chooseComputerMove();
    cost.seconds = secondsNow() - start;
    cost.nodes = fastSearchNodes + fastSolveNodes;
    cost.finished = 1;
    return cost;
}

// The reference move in a child process, so that it can be stopped at the limit.
static MoveCost referenceMove(const char* text, int level, int limit) {
    MoveCost cost = {0, 0, 0, 0.0};
    int channel[2];
    if (pipe(channel) != 0) return cost;
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm((unsigned)limit);
        loadBenchPosition(text, level);
        searchNodes = 0;
        solveNodes = 0;
        useReferenceEngine = 1;
        double start = secondsNow();
        cost.square = chooseComputerMove();
        cost.seconds = secondsNow() - start;
        cost.nodes = searchNodes + solveNodes;
        cost.finished = 1;
        ssize_t written = write(channel[1], &cost, sizeof(cost));
        _exit(written == (ssize_t)sizeof(cost) ? 0 : 1);
    }
    close(channel[1]);
    MoveCost reported;
    if (child > 0 && read(channel[0], &reported, sizeof(reported)) == (ssize_t)sizeof(reported))
        cost = reported;
    close(channel[0]);
    if (child > 0) waitpid(child, 0, 0);
    return cost;
}

static int compareSeconds(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double median(double* values, int n) {
    qsort(values, n, sizeof(double), compareSeconds);
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

static void benchLevels(int levels, int limit) {
    printf("computer moves on %d positions of real games, seconds per move\n",
           BENCH_GAME_POSITION_COUNT);
    printf("level  fast median  fast max  fast mean nodes  reference done  reference median"
           "  same moves  time ratio\n");
    for (int level = 1; level <= levels; level++) {
        double fastTimes[64], referenceTimes[64];
        double fastOnFinished = 0, referenceTotal = 0, fastMax = 0;
        long long nodes = 0;
        int finished = 0, same = 0, timeouts = 0;
        for (int p = 0; p < BENCH_GAME_POSITION_COUNT; p++) {
            MoveCost fast = fastMove(BENCH_GAME_POSITIONS[p], level);
            addToSignature(fast.nodes);
            fastTimes[p] = fast.seconds;
            if (fast.seconds > fastMax) fastMax = fast.seconds;
            nodes += fast.nodes;
            if (limit <= 0 || timeouts >= TIMEOUTS_BEFORE_SKIP) continue;
            MoveCost reference = referenceMove(BENCH_GAME_POSITIONS[p], level, limit);
            if (!reference.finished) {
                timeouts++;
                continue;
            }
            referenceTimes[finished++] = reference.seconds;
            referenceTotal += reference.seconds;
            fastOnFinished += fast.seconds;
            same += reference.square == fast.square;
        }
        printf("%5d  %11.4f  %8.4f  %15lld  %8d of %-3d", level,
               median(fastTimes, BENCH_GAME_POSITION_COUNT), fastMax,
               nodes / BENCH_GAME_POSITION_COUNT, finished, BENCH_GAME_POSITION_COUNT);
        if (finished)
            printf("  %16.4f  %10d  %10.1f\n", median(referenceTimes, finished), same,
                   fastOnFinished > 0 ? referenceTotal / fastOnFinished : 0.0);
        else
            printf("  %16s  %10s  %10s\n", "-", "-", "-");
        fflush(stdout);
    }
}

// One FForum set: the exact value and the lowest best square of each position.
static void benchSolveSet(const char* path, int first, int count) {
    FILE* file = fopen(path, "r");
    if (!file) {
        printf("%s: not found\n", path);
        return;
    }
    printf("exact solves of %s\n", path);
    printf("number  empties  score  expected  move   nodes        seconds\n");
    char line[512];
    double total = 0;
    long long allNodes = 0;
    int number = first, solved = 0, wrong = 0;
    while (solved < count && fgets(line, sizeof(line), file)) {
        Position position;
        char error[ERROR_TEXT_SIZE];
        if (!parsePosition(line, &position, error)) continue;
        loadPositionForComputer(position);
        Bits own, opp;
        loadMoverBits(board, position.sideToMove, &own, &opp);
        clearTables();
        fastSolveNodes = 0;
        double start = secondsNow();
        int bestBit;
        int score = fastSolveRoot(own, opp, &bestBit);
        double seconds = secondsNow() - start;
        const char* expected = strchr(line, ':');
        int expectedScore = expected ? atoi(expected + 1) : score;
        wrong += expectedScore != score;
        char name[3] = "--";
        if (bestBit != NO_BIT) squareName(squareOfBit(bestBit), name);
        printf("%6d  %7d  %+5d  %+8d  %-4s  %11lld  %9.3f\n", number, countEmpties(position), score,
               expectedScore, name, fastSolveNodes, seconds);
        fflush(stdout);
        addToSignature(fastSolveNodes);
        total += seconds;
        allNodes += fastSolveNodes;
        number++;
        solved++;
    }
    fclose(file);
    printf("total: %d positions, %lld nodes, %.3f seconds, %d wrong scores\n", solved, allNodes,
           total, wrong);
}

int runBench(int argc, char** argv) {
    int levels = MAX_LEVEL, limit = 60, ffoCount = 1000;
    const char* data = "bench/data";
    for (int i = 0; i < argc; i++) {
        if (isHelpOption(argv[i])) return fputs(BENCH_HELP, stdout), 0;
        if (!strcmp(argv[i], "--levels"))
            levels = parseIntValue("--levels", optionValue(argc, argv, &i), 0, MAX_LEVEL);
        else if (!strcmp(argv[i], "--reference-limit"))
            limit = parseIntValue("--reference-limit", optionValue(argc, argv, &i), 0, 100000);
        else if (!strcmp(argv[i], "--data"))
            data = optionValue(argc, argv, &i);
        else if (!strcmp(argv[i], "--ffo"))
            ffoCount = parseIntValue("--ffo", optionValue(argc, argv, &i), 0, 1000);
        else
            failInput("bench: unknown argument '%s'", argv[i]);
    }
    benchLevels(levels, limit);
    char path[1024];
    if (ffoCount > 0) {
        snprintf(path, sizeof(path), "%s/fforum-20-39.obf", data);
        benchSolveSet(path, 20, ffoCount < 20 ? ffoCount : 20);
        snprintf(path, sizeof(path), "%s/fforum-40-59.obf", data);
        benchSolveSet(path, 40, ffoCount < 10 ? ffoCount : 10);
    }
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    printf("signature: %016llx\n", signature);
    printf("memory: %ld MiB at most resident\n", usage.ru_maxrss / 1024);
    return 0;
}
