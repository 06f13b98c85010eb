// The threads of one search share its work at split points (young brothers wait): a
// node searches its first moves alone; when they do not cut off and a thread is idle,
// it opens a split point, and the idle threads take its other moves one by one while
// the owner takes them too, each move handed out once. A move that refutes the node
// stops every thread below the split point; in a node searched in a window, one above
// alpha raises it for the moves searched after. At the root the later moves are tests
// against the best so far (RootTest). The midgame search and the exact solver split
// alike; each split point names the loop that searches its moves.
#pragma once

#include <atomic>
#include <mutex>

#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/search_progress.h"
#include "fast/threads.h"

struct OrderedMove {
    int bit;
    int key;
    Bits flips;
};

struct SearchThread;
struct SearchTeam;
struct RootTest;

struct SplitPoint {
    SplitPoint* parent; // the split point the owner worked for, or 0
    // What a thread does with the split point's moves: the search's or the solver's
    // own loop.
    void (*work)(SearchThread* thread, SplitPoint* split);
    Bits own, opp;
    int beta;   // a value from here on refutes the node (alpha + 1 in a null window)
    int height; // what is left below the node: its depth, or its empty squares
    const OrderedMove* moves;
    int count;
    SpinLock lock; // guards the fields below
    // The node's alpha, raised by the values found (in a null window it stays); read
    // without the lock by the threads that search a move in its window.
    std::atomic<int> alpha;
    int next; // the next move to hand out
    int best, bestBit;
    RootTest* tests; // at the root: the tests of its later moves that run
    std::atomic<int> workers; // threads searching one of its moves (the owner among them)
    Nap* ownerNap;            // where the owner sleeps when its helpers are slow to finish
    std::atomic<int> stopped;
};

// One thread's test of a later root move against the best so far: the value it must
// reach, and a split point of its own under the root's (never open to others) whose
// stop ends the test and the work of every thread that helps below it.
struct RootTest {
    int bit, needed;
    SplitPoint stop;
    RootTest* next;
};

// The value that a later root move must reach to become the best: a lower square than
// the best so far needs only to equal it, a higher one must beat it. So the best ends
// as the lowest square among the best values, whatever the order of the tests.
inline int neededToBeBest(int bit, int best, int bestBit) {
    return bit < bestBit ? best : best + 1;
}

// Starts a test of the root's split point (split->tests) and returns what it must
// reach.
int beginRootTest(SplitPoint* split, RootTest* test);
// Ends the test: its value when it reached what it had to (reached 1), which then
// becomes the best, and any other test that now aims too low is stopped. 1 when the
// test itself was stopped that way and must run again.
int endRootTest(SearchThread* thread, SplitPoint* split, RootTest* test, int reached, int value);

struct MidgameTable;
struct EndgameTable;
struct ProofTable;

// A node count kept as two 32-bit words and changed word by word. The 32-bit build
// counts with it: there GCC adds to a 64-bit count in one function with two 32-bit
// writes and reads it in the next with one 64-bit load, which waits until both writes
// have left the store queue.
struct NodeCountByHalves {
    uint32_t low, high;
    NodeCountByHalves& operator=(long long count) {
        low = (uint32_t)count;
        high = (uint32_t)((unsigned long long)count >> 32);
        return *this;
    }
    operator long long() const { return (long long)((unsigned long long)high << 32 | low); }
    // The high word only on a carry, by a branch that is all but never taken: the
    // count changes at every node, and a write of both words would be twice the stores.
    void operator++(int) {
        if (__builtin_expect(++low == 0, 0)) high++;
    }
    void operator--(int) {
        if (__builtin_expect(low-- == 0, 0)) high--;
    }
    void operator+=(uint32_t count) {
        uint32_t before = low;
        low += count;
        if (__builtin_expect(low < before, 0)) high++;
    }
};
#ifdef __i386__
typedef NodeCountByHalves NodeCount;
#else
typedef long long NodeCount;
#endif

// One thread's part: its tables, its node count and the innermost split point it
// works for; on a cache line of its own, since it counts its nodes all the time.
struct alignas(64) SearchThread {
    SearchTeam* team;
    MidgameTable* midgame;
    EndgameTable* endgame;
    ProofTable* proof;
    NodeCount nodes;
    NodeCount scored; // positions its ordering searches scored, not among the nodes
    long long nodesShown; // the part of nodes added to the search's progress
    SplitPoint* split;
};

const int MAX_OPEN_SPLITS = 4 * MAX_SEARCH_THREADS;

