/*
 * Keeps the list of open split points of one parallel solve and hands their work to idle threads.
 * The state is global, so one solve at a time can use it, between beginParallelSolve and
 * endParallelSolve. An owner lists its split point, helpers join it and run its work function, and
 * the owner then unlists it and waits until its workers have left. Where both locks are held, the
 * list's is taken first.
 */
#include "fast/solve_thread.h"

#include <thread>

#include "fast/threads.h"

const int MAX_OPEN_SPLITS = 4 * MAX_SEARCH_THREADS;

std::atomic<int> searchStopRequest;

static std::mutex openLock; // guards the list of open split points
static SplitPoint* openSplits[MAX_OPEN_SPLITS];
static int openCount;
static std::atomic<int> openSeen; // openCount, for a look without the lock
static std::atomic<int> running;
static std::atomic<int> idleThreads;

void beginParallelSolve(int threads) {
    openCount = 0;
    openSeen.store(0);
    idleThreads.store(threads - 1);
    running.store(1);
}

void stopHelpers() { running.store(0); }

void endParallelSolve() {
    idleThreads.store(0);
    openCount = 0;
    openSeen.store(0);
}

int parallelSolveRunning() { return running.load(std::memory_order_relaxed); }

int threadIsIdle() { return idleThreads.load(std::memory_order_relaxed) > 0; }

void markThreadIdle(int idle) { idleThreads.fetch_add(idle ? 1 : -1); }

void addSplitPoint(SplitPoint* split) {
    std::lock_guard<std::mutex> guard(openLock);
    // When the list is full the split point is left out: no helper finds it, and its owner
    // searches the moves alone.
    if (openCount < MAX_OPEN_SPLITS) openSplits[openCount++] = split;
    openSeen.store(openCount, std::memory_order_relaxed);
}

void removeSplitPoint(SplitPoint* split) {
    std::lock_guard<std::mutex> guard(openLock);
    for (int i = 0; i < openCount; i++)
        if (openSplits[i] == split) {
            // The last entry fills the gap; the order of the list does not matter to
            // joinSplitPoint, which scans it whole.
            openSplits[i] = openSplits[--openCount];
            openSeen.store(openCount, std::memory_order_relaxed);
            return;
        }
}

static int isBelow(const SplitPoint* split, const SplitPoint* under) {
    for (const SplitPoint* s = split; s; s = s->parent)
        if (s == under) return 1;
    return 0;
}

// The most empties first: the largest piece of work.
SplitPoint* joinSplitPoint(const SplitPoint* under) {
    if (openSeen.load(std::memory_order_relaxed) == 0) return 0; // the idle threads' usual case
    std::lock_guard<std::mutex> guard(openLock);
    SplitPoint* chosen = 0;
    for (int i = 0; i < openCount; i++) {
        SplitPoint* split = openSplits[i];
        if (under && !isBelow(split, under)) continue;
        if (split->stopped.load(std::memory_order_relaxed)) continue;
        if (!chosen || split->empties > chosen->empties) {
            std::lock_guard<std::mutex> splitGuard(split->lock);
            if (split->next < split->count) chosen = split;
        }
    }
    if (chosen) {
        std::lock_guard<std::mutex> splitGuard(chosen->lock);
        // Another worker may have taken the last move since the scan, because handing out a move
        // needs only the split point's own lock.
        if (chosen->next >= chosen->count) return 0;
        chosen->workers++;
    }
    return chosen;
}

void pauseIdleThread() { std::this_thread::yield(); }

void helpAtSplitPoints(SolveThread* thread) {
    while (parallelSolveRunning()) {
        SplitPoint* split = joinSplitPoint(0);
        if (!split) {
            pauseIdleThread();
            continue;
        }
        markThreadIdle(0);
        split->work(thread, split);
        markThreadIdle(1);
    }
}

void finishSplitPoint(SolveThread* thread, SplitPoint* split) {
    // Unlisted first, so that nobody new can join and the worker count can only fall; the
    // joinSplitPoint call below then finds descendants alone, not the split point itself.
    removeSplitPoint(split);
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(split->lock);
            if (split->workers == 0) break;
        }
        SplitPoint* below = joinSplitPoint(split);
        if (below)
            below->work(thread, below);
        else
            pauseIdleThread();
    }
}
