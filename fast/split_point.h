// The threads of one search share its work at split points (young brothers wait): a
// node searches its first moves alone; when they do not cut off and a thread is idle,
// it opens a split point, and the idle threads take its other moves one by one while
// the owner takes them too, each move handed out once. A move that refutes the node
// stops every thread below the split point. The midgame search and the exact solver
// split alike; each split point names the loop that searches its moves.
#pragma once

#include <atomic>
#include <mutex>

#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/threads.h"

struct OrderedMove {
    int bit;
    int key;
    Bits flips;
};

struct SearchThread;
struct SearchTeam;

struct SplitPoint {
    SplitPoint* parent; // the split point the owner worked for, or 0
    // What a thread does with the split point's moves: the search's or the solver's
    // own loop.
    void (*work)(SearchThread* thread, SplitPoint* split);
    Bits own, opp;
    int alpha;  // the null window alpha..alpha + 1 of the node
    int height; // what is left below the node: its depth, or its empty squares
    const OrderedMove* moves;
    int count;
    std::mutex lock; // guards the fields below
    int next;        // the next move to hand out
    int best, bestBit;
    std::atomic<int> workers; // threads searching one of its moves (the owner among them)
    std::atomic<int> stopped;
};

struct MidgameTable;
struct EndgameTable;

// One thread's part: its tables, its node count and the innermost split point it
// works for; on a cache line of its own, since it counts its nodes all the time.
struct alignas(64) SearchThread {
    SearchTeam* team;
    MidgameTable* midgame;
    EndgameTable* endgame;
    long long nodes;
    SplitPoint* split;
};

const int MAX_OPEN_SPLITS = 4 * MAX_SEARCH_THREADS;

// What the threads of the search context share while a search runs: the split points
// open to helpers, the count of idle threads, the stop request, and where the idle
// threads and the owners waiting for helpers sleep.
struct SearchTeam {
    std::atomic<int> stop{0};    // a stop request: every thread returns at once
    std::atomic<int> running{0}; // the helpers' search goes on
    std::atomic<int> idle{0};    // threads waiting for work
    std::mutex openLock;         // guards the list of open split points
    SplitPoint* open[MAX_OPEN_SPLITS];
    int openCount = 0;
    std::atomic<int> openSeen{0};     // openCount, for a look without the lock
    std::atomic<unsigned> opened{0};  // split points opened so far
    Nap nap;                      // idle helpers and owners waiting for their helpers
    SearchThread threads[MAX_SEARCH_THREADS];
    ThreadPool pool;
};

// One search on the team's first threads (their records set by the caller): the first
// runs root(thread, context) on the caller's thread, the others help at the split
// points until it returns.
void runTeamSearch(SearchTeam* team, int threads, void (*root)(SearchThread* thread, void* context),
                   void* context);
// 1 when some thread waits for work (cheap, read without a lock).
inline int threadIsIdle(const SearchTeam* team) {
    return team->idle.load(std::memory_order_relaxed) > 0;
}
// A helper's whole part in one search: it works at open split points until the
// search is done.
void helpAtSplitPoints(SearchThread* thread);
// Opens the split point, whose fields the owner has set, works on it with the idle
// threads and returns once every move is done or it was cut off.
void shareSplitPoint(SearchThread* thread, SplitPoint* split);

namespace DOVREL_COPY {

// 1 when a split point that the thread works for has been cut off, or the whole
// search stopped: its results no longer count and must not go into the table.
inline int threadStopped(const SearchThread* thread) {
    if (thread->team->stop.load(std::memory_order_relaxed)) return 1;
    for (const SplitPoint* split = thread->split; split; split = split->parent)
        if (split->stopped.load(std::memory_order_relaxed)) return 1;
    return 0;
}

// The index of the split point's next move for the thread, or -1 when none is left
// or it was cut off (the thread then leaves it).
inline int takeSplitMove(const SearchThread* thread, SplitPoint* split) {
    {
        std::lock_guard<std::mutex> guard(split->lock);
        if (!threadStopped(thread) && split->next < split->count) return split->next++;
    }
    if (split->workers.fetch_sub(1) == 1) thread->team->nap.wakeAll(); // the owner may wait
    return -1;
}

// A helper's value of one move; one above the null window refutes the node and stops
// every thread below the split point.
inline void recordSplitValue(SplitPoint* split, int value, int bit) {
    std::lock_guard<std::mutex> guard(split->lock);
    if (value > split->best) {
        split->best = value;
        split->bestBit = bit;
        if (value > split->alpha) split->stopped.store(1);
    }
}

} // namespace DOVREL_COPY
