// The threads of one exact solve (young brothers wait): a node with many empties
// searches its first move alone; when that does not cut off and a thread is idle, it
// opens a split point, and the idle threads take its other moves one by one while the
// owner takes them too. A move that refutes the node stops every thread below the
// split point. All threads share the table; the values are exact whoever finds them.
#pragma once

#include <atomic>
#include <mutex>

#include "fast/bitboard.h"
#include "fast/copies.h"

struct OrderedMove {
    int bit;
    int key;
    Bits flips;
};

struct SolveThread;

struct SplitPoint {
    SplitPoint* parent; // the split point the owner worked for, or 0
    // What a thread does with the split point's moves: the search's or the solver's
    // own loop, set by the owner.
    void (*work)(SolveThread* thread, SplitPoint* split);
    Bits own, opp;
    int alpha; // the null window alpha..alpha + 1 of the node
    int empties;
    const OrderedMove* moves;
    int count;
    std::mutex lock; // guards the fields below
    int next;        // the next move to hand out
    int best, bestBit;
    int workers; // threads searching one of its moves (the owner among them)
    std::atomic<int> stopped;
};

// One thread's part: its node count, and the innermost split point it works for; in a
// cache line of its own, so that the threads' counting does not share lines.
struct alignas(64) SolveThread {
    long long nodes;
    SplitPoint* split;
};

// Set by a stop request of the search context: every thread of the running search
// returns at once, as if each split point were cut off.
extern std::atomic<int> searchStopRequest;

// The split points open to helpers during one solve, and whether the solve runs:
// begun with every helper idle, stopped when the root is solved (the helpers then
// return), ended once they are joined.
void beginParallelSolve(int threads);
void stopHelpers();
void endParallelSolve();
int parallelSolveRunning();
// 1 when some thread waits for work (cheap, read without a lock).
int threadIsIdle();
void addSplitPoint(SplitPoint* split);
void removeSplitPoint(SplitPoint* split);
// An open split point with moves left, its workers already counted for the caller;
// with under set only one below it (a descendant). 0 when there is none.
SplitPoint* joinSplitPoint(const SplitPoint* under);
// An idle helper's wait between two pieces of work.
void pauseIdleThread();
void markThreadIdle(int idle);
// A helper's whole part in one search: it works at open split points until the
// search is done.
void helpAtSplitPoints(SolveThread* thread);
// The owner of a split point has handed out its last move: it closes the split point
// and, until the other workers are done, helps below it.
void finishSplitPoint(SolveThread* thread, SplitPoint* split);

namespace DOVREL_COPY {

// 1 when a split point that the thread works for has been cut off, or the whole
// search stopped: its results no longer count and must not go into the table.
inline int threadStopped(const SolveThread* thread) {
    if (searchStopRequest.load(std::memory_order_relaxed)) return 1;
    for (const SplitPoint* split = thread->split; split; split = split->parent)
        if (split->stopped.load(std::memory_order_relaxed)) return 1;
    return 0;
}

// The index of the split point's next move for the thread, or -1 when none is left
// or it was cut off (the thread then leaves it).
inline int takeSplitMove(const SolveThread* thread, SplitPoint* split) {
    std::lock_guard<std::mutex> guard(split->lock);
    if (threadStopped(thread) || split->next >= split->count) {
        split->workers--;
        return -1;
    }
    return split->next++;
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
