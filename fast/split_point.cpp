#include "fast/split_point.h"

static void beginTeamSearch(SearchTeam* team, int threads) {
    team->openCount = 0;
    team->openSeen.store(0);
    team->idle.store(threads - 1);
    team->running.store(1);
}

static void stopHelpers(SearchTeam* team) {
    team->running.store(0);
    team->nap.wakeAll();
}

static void endTeamSearch(SearchTeam* team) {
    team->idle.store(0);
    team->openCount = 0;
    team->openSeen.store(0);
}

static void addSplitPoint(SearchTeam* team, SplitPoint* split) {
    {
        std::lock_guard<std::mutex> guard(team->openLock);
        if (team->openCount < MAX_OPEN_SPLITS) team->open[team->openCount++] = split;
        team->openSeen.store(team->openCount);
    }
    team->opened.fetch_add(1);
    team->nap.wakeAll();
}

static void removeSplitPoint(SearchTeam* team, SplitPoint* split) {
    std::lock_guard<std::mutex> guard(team->openLock);
    for (int i = 0; i < team->openCount; i++)
        if (team->open[i] == split) {
            team->open[i] = team->open[--team->openCount];
            team->openSeen.store(team->openCount);
            return;
        }
}

static int isBelow(const SplitPoint* split, const SplitPoint* under) {
    for (const SplitPoint* s = split; s; s = s->parent)
        if (s == under) return 1;
    return 0;
}

static int movesLeft(SplitPoint* split) {
    std::lock_guard<std::mutex> guard(split->lock);
    return split->next < split->count;
}

// An open split point with moves left, its workers already counted for the caller;
// with under set only one below it (a descendant). The largest piece of work first.
// 0 when there is none.
static SplitPoint* joinSplitPoint(SearchTeam* team, const SplitPoint* under) {
    if (team->openSeen.load(std::memory_order_relaxed) == 0) return 0; // the usual case
    std::lock_guard<std::mutex> guard(team->openLock);
    SplitPoint* chosen = 0;
    for (int i = 0; i < team->openCount; i++) {
        SplitPoint* split = team->open[i];
        if (under && !isBelow(split, under)) continue;
        if (split->stopped.load(std::memory_order_relaxed)) continue;
        if ((!chosen || split->height > chosen->height) && movesLeft(split)) chosen = split;
    }
    if (chosen) {
        std::lock_guard<std::mutex> splitGuard(chosen->lock);
        if (chosen->next >= chosen->count) return 0;
        chosen->workers.fetch_add(1);
    }
    return chosen;
}

void helpAtSplitPoints(SearchThread* thread) {
    SearchTeam* team = thread->team;
    while (team->running.load(std::memory_order_relaxed)) {
        unsigned opened = team->opened.load();
        SplitPoint* split = joinSplitPoint(team, 0);
        if (!split) {
            // No work until another split point opens or the search ends.
            team->nap.until([team, opened] {
                return team->opened.load() != opened || !team->running.load();
            });
            continue;
        }
        team->idle.fetch_sub(1);
        split->work(thread, split);
        team->idle.fetch_add(1);
    }
}

// The owner has handed out the split point's last move: it closes the split point and,
// until the other workers are done, helps below it, where its own result waits.
static void finishSplitPoint(SearchThread* thread, SplitPoint* split) {
    SearchTeam* team = thread->team;
    removeSplitPoint(team, split);
    while (split->workers.load() > 0) {
        unsigned opened = team->opened.load();
        SplitPoint* below = joinSplitPoint(team, split);
        if (below) {
            below->work(thread, below);
            continue;
        }
        // Work below can only come from a split point that opens later.
        team->nap.until([team, split, opened] {
            return split->workers.load() == 0 || team->opened.load() != opened;
        });
    }
}

void shareSplitPoint(SearchThread* thread, SplitPoint* split) {
    split->workers.store(1);
    split->stopped.store(0);
    addSplitPoint(thread->team, split);
    split->work(thread, split);
    finishSplitPoint(thread, split);
}

struct TeamJob {
    SearchTeam* team;
    void (*root)(SearchThread* thread, void* context);
    void* context;
};

static void runTeamThread(int index, void* context) {
    TeamJob* job = (TeamJob*)context;
    SearchThread* thread = &job->team->threads[index];
    if (index > 0) return helpAtSplitPoints(thread);
    job->root(thread, job->context);
    stopHelpers(job->team);
}

void runTeamSearch(SearchTeam* team, int threads, void (*root)(SearchThread* thread, void* context),
                   void* context) {
    if (threads <= 1) return root(&team->threads[0], context);
    beginTeamSearch(team, threads);
    TeamJob job = {team, root, context};
    team->pool.run(threads, runTeamThread, &job);
    endTeamSearch(team);
}
