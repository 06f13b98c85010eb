#include "fast/split_point.h"

static void beginTeamSearch(SearchTeam* team) {
    team->openCount = 0;
    team->openSeen.store(0);
    team->idle.store(0); // each helper counts itself once it runs
    team->waking.store(0);
    team->running.store(1);
}

static Nap* napOf(SearchThread* thread) { return &thread->team->naps[thread - thread->team->threads]; }

static void stopHelpers(SearchTeam* team) {
    team->running.store(0);
    for (unsigned long long dozing = team->dozing.exchange(0); dozing; dozing &= dozing - 1)
        team->naps[__builtin_ctzll(dozing)].wakeAll();
}

static void endTeamSearch(SearchTeam* team) {
    team->idle.store(0);
    team->openCount = 0;
    team->openSeen.store(0);
}

static void addSplitPoint(SearchTeam* team, SplitPoint* split) {
    {
        std::lock_guard<SpinLock> guard(team->openLock);
        if (team->openCount < MAX_OPEN_SPLITS) team->open[team->openCount++] = split;
        team->openSeen.store(team->openCount);
    }
    // Counted after the listing. The other way round, a helper could read the new count, find the
    // list still without the split point and spin on although work is open.
    team->opened.fetch_add(1);
}

static void removeSplitPoint(SearchTeam* team, SplitPoint* split) {
    std::lock_guard<SpinLock> guard(team->openLock);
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

// 1 when the split point or one that it works for was cut off: a thread that joined it
// would find no move to take, and would only come back for it.
static int cutOff(const SplitPoint* split) {
    for (const SplitPoint* s = split; s; s = s->parent)
        if (s->stopped.load(std::memory_order_relaxed)) return 1;
    return 0;
}

static int movesLeft(SplitPoint* split) {
    std::lock_guard<SpinLock> guard(split->lock);
    return split->next < split->count;
}

// An open split point with moves left, its workers already counted for the caller;
// with under set only one below it (a descendant). The largest piece of work first.
// 0 when there is none.
static SplitPoint* joinSplitPoint(SearchTeam* team, const SplitPoint* under) {
    if (team->openSeen.load(std::memory_order_relaxed) == 0) return 0; // the usual case
    std::lock_guard<SpinLock> guard(team->openLock);
    SplitPoint* chosen = 0;
    for (int i = 0; i < team->openCount; i++) {
        SplitPoint* split = team->open[i];
        if (under && !isBelow(split, under)) continue;
        if (cutOff(split)) continue;
        if ((!chosen || split->height > chosen->height) && movesLeft(split)) chosen = split;
    }
    if (chosen) {
        std::lock_guard<SpinLock> splitGuard(chosen->lock);
        if (chosen->next >= chosen->count) return 0;
        chosen->workers.fetch_add(1);
    }
    return chosen;
}

void wakeDozingHelper(SearchTeam* team) {
    if (team->waking.exchange(1)) return;
    unsigned long long dozing = team->dozing.load();
    while (dozing && !team->dozing.compare_exchange_weak(dozing, dozing & (dozing - 1))) {
    }
    if (!dozing) return team->waking.store(0);
    team->naps[__builtin_ctzll(dozing)].wakeAll();
}

// A helper that found no work for a while sleeps, not counted idle, until a thread
// that would split wakes it or the search ends.
static void dozeUntilWanted(SearchThread* thread) {
    SearchTeam* team = thread->team;
    unsigned long long bit = 1ull << (thread - team->threads);
    team->idle.fetch_sub(1);
    team->dozing.fetch_or(bit);
    napOf(thread)->sleepUntil([team, bit] { return !(team->dozing.load() & bit) || !team->running.load(); });
    team->dozing.fetch_and(~bit);
    team->idle.fetch_add(1);
    team->waking.store(0);
}

void helpAtSplitPoints(SearchThread* thread) {
    SearchTeam* team = thread->team;
    team->idle.fetch_add(1);
    Patience patience(&team->idleLook);
    while (team->running.load(std::memory_order_relaxed)) {
        unsigned opened = team->opened.load();
        SplitPoint* split = joinSplitPoint(team, 0);
        if (split) {
            team->idle.fetch_sub(1);
            split->work(thread, split);
            team->idle.fetch_add(1);
            patience = Patience(&team->idleLook);
            continue;
        }
        // No work until another split point opens or the search ends.
        if (waitAWhile([team, opened] { return team->opened.load() != opened || !team->running.load(); },
                       patience))
            continue;
        dozeUntilWanted(thread);
        patience = Patience(&team->idleLook);
    }
}

// The owner has handed out the split point's last move: it closes the split point and,
// until the other workers are done, helps below it, where its own result waits.
static void finishSplitPoint(SearchThread* thread, SplitPoint* split) {
    SearchTeam* team = thread->team;
    removeSplitPoint(team, split);
    Patience patience;
    while (split->workers.load() > 0) {
        unsigned opened = team->opened.load();
        SplitPoint* below = joinSplitPoint(team, split);
        if (below) {
            below->work(thread, below);
            patience = Patience();
            continue;
        }
        // Work below can only come from a split point that opens later.
        if (waitAWhile([team, split, opened] {
                return split->workers.load() == 0 || team->opened.load() != opened;
            },
                       patience))
            continue;
        // The helpers are slow to finish, or not running at all: the processor is
        // theirs until the last of them leaves.
        napOf(thread)->sleepUntil([split] { return split->workers.load() == 0; });
    }
}

void shareSplitPoint(SearchThread* thread, SplitPoint* split,
                     void (*work)(SearchThread* thread, SplitPoint* split), const SplitNode& node,
                     int* best, int* bestBit) {
    split->parent = thread->split;
    split->work = work;
    split->own = node.own;
    split->opp = node.opp;
    split->alpha.store(node.alpha);
    split->beta = node.beta;
    split->height = node.height;
    split->moves = node.moves;
    split->count = node.count;
    split->next = node.first;
    split->best = *best;
    split->bestBit = *bestBit;
    split->tests = 0;
    split->workers.store(1);
    split->ownerNap = napOf(thread);
    split->stopped.store(0);
    addSplitPoint(thread->team, split);
    split->work(thread, split);
    finishSplitPoint(thread, split);
    *best = split->best;
    *bestBit = split->bestBit;
}

int beginRootTest(SplitPoint* split, RootTest* test) {
    test->stop.stopped.store(0);
    std::lock_guard<SpinLock> guard(split->lock);
    // Worked out under the same lock that links the test, so endRootTest finds each running test
    // that aims at an older best. With best 4 at bit 20, bit 11 needs 4 and bit 30 needs 5.
    test->needed = neededToBeBest(test->bit, split->best, split->bestBit);
    test->next = split->tests;
    split->tests = test;
    return test->needed;
}

int endRootTest(SearchThread* thread, SplitPoint* split, RootTest* test, int reached, int value) {
    std::lock_guard<SpinLock> guard(split->lock);
    RootTest** link = &split->tests;
    while (*link != test) link = &(*link)->next;
    *link = test->next;
    if (thread->team->stop.load(std::memory_order_relaxed)) return 0;
    if (test->stop.stopped.load(std::memory_order_relaxed)) return 1;
    if (!reached || value < split->best || (value == split->best && test->bit > split->bestBit))
        return rootMoveProgress(thread, split->bestBit, split->best), 0;
    split->best = value;
    split->bestBit = test->bit;
    for (RootTest* other = split->tests; other; other = other->next)
        if (other->needed < neededToBeBest(other->bit, value, test->bit)) other->stop.stopped.store(1);
    rootMoveProgress(thread, split->bestBit, split->best);
    return 0;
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
    beginTeamSearch(team);
    TeamJob job = {team, root, context};
    team->pool.run(threads, runTeamThread, &job);
    endTeamSearch(team);
}
