// The threads' layer over the split points, written once for the midgame search and
// the exact solver: the loop that searches a split point's moves, a node's sharing of
// its later moves, and the root's later moves tested against the best so far. Each
// search passes its child search as a type, Child, with
//   MAX_SCORE         beyond every value of the search;
//   SPLIT_MIN_HEIGHT  from this height on (depth, or empties) a node may share its moves;
//   nullWindow(thread, own, opp, moves, alpha, height)
//   window(thread, own, opp, moves, alpha, beta, height)
// the value of a position for its mover (own), its legal moves given, fail-soft. As a
// type, so that the child's calls inline into these loops as into the search's own.
// Included by fast_search.cpp and fast_solve.cpp, in each copy of the hot code.
#pragma once

#include "fast/split_point.h"

namespace DOVREL_COPY {

const int MAX_SPLIT_MOVES = 64; // every legal move of a position

static inline void playSplitMove(Bits own, Bits opp, const OrderedMove& move, Bits* nextOwn,
                                 Bits* nextOpp) {
    *nextOwn = opp & ~move.flips;
    *nextOpp = own | move.flips | bitAt(move.bit);
}

// A move of a node searched in a window: tested with a null window at alpha as it
// stands, and searched in the window when it beats it. Another thread may raise alpha
// meanwhile: a move that beat only the alpha of its test is tested again at the risen
// one before it costs a search in the window. A null window's beta is alpha + 1, so
// there the test alone decides.
template <class Child>
static int windowValueOf(SearchThread* thread, SplitPoint* split, const OrderedMove& move) {
    Bits nextOwn, nextOpp;
    playSplitMove(split->own, split->opp, move, &nextOwn, &nextOpp);
    Bits replies = legalMoves(nextOwn, nextOpp);
    int height = split->height - 1, alpha = splitAlpha(split), beta = split->beta;
    int value = -Child::nullWindow(thread, nextOwn, nextOpp, replies, -alpha - 1, height);
    while (value > alpha && value < beta) {
        int now = splitAlpha(split);
        if (value > now) return -Child::window(thread, nextOwn, nextOpp, replies, -beta, -value, height);
        alpha = now;
        value = -Child::nullWindow(thread, nextOwn, nextOpp, replies, -alpha - 1, height);
    }
    return value;
}

// Takes the split point's moves one by one until none is left or it is cut off, then
// leaves it.
template <class Child> DOVREL_HOT_ENTRY static void workOnSplit(SearchThread* thread, SplitPoint* split) {
    SplitPoint* outer = thread->split;
    thread->split = split;
    int i;
    while ((i = takeSplitMove(thread, split)) >= 0) {
        int value = windowValueOf<Child>(thread, split, split->moves[i]);
        if (!threadStopped(thread)) recordSplitValue(split, value, split->moves[i].bit);
    }
    thread->split = outer;
}

// The moves as split points hand them out, from the search's own list (each with its
// bit, key and flips).
template <class Move> static inline void sharedForms(const Move* list, int n, OrderedMove* shared) {
    for (int i = 0; i < n; i++) shared[i] = {list[i].bit, list[i].key, list[i].flips};
}

// A node shares its moves once it has searched the first wait of them (searched so
// far), when at least two are left and a thread is idle.
template <class Child>
static inline int worthSplitting(const SearchThread* thread, int height, int searched, int wait,
                                 int movesLeft) {
    return height >= Child::SPLIT_MIN_HEIGHT && searched >= wait && movesLeft >= 2 &&
           threadIsIdle(thread->team);
}

// The node's moves from the index first on, shared with the idle threads in the window alpha..beta (a null window
// when beta is alpha + 1). best and bestBit go in as the node's so far and come out as
// its result.
template <class Child, class Move>
static void searchInParallel(SearchThread* thread, Bits own, Bits opp, int alpha, int beta,
                             int height, const Move* list, int n, int first, int* best,
                             int* bestBit) {
    OrderedMove shared[MAX_SPLIT_MOVES];
    sharedForms(list, n, shared);
    SplitPoint split;
    shareSplitPoint(thread, &split, workOnSplit<Child>,
                    {own, opp, alpha, beta, height, shared, n, first}, best, bestBit);
}

// The value of a later root move when it reaches needed (tested with a null window
// first), else a bound below needed.
template <class Child>
static int laterRootValue(SearchThread* thread, Bits own, Bits opp, const OrderedMove& move,
                          int needed, int height) {
    if (needed > Child::MAX_SCORE) return -Child::MAX_SCORE; // beyond every value
    Bits nextOwn, nextOpp;
    playSplitMove(own, opp, move, &nextOwn, &nextOpp);
    Bits replies = legalMoves(nextOwn, nextOpp);
    int value = -Child::nullWindow(thread, nextOwn, nextOpp, replies, -needed, height - 1);
    if (value < needed) return value;
    return -Child::window(thread, nextOwn, nextOpp, replies, -Child::MAX_SCORE, -(needed - 1),
                          height - 1);
}

// The root's split point, with where its workers leave each move's value.
struct RootSplit {
    SplitPoint split;
    int* values;
};

// The root's later moves shared among the threads: each tested against the best as it
// stands when the test starts. A move that reaches it has its exact value, so the best
// ends as the highest value with the lowest square among those that reach it, as in
// the order of one thread. When the best rises, a test against a lower mark would
// only spend time on a value that no longer matters: it is stopped and starts again
// against the new best (what it learnt stays in the table).
template <class Child> DOVREL_HOT_ENTRY static void workOnRootSplit(SearchThread* thread, SplitPoint* split) {
    RootSplit* root = (RootSplit*)split;
    SplitPoint* outer = thread->split;
    thread->split = split;
    int i;
    while ((i = takeSplitMove(thread, split)) >= 0) {
        RootTest test;
        test.bit = split->moves[i].bit;
        test.stop.parent = split;
        thread->split = &test.stop;
        int value;
        for (;;) {
            int needed = beginRootTest(split, &test);
            value = laterRootValue<Child>(thread, split->own, split->opp, split->moves[i], needed,
                                          split->height);
            if (!endRootTest(thread, split, &test, value >= needed, value)) break;
        }
        root->values[i] = value;
        // The test's stop mark dies with this pass: the next move is taken for the
        // root's split point.
        thread->split = split;
    }
    thread->split = outer;
}

// The root's moves after the first, whose exact value is *best: each tested against
// the best so far, where a lower square needs only to reach it and a higher one must
// beat it; a move that passes gets its exact value and becomes the best. So the best
// ends as the lowest square among the best values, on any number of threads. Each
// move's value or bound goes into values.
template <class Child>
static void testLaterRootMoves(SearchThread* thread, Bits own, Bits opp, const OrderedMove* moves,
                               int n, int height, int* best, int* bestBit, int* values) {
    if (worthSplitting<Child>(thread, height, 1, 1, n - 1)) {
        RootSplit root;
        root.values = values;
        // A window beyond the scores: the root is never cut off.
        shareSplitPoint(thread, &root.split, workOnRootSplit<Child>,
                        {own, opp, -Child::MAX_SCORE, Child::MAX_SCORE + 1, height, moves, n, 1},
                        best, bestBit);
        return;
    }
    for (int i = 1; i < n; i++) {
        int needed = neededToBeBest(moves[i].bit, *best, *bestBit);
        int value = laterRootValue<Child>(thread, own, opp, moves[i], needed, height);
        values[i] = value;
        if (value >= needed) {
            *best = value;
            *bestBit = moves[i].bit;
        }
        rootMoveProgress(thread, *bestBit, *best);
    }
}

} // namespace DOVREL_COPY
