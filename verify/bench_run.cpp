/*
 * Times the computer's moves and exact solves, and compares their results. The timed loops empty
 * the fast engine's tables before each run, so that no repeat starts from the last one's answers.
 * Reference moves run one at a time through a child process and are matched by position index with
 * fast costs measured earlier, so fastMovesAt has to run first, at the same level. The thread
 * count is set on the engine itself, not in the request.
 */
#include "verify/bench_run.h"

#include <stdlib.h>

#include "engine/computer.h"
#include "fast/search_context.h"
#include "verify/bench_positions.h"
#include "verify/bench_system.h"
#include "verify/seconds.h"

struct MoveCost {
    int finished; // 0 when the reference was stopped
    int square;
    long long nodes;
    double seconds;
};

// The computer's move on the position, timed, with the engine's node count.
static MoveCost timedMove(const Position& position, int level, int reference) {
    MoveRequest request = {position, level, 0, 0, reference ? REFERENCE_ENGINE : FAST_ENGINE};
    double start = secondsNow();
    ComputerMove move = decideComputerMove(request);
    MoveCost cost;
    cost.square = move.square;
    cost.seconds = secondsNow() - start;
    cost.nodes = move.nodes;
    cost.finished = 1;
    return cost;
}

LevelCosts fastMovesAt(int level, int threads, int repeats) {
    Position positions[MAX_BENCH_POSITIONS];
    for (int p = 0; p < BENCH_GAME_POSITION_COUNT; p++)
        positions[p] = benchPosition(BENCH_GAME_POSITIONS[p]);
    return fastMovesOn(positions, BENCH_GAME_POSITION_COUNT, level, threads, repeats);
}

LevelCosts fastMovesOn(const Position* positions, int count, int level, int threads, int repeats) {
    fastEngine().setThreads(threads);
    LevelCosts costs = {};
    for (int p = 0; p < count; p++) {
        fastEngine().clearTables();
        MoveCost fast = timedMove(positions[p], level, 0);
        // Starts at 1 because the first run is already made: repeats of 3 gives three runs in all.
        // Only the time can be replaced; square and nodes stay those of the first run.
        for (int r = 1; r < repeats; r++) {
            fastEngine().clearTables();
            MoveCost again = timedMove(positions[p], level, 0);
            if (again.seconds < fast.seconds) fast.seconds = again.seconds;
        }
        costs.seconds[p] = fast.seconds;
        costs.nodes[p] = (double)fast.nodes;
        costs.squares[p] = fast.square;
        costs.totalSeconds += fast.seconds;
    }
    return costs;
}

// The reference move on the bench position (the context of the child's work).
static const char* referenceText;
// The child's work receives nothing but a result pointer, so its inputs travel in these two
// statics. They must be set before the child starts, which then sees its own copy of them.
static int referenceLevel;

static void runReferenceMove(void* cost) {
    *(MoveCost*)cost = timedMove(benchPosition(referenceText), referenceLevel, 1);
}

// The reference move in a child process, so that it can be stopped at the limit;
// cost->finished is 0 when it was stopped. 0 with the reason when no child could be
// started.
static int referenceMove(const char* text, int level, int limit, MoveCost* cost, char* error) {
    referenceText = text;
    referenceLevel = level;
    // Filled from the child's raw bytes, so MoveCost must stay plain data without pointers. It is
    // read only when the outcome is 1; a stopped or unstarted child gives the zero cost instead.
    MoveCost reported;
    int outcome =
        runInStoppedChild(limit, runReferenceMove, &reported, (int)sizeof(reported), error);
    *cost = outcome == 1 ? reported : MoveCost{0, 0, 0, 0.0};
    return outcome >= 0;
}

int referenceMovesAt(int level, int limit, const LevelCosts& fast, ReferenceCosts* costs,
                     char* error) {
    double referenceTimes[MAX_BENCH_POSITIONS];
    double fastOnFinished = 0, referenceTotal = 0;
    int finished = 0, same = 0, timeouts = 0;
    for (int p = 0; p < BENCH_GAME_POSITION_COUNT; p++) {
        // Stopped moves are counted over the whole level, not in a row. Moves that finished before
        // the skip still enter the costs, and a limit of 0 leaves all of them 0.
        if (limit <= 0 || timeouts >= TIMEOUTS_BEFORE_SKIP) break;
        MoveCost reference;
        if (!referenceMove(BENCH_GAME_POSITIONS[p], level, limit, &reference, error)) return 0;
        if (!reference.finished) {
            timeouts++;
            continue;
        }
        referenceTimes[finished++] = reference.seconds;
        referenceTotal += reference.seconds;
        // Added only for finished moves, so that both totals cover the same positions: 6 s of
        // reference against 0.5 s of fast moves gives a ratio of 12.
        fastOnFinished += fast.seconds[p];
        same += reference.square == fast.squares[p];
    }
    costs->finished = finished;
    costs->medianSeconds = finished ? medianOf(referenceTimes, finished) : 0;
    costs->same = same;
    costs->timeRatio = fastOnFinished > 0 ? referenceTotal / fastOnFinished : 0.0;
    return 1;
}

// Compares instead of subtracting, since a difference below one second would become 0 as an int.
static int compareSeconds(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

// Sorts a copy, so the caller's values keep their position order. Needs n from 1 to
// MAX_BENCH_POSITIONS. Five values give sorted[2], four the mean of sorted[1] and sorted[2].
double medianOf(const double* values, int n) {
    double sorted[MAX_BENCH_POSITIONS];
    for (int i = 0; i < n; i++) sorted[i] = values[i];
    qsort(sorted, n, sizeof(double), compareSeconds);
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double largestOf(const double* values, int n) {
    double most = 0;
    for (int i = 0; i < n; i++)
        if (values[i] > most) most = values[i];
    return most;
}

// The exact solve at the thread count, from empty tables, timed: the first solve's
// result with the shortest time of the repeats.
static SearchResult timedSolve(const Position& position, int threads, int repeats,
                               double* seconds) {
    SearchRequest request = {};
    loadSearchPosition(&request, position.cells, position.sideToMove);
    request.goal = SEARCH_SOLVE;
    fastEngine().setThreads(threads);
    SearchResult first = {};
    for (int r = 0; r < repeats; r++) {
        fastEngine().clearTables();
        double start = secondsNow();
        SearchResult found = fastEngine().search(request);
        double taken = secondsNow() - start;
        if (r == 0) first = found;
        // The first run sets the time without reading it, as the caller passes it in unset.
        if (r == 0 || taken < *seconds) *seconds = taken;
    }
    return first;
}

SolveCost benchSolve(const Position& position, int threads, int repeats) {
    SolveCost cost;
    SearchResult alone = timedSolve(position, 1, repeats, &cost.seconds);
    cost.score = alone.value;
    cost.move = alone.move;
    cost.nodes = alone.nodes;
    cost.scored = alone.scored;
    cost.sharedSeconds = cost.seconds;
    cost.agrees = 1;
    // With one thread there is nothing to compare, so the shared time stays the single one and
    // agrees stays 1.
    if (threads > 1) {
        SearchResult shared = timedSolve(position, threads, repeats, &cost.sharedSeconds);
        cost.agrees = shared.value == alone.value && shared.move == alone.move;
    }
    return cost;
}

// Folds in a whole count at a time, not its bytes, and wraps modulo 2^64. The same counts in
// another order generally give another signature.
unsigned long long addToSignature(unsigned long long signature, long long nodes) {
    return (signature ^ (unsigned long long)nodes) * 1099511628211ULL;
}
