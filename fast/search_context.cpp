#include "fast/search_context.h"

#include <atomic>
#include <stdio.h>
#include <stdlib.h>

#include "fast/endgame_table.h"
#include "fast/fast_search.h"
#include "fast/fast_solve.h"
#include "fast/hash.h"
#include "fast/solve_thread.h"
#include "fast/threads.h"

static std::atomic<int> searchRunning;

// A second search while one runs would share the threads and the tables with it.
static void claimTheContext() {
    if (searchRunning.exchange(1)) {
        fprintf(stderr, "fast engine: a search was started while another one runs\n");
        abort();
    }
}

static int clampToSolveWindow(int value) {
    if (value < -SOLVE_WINDOW) return -SOLVE_WINDOW;
    return value > SOLVE_WINDOW ? SOLVE_WINDOW : value;
}

static SearchResult runRequest(const SearchRequest& request) {
    SearchResult result = {};
    result.depth = request.depth;
    if (request.goal == SEARCH_BEST_MOVE) {
        FastRoot found = fastSearchRoot(request.own, request.opp, request.endgameMode, request.depth);
        result.value = found.value;
        result.move = found.move;
        result.depth = found.depth;
    } else if (request.goal == SEARCH_SOLVE) {
        int bestBit;
        result.value = fastSolveRoot(request.own, request.opp, &bestBit);
        result.move = bestBit == NO_BIT ? 0 : squareOfBit(bestBit);
        result.depth = 64 - bitCount(request.own | request.opp);
    } else if (request.endgameMode) {
        result.value = fastSolve(request.own, request.opp, clampToSolveWindow(request.alpha),
                                 clampToSolveWindow(request.beta));
    } else {
        result.value = fastMidgameValue(request.own, request.opp, request.depth, request.alpha,
                                        request.beta);
    }
    return result;
}

SearchResult SearchContext::search(const SearchRequest& request) {
    claimTheContext();
    long long before = fastSearchNodes + fastSolveNodes;
    SearchResult result = runRequest(request);
    result.nodes = fastSearchNodes + fastSolveNodes - before;
    result.threads = threadsForSearch();
    result.stopped = stopRequested();
    searchRunning.store(0);
    return result;
}

void SearchContext::requestStop() { searchStopRequest.store(1); }
void SearchContext::clearStopRequest() { searchStopRequest.store(0); }
int SearchContext::stopRequested() const { return searchStopRequest.load(); }
int SearchContext::searching() const { return searchRunning.load(); }

void SearchContext::setThreads(int count) { searchThreads = count; }
int SearchContext::threads() const { return threadsForSearch(); }

void SearchContext::clearTables() { ::clearTables(); }
void SearchContext::clearSolveTable() { clearEndgameTable(); }

SearchCounters SearchContext::counters() const { return {fastSearchNodes, fastSolveNodes}; }
void SearchContext::clearCounters() { fastSearchNodes = fastSolveNodes = 0; }

SearchContext& fastEngine() {
    static SearchContext context;
    return context;
}

void loadSearchPosition(SearchRequest* request, const int* board, int color) {
    loadMoverBits(board, color, &request->own, &request->opp);
}
