#include "fast/search_context.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "common/solver_limit.h"
#include "fast/endgame_table.h"
#include "fast/proof_table.h"
#include "fast/fast_search.h"
#include "fast/fast_solve.h"
#include "fast/hash.h"
#include "fast/processor.h"
#include "fast/split_point.h"

// Below these the threads cost more to wake than they save.
const int PARALLEL_MIN_DEPTH = 9;
const int PARALLEL_MIN_EMPTIES = 16;

// The tables' sizes from the memory given them: two fifths to the midgame search's,
// three to the solver's, each the most buckets (a power of two) that fit.
static int bucketBitsWithin(size_t bytes, size_t bucketBytes) {
    int bits = 0;
    while (bits < 30 && (bucketBytes << (bits + 1)) <= bytes) bits++;
    return bits;
}

// Each table in the most buckets that fit its share; where the memory cannot be had,
// half as many, down to the least that a search can work with.
static void allocateTables(MidgameTable* midgame, EndgameTable* endgame, int tableMiB) {
    const int FEWEST_BITS = 10;
    size_t bytes = (size_t)tableMiB << 20;
    int midgameBits = bucketBitsWithin(bytes / 5 * 2, sizeof(MidgameBucket));
    int endgameBits = bucketBitsWithin(bytes / 5 * 3, sizeof(EndgameBucket));
    if (midgameBits < FEWEST_BITS) midgameBits = FEWEST_BITS;
    if (endgameBits < FEWEST_BITS) endgameBits = FEWEST_BITS;
    while (!allocateMidgameTable(midgame, midgameBits) && midgameBits > FEWEST_BITS) midgameBits--;
    while (!allocateEndgameTable(endgame, endgameBits) && endgameBits > FEWEST_BITS) endgameBits--;
    if (!midgame->bucket || !endgame->bucket) {
        fprintf(stderr, "fast engine: no memory for the tables\n");
        abort();
    }
}

SearchContext::SearchContext(int tableMiB)
    : team(new SearchTeam), midgame(new MidgameTable), endgame(new EndgameTable),
      proof(new ProofTable()), // written here, as the others below
      processors(processorsAvailable()) {
    allocateTables(midgame, endgame, tableMiB);
    // The tables written once before any search, still empty: otherwise the first search
    // of a run pays for faulting their pages in (FForum #21 at one thread took 0.19
    // seconds as the first solve, 0.01 as a later one).
    clearMidgameTable(midgame);
    clearEndgameTable(endgame);
    useEngineCopy(engineCopyForThisProcessor());
}

size_t SearchContext::tableBytes() const {
    return sizeof(MidgameBucket) * ((size_t)midgame->mask + 1) +
           sizeof(EndgameBucket) * ((size_t)endgame->mask + 1);
}

// The reference search scores its first leaf at the end of the line that always takes
// the lowest legal square. In endgame mode the solver's guard ends the program at that
// leaf when it has too many empties; the same guard on the same leaf ends it here.
static void stopWhereTheReferenceSolverWould(Bits own, Bits opp, int depth) {
    for (; depth > 0; depth--) {
        Bits moves = legalMoves(own, opp);
        if (!moves && !legalMoves(opp, own)) break;
        // Without a move the side passes: no disc changes, but the swap below still happens and
        // the pass uses up one ply of depth.
        if (moves) {
            int bit = lowestBit(moves);
            Bits flips = flipsOf(own, opp, bit);
            own |= flips | bitAt(bit);
            opp &= ~flips;
        }
        Bits mover = own;
        own = opp;
        opp = mover;
    }
    // Squares of CENTRE_BITS are left out of this count even when they hold no disc, whereas run
    // counts every square without one.
    abortBeyondSolverLimit(bitCount(~(own | opp) & ~CENTRE_BITS));
}

static int clampToSolveWindow(int value) {
    if (value < -SOLVE_WINDOW) return -SOLVE_WINDOW;
    return value > SOLVE_WINDOW ? SOLVE_WINDOW : value;
}

int SearchContext::threadsFor(int shares) const {
    if (!shares) return 1;
    int count = threadCount > 0 ? threadCount : processors;
    return count < MAX_SEARCH_THREADS ? count : MAX_SEARCH_THREADS;
}

void SearchContext::prepareThreads(int count) {
    for (int i = 0; i < count; i++) {
        SearchThread& thread = team->threads[i];
        thread.team = team;
        thread.midgame = midgame;
        thread.endgame = endgame;
        thread.proof = proof;
        thread.nodes = 0;
        thread.scored = 0;
        thread.nodesShown = 0;
        thread.split = 0;
    }
}

void SearchContext::countThreads(int count, int exact) {
    for (int i = 0; i < count; i++) {
        (exact ? totals.solveNodes : totals.searchNodes) += team->threads[i].nodes;
        totals.scoredPositions += team->threads[i].scored;
    }
}

// A midgame value searched by the first thread, the others helping at its split points.
struct MidgameWindow {
    const EngineCopy* copy;
    Bits own, opp;
    int depth, alpha, beta;
    int value;
};

static void searchMidgameWindow(SearchThread* thread, void* context) {
    MidgameWindow* window = (MidgameWindow*)context;
    window->value = window->copy->midgameValue(thread, window->own, window->opp, window->depth,
                                               window->alpha, window->beta);
}