// What the threads of the search context share while a search runs: the split points
// open to helpers, the idle threads and the stop request. While a search runs, idle
// helpers and owners waiting for their helpers wait a while (see Patience): the next
// split point opens within microseconds, sooner than a sleeping thread would wake.
// Then they sleep. A split point opens only for helpers that are awake, and a thread
// that would split wakes one sleeping helper for the next: where the threads outnumber
// the processors, work is not handed to threads that cannot start it.
// Three cache lines apart: the stop request, read at every node; what the idle
// helpers write while they wait; the list of open split points.
struct SearchTeam {
    alignas(64) std::atomic<int> stop{0}; // a stop request: every thread returns at once
    std::atomic<int> running{0};          // the helpers' search goes on
    alignas(64) std::atomic<int> idle{0}; // helpers awake and waiting for work
    std::atomic<long long> idleLook{0};   // when one of them last looked for work (its clock)
    std::atomic<unsigned long long> dozing{0}; // helpers asleep until wanted, a bit each
    std::atomic<int> waking{0}; // a helper was woken and has not yet come to look for work
    alignas(64) SpinLock openLock; // guards the list of open split points
    SplitPoint* open[MAX_OPEN_SPLITS];
    int openCount = 0;
    std::atomic<int> openSeen{0};     // openCount, for a look without the lock
    std::atomic<unsigned> opened{0};  // split points opened so far
    SearchThread threads[MAX_SEARCH_THREADS];
    Nap naps[MAX_SEARCH_THREADS]; // each thread's sleep
    alignas(64) SearchProgress progress;
    ThreadPool pool;
};

// The thread's nodes since it last added them to the search's progress, added.
inline void showThreadNodes(SearchThread* thread) {
    long long nodes = thread->nodes;
    thread->team->progress.addNodes(nodes - thread->nodesShown);
    thread->nodesShown = nodes;
}
// A root iteration of the depth (a solve's empties when exact) begins with its moves.
inline void beginRootProgress(SearchThread* thread, int depth, int exact, int moves) {
    thread->team->progress.beginRoot(depth, exact, moves);
}
// The thread has done a root move; the best is now bestBit with bestValue.
inline void rootMoveProgress(SearchThread* thread, int bestBit, int bestValue) {
    showThreadNodes(thread);
    thread->team->progress.rootMoveDone(squareOfBit(bestBit), bestValue);
}

// One search on the team's first threads (their records set by the caller): the first
// runs root(thread, context) on the caller's thread, the others help at the split
// points until it returns.
void runTeamSearch(SearchTeam* team, int threads, void (*root)(SearchThread* thread, void* context),
                   void* context);
// Wakes one sleeping helper, unless one is waking already.
void wakeDozingHelper(SearchTeam* team);
// How lately an idle helper must have looked for work to be taken for running: one
// that has not looked for longer is descheduled (the threads outnumber the processors
// or other programs take them), and work handed to it would wait.
const long long RUNNING_HELPER_LOOKED_NS = 20000;
// 1 when some helper is awake, running and waiting for work (cheap, read without a
// lock). When none is awake but some sleep, one of them wakes for the next split point.
inline int threadIsIdle(SearchTeam* team) {
    if (team->idle.load(std::memory_order_relaxed) > 0)
        return clockNanoseconds() - team->idleLook.load(std::memory_order_relaxed) < RUNNING_HELPER_LOOKED_NS;
    if (team->dozing.load(std::memory_order_relaxed) && !team->waking.load(std::memory_order_relaxed))
        wakeDozingHelper(team);
    return 0;
}
// A helper's whole part in one search: it works at open split points until the
// search is done.
void helpAtSplitPoints(SearchThread* thread);
// The node whose moves a split point shares, as its owner hands it over: its window
// (alpha..beta; a null window when beta is alpha + 1, never cut off beyond the scores),
// what is left below it, its moves and the index of the first one to share.
struct SplitNode {
    Bits own, opp;
    int alpha, beta, height;
    const OrderedMove* moves;
    int count, first;
};

// Sets the split point up for the node under the thread's innermost split point, opens
// it, works on it with the idle threads and returns once every move is done or it was
// cut off. best and bestBit go in as the owner's so far and come out as the split's.
void shareSplitPoint(SearchThread* thread, SplitPoint* split,
                     void (*work)(SearchThread* thread, SplitPoint* split), const SplitNode& node,
                     int* best, int* bestBit);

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
// or it was cut off (the thread then leaves it, adds its nodes to the progress, and
// the last to leave wakes the owner if it sleeps; the split point may be gone once it
// is left).
inline int takeSplitMove(SearchThread* thread, SplitPoint* split) {
    {
        std::lock_guard<SpinLock> guard(split->lock);
        if (!threadStopped(thread) && split->next < split->count) return split->next++;
    }
    showThreadNodes(thread);
    Nap* owner = split->ownerNap;
    if (split->workers.fetch_sub(1) == 1) owner->wakeAll();
    return -1;
}

// The node's alpha as it stands, for a thread about to search one of its moves.
inline int splitAlpha(const SplitPoint* split) {
    return split->alpha.load(std::memory_order_relaxed);
}

// A thread's value of one move: one above alpha raises it, one that reaches beta
// refutes the node and stops every thread below the split point.
inline void recordSplitValue(SplitPoint* split, int value, int bit) {
    std::lock_guard<SpinLock> guard(split->lock);
    if (value > split->best) {
        split->best = value;
        split->bestBit = bit;
        if (value >= split->beta)
            split->stopped.store(1);
        else if (value > split->alpha.load(std::memory_order_relaxed))
            split->alpha.store(value, std::memory_order_relaxed);
    }
}

} // namespace DOVREL_COPY