int SearchContext::midgameValue(int threads, Bits own, Bits opp, int depth, int alpha, int beta) {
    prepareThreads(threads);
    MidgameWindow window = {copy, own, opp, depth, alpha, beta, 0};
    runTeamSearch(team, threads, searchMidgameWindow, &window);
    countThreads(threads, 0);
    return window.value;
}

SearchResult SearchContext::run(const SearchRequest& request) {
    SearchResult result = {};
    result.depth = request.depth;
    result.threads = 1;
    Bits own = request.own, opp = request.opp;
    int empties = 64 - bitCount(own | opp);
    int exact = request.goal == SEARCH_SOLVE || request.endgameMode;
    if (request.goal == SEARCH_BEST_MOVE) {
        ageMidgameTable(midgame);
        if (request.endgameMode) stopWhereTheReferenceSolverWould(own, opp, request.depth);
    }
    if (request.goal == SEARCH_VALUE && !exact) {
        result.threads = threadsFor(request.depth >= PARALLEL_MIN_DEPTH);
        result.value =
            midgameValue(result.threads, own, opp, request.depth, request.alpha, request.beta);
        return result;
    }
    Bits legal = legalMoves(own, opp);
    if (request.goal == SEARCH_BEST_MOVE && !legal && !exact) {
        result.value = midgameValue(1, own, opp, request.depth, -INFINITE_SCORE, INFINITE_SCORE);
        return result;
    }
    result.threads = exact ? threadsFor(empties >= PARALLEL_MIN_EMPTIES)
                           : threadsFor(request.depth >= PARALLEL_MIN_DEPTH);
    prepareThreads(result.threads);
    if (!exact) {
        FastRoot found = copy->heuristicRoot(team, result.threads, own, opp, request.depth);
        result.value = found.value;
        result.move = found.move;
    } else if (request.goal == SEARCH_VALUE || !legal) {
        int alpha = request.goal == SEARCH_VALUE ? clampToSolveWindow(request.alpha) : -SOLVE_WINDOW;
        int beta = request.goal == SEARCH_VALUE ? clampToSolveWindow(request.beta) : SOLVE_WINDOW;
        result.value = copy->solveWindow(team, result.threads, own, opp, alpha, beta);
    } else {
        int bestBit;
        result.value = copy->solveRoot(team, result.threads, own, opp, &bestBit);
        result.move = bestBit == NO_BIT ? 0 : squareOfBit(bestBit);
    }
    countThreads(result.threads, exact);
    if (request.goal == SEARCH_SOLVE) result.depth = empties;
    return result;
}

SearchResult SearchContext::search(const SearchRequest& request) {
    // A second search would share the threads and the tables with the first.
    if (running.exchange(1)) {
        fprintf(stderr, "fast engine: a search was started while another one runs\n");
        abort();
    }
    SearchCounters before = totals;
    team->progress.clear();
    SearchResult result = run(request);
    result.nodes = totals.searchNodes + totals.solveNodes - before.searchNodes - before.solveNodes;
    result.scored = totals.scoredPositions - before.scoredPositions;
    result.stopped = stopRequested();
    running.store(0);
    return result;
}

void SearchContext::requestStop() { team->stop.store(1); }
void SearchContext::clearStopRequest() { team->stop.store(0); }
int SearchContext::stopRequested() const { return team->stop.load(); }
int SearchContext::searching() const { return running.load(); }
SearchProgressSnapshot SearchContext::progress() const { return team->progress.snapshot(); }

void SearchContext::setThreads(int count) { threadCount = count; }
int SearchContext::threadsAsSet() const { return threadCount; }
int SearchContext::threads() const { return threadsFor(1); }

void SearchContext::clearTables() {
    clearMidgameTable(midgame);
    clearEndgameTable(endgame);
}
void SearchContext::clearSolveTable() { forgetEndgameEntries(endgame); }

SearchCounters SearchContext::counters() const { return totals; }
void SearchContext::clearCounters() { totals = {0, 0, 0}; }

// Call it between searches, since run reads copy without a lock. The index is used as given: it
// must lie in 0..engineCopyCount() - 1 and name a copy that this processor can run.
void SearchContext::useEngineCopy(int index) {
    copyIndex = index;
    copy = engineCopyAt(index);
}
int SearchContext::engineCopyInUse() const { return copyIndex; }

// Made once and never destroyed: its threads stay parked until the process ends.
SearchContext& fastEngine() {
    static SearchContext* context = new SearchContext(DEFAULT_TABLE_MIB);
    return *context;
}

void loadSearchPosition(SearchRequest* request, const int* board, int color) {
    loadMoverBits(board, color, &request->own, &request->opp);
}

int exactValueWithin(Bits own, Bits opp, int alpha, int beta) {
    // The fields go in by position: endgameMode 1 makes the value exact, and the depth of 0 plays
    // no part in a window solve.
    SearchRequest request = {own, opp, 1, SEARCH_VALUE, 0, alpha, beta};
    return fastEngine().search(request).value;
}

SearchResult solveExactly(Bits own, Bits opp) {
    SearchRequest request = {own, opp, 1, SEARCH_SOLVE, 0, 0, 0};
    return fastEngine().search(request);
}
