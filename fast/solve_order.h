// The exact solver's move orders: fastest first (the fewest replies left), by a shallow
// search far from the end, and the orders that prove a wipeout or a survival near
// either end of the scores; their weights in one table. Part of the solver's one unit
// (see solve_bands.h).
#pragma once

#include "common/ranking.h"
#include "fast/endgame_table.h"
#include "fast/ordering_search.h"
#include "fast/pattern_eval.h"
#include "fast/quadrant_parity.h"
#include "fast/solve_bands.h"
#include "fast/split_point.h"

namespace DOVREL_COPY {

// The weights of the solver's move orders, all in one place. A move's key is the sum of
// its terms; the highest key is tried first.
struct SolveOrderWeights {
    // Fastest first (up to the search's order): each reply left to the opponent
    // (corners twice), each empty square next to the mover's discs, a move to a
    // corner, a move into a quadrant with an odd number of empties.
    int reply, frontier, cornerMove, parity;
    // Within the search's order (its leaf score's weights are in ordering_search.h):
    // each reply a move leaves (corners twice); in a wipeout's null window far from the
    // end each reply, above the differences of the search's keys short of a finished
    // game (so the fewest replies first, the search among equals).
    int searchReply, farWipeoutReply;
    // The wipeout order: each disc left to the opponent, each reply (corners twice).
    int wipeoutDisc, wipeoutReply;
    // The survival order: a move to a corner before any other.
    int survivalCorner;
    // The fewest replies band: each reply (corners twice), a move into a quadrant with
    // an odd number of empties (so only among equals).
    int fewestReply, fewestParity;
};

constexpr SolveOrderWeights ORDER_WEIGHTS = {
    /* reply */ 16, /* frontier */ 2, /* cornerMove */ 12, /* parity */ 6,
    /* searchReply */ 4, /* farWipeoutReply */ 128,
    /* wipeoutDisc */ 2, /* wipeoutReply */ 3, // a reply weighs one and a half discs
    /* survivalCorner */ 12 * MAX_MOVES, // above any count of replies
    /* fewestReply */ 2, /* fewestParity */ 1,
};

static inline int quadrantIndex(int bit) { return ((bit >> 2) & 1) | ((bit >> 4) & 2); }

// A move in the solver's lists: with the opponent's replies after it, found while
// ordering and handed to the child, which would otherwise find them again.
struct SolveMove {
    int bit;
    int key;
    Bits flips;
    Bits replies;
};

// Puts the move into the first n entries of the list, highest key first; among equal
// keys the earlier stays first.
static inline void insertByKey(SolveMove* list, int n, SolveMove move) {
    insertRanked(list, n, move, [](const SolveMove& m) { return m.key; });
}

// The move on the bit with its flips and the opponent's replies, its key still to set.
static inline SolveMove moveWithReplies(Bits own, Bits opp, int bit) {
    SolveMove move;
    move.bit = bit;
    move.key = 0;
    move.flips = flipsAndReplies(own, opp, bit, &move.replies);
    return move;
}

// Fastest first: the fewer replies the move leaves, the sooner it is tried; then
// fewer empty squares next to the mover's discs, corners, and the parity of the
// quadrants; the table's move comes before all. The keys only: the list stays in the
// order of the squares (see rankByKey and bringHighestKeyTo).
static int keyMovesFastestFirst(const SearchThread* thread, Bits own, Bits opp, Bits moves,
                                int tableMove, int empties, SolveMove* list) {
    int n = 0;
    Bits empty = ~(own | opp);
    Bits odd = empties <= PARITY_MAX_EMPTIES ? oddQuadrantSquares(empty) : 0;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits replies, flips = flipsAndReplies(own, opp, bit, &replies);
        Bits after = afterMoveOwn(own, flips, bit), other = opp & ~flips;
        // Looked up next, where the child has the table.
        if (empties > TABLE_MIN_EMPTIES) prefetchEndgameEntry(thread->endgame, other, after);
        int key = -replyCount(replies) * ORDER_WEIGHTS.reply;
        if (empties >= FRONTIER_MIN_EMPTIES)
            key -= bitCount(squaresNextTo(after, empty & ~bitAt(bit))) * ORDER_WEIGHTS.frontier;
        if (bitAt(bit) & CORNER_BITS) key += ORDER_WEIGHTS.cornerMove;
        if (bitAt(bit) & odd) key += ORDER_WEIGHTS.parity;
        if (bit == tableMove) key = TABLE_MOVE_KEY;
        list[n++] = {bit, key, flips, replies};
    }
    return n;
}

// The list ranked by its keys, as insertByKey would have built it.
static inline int rankByKey(SolveMove* list, int n) {
    sortRanked(list, n, [](const SolveMove& m) { return m.key; });
    return n;
}

// The first of the highest keys in list[i..n) brought to i, the moves it passes each one
// further down: the order of rankByKey, paid only for the moves a node tries (a null
// window's node tries one or two of them before a cut-off).
static inline void bringHighestKeyTo(SolveMove* list, int i, int n) {
    int chosen = i;
    for (int k = i + 1; k < n; k++)
        if (list[k].key > list[chosen].key) chosen = k;
    if (chosen == i) return;
    SolveMove move = list[chosen];
    for (int k = chosen; k > i; k--) list[k] = list[k - 1];
    list[i] = move;
}

// The null windows of a wipeout (above 62) and of a survival (below -62).
const int WIPEOUT_ORDER_MIN_ALPHA = 62;
const int SURVIVAL_ORDER_MAX_ALPHA = -63;
// Their own orders up to here; with more empties the search's order, its replies
// weighed, which sees further which move keeps the wipeout (FForum #39 257,679 ->
// 91,305 nodes; #59's root test at 64 124 M nodes, not finished in 60 s before).
const int EXTREME_ORDER_MAX_EMPTIES = 18;

// The search's order weighs the replies, except in a decisive window short of either
// end of the scores (or the whole window), where they disturb it; in the null window
// of a wipeout or a survival fewer replies are what a wipeout is made of, and from
// here on nothing else counts as much in a wipeout's (FForum #59's H4 wipeout
// 124 M -> 2.3 M nodes; with it from 20 empties on, #39's B1 91 K -> 2.4 M).
const int ORDER_REPLY_MAX_ALPHA = 40;
const int FAR_WIPEOUT_MIN_EMPTIES = 27;
// The margin of the ordering search's keys (ordering_search.h).
const int ORDER_SEARCH_MARGIN = 64;

static inline int searchReplyWeight(int alpha, int empties) {
    if (alpha >= WIPEOUT_ORDER_MIN_ALPHA && empties >= FAR_WIPEOUT_MIN_EMPTIES)
        return ORDER_WEIGHTS.farWipeoutReply;
    int decisive = alpha >= ORDER_REPLY_MAX_ALPHA || alpha <= -ORDER_REPLY_MAX_ALPHA;
    if (alpha >= WIPEOUT_ORDER_MIN_ALPHA || !decisive) return ORDER_WEIGHTS.searchReply;
    return 0;
}

// Far from the end the learned guess ranks the moves better than mobility does: from
// here on it weighs twice as much at the ordering search's leaves (FForum 50-58 18% fewer
// nodes, #55 26.2 G -> 20.3 G; 40-49 1.4% more; four times as much gained less, a fifth
// ply did not pay).
const int FAR_LEARNED_MIN_EMPTIES = 24;
const int FAR_LEARNED_GUESS_DIVISOR = ORDERING_LEAF_WEIGHTS.learnedGuessDivisor / 2;

static inline int orderingKeyFor(SearchThread* thread, Bits own, Bits opp, const SolveMove& move,
                                 int empties, int* bestKey) {
    int depth = orderingDepth(empties);
    if (empties >= FAR_LEARNED_MIN_EMPTIES)
        return orderingSearchKey<orderingLeafScore<FAR_LEARNED_GUESS_DIVISOR>>(
            &thread->scored, own, opp, move.flips, move.bit, depth, ORDER_SEARCH_MARGIN, bestKey);
    return orderingSearchKey(&thread->scored, own, opp, move.flips, move.bit, depth, ORDER_SEARCH_MARGIN,
                             bestKey);
}

static int orderMovesBySearch(SearchThread* thread, Bits own, Bits opp, Bits moves, int tableMove,
                              int empties, SolveMove* list, int replyWeight) {
    int n = 0, bestKey = NO_ORDERING_KEY;
    for (; moves; moves &= moves - 1) {
        SolveMove move = moveWithReplies(own, opp, lowestBit(moves));
        move.key = orderingKeyFor(thread, own, opp, move, empties, &bestKey);
        move.key -= replyCount(move.replies) * replyWeight;
        if (move.bit == tableMove) move.key = TABLE_MOVE_KEY;
        insertByKey(list, n++, move);
    }
    return n;
}

// Near the highest score, as when a wipeout is to be proved: the fewer discs a move
// leaves the opponent and the fewer replies, the sooner it is tried (a move that
// takes them all first).
static int orderMovesForWipeout(Bits own, Bits opp, Bits moves, int tableMove, SolveMove* list) {
    int n = 0;
    for (; moves; moves &= moves - 1) {
        SolveMove move = moveWithReplies(own, opp, lowestBit(moves));
        move.key = -bitCount(opp & ~move.flips) * ORDER_WEIGHTS.wipeoutDisc -
                   replyCount(move.replies) * ORDER_WEIGHTS.wipeoutReply;
        if (move.bit == tableMove) move.key = TABLE_MOVE_KEY;
        insertByKey(list, n++, move);
    }
    return n;
}

// Near the lowest score, when the mover only has to keep a disc: a corner first (a
// disc kept for good), then the fewer replies.
static int orderMovesForSurvival(Bits own, Bits opp, Bits moves, SolveMove* list) {
    int n = 0;
    for (; moves; moves &= moves - 1) {
        SolveMove move = moveWithReplies(own, opp, lowestBit(moves));
        move.key = -replyCount(move.replies);
        if (bitAt(move.bit) & CORNER_BITS) move.key += ORDER_WEIGHTS.survivalCorner;
        insertByKey(list, n++, move);
    }
    return n;
}

static int orderMovesFor(SearchThread* thread, Bits own, Bits opp, Bits moves, int tableMove,
                         int empties, SolveMove* list, int alpha) {
    if (alpha >= WIPEOUT_ORDER_MIN_ALPHA && empties <= EXTREME_ORDER_MAX_EMPTIES)
        return countScored(&thread->scored, orderMovesForWipeout(own, opp, moves, tableMove, list));
    if (empties >= SEARCH_ORDER_MIN_EMPTIES) // its searches count their positions
        return orderMovesBySearch(thread, own, opp, moves, tableMove, empties, list,
                                  searchReplyWeight(alpha, empties));
    int n = keyMovesFastestFirst(thread, own, opp, moves, tableMove, empties, list);
    return countScored(&thread->scored, rankByKey(list, n));
}

// The first move of the root and of the nodes searched in a window with many empties:
// the one that a search two plies deeper over the learned evaluation alone ranks best.
// These nodes are few, and their first move is searched in the whole window, so a
// better first choice pays for the deeper search; the other moves keep the order
// that serves cut-offs. Not after the table's move, nor where that order already sees
// a decisive lead for either side or a wipeout is to be proved: there its own order
// proves the extreme scores sooner.
const int PICK_EXTRA_DEPTH = 2;
const int DECISIVE_KEY = 256;

static int learnedLeafScore(Bits own, Bits opp) { return patternScore(own, opp); }

static void putLearnedChoiceFirst(SearchThread* thread, Bits own, Bits opp, SolveMove* list, int n,
                                  int depth) {
    int chosen = 0, bestKey = -SHALLOW_INFINITY;
    for (int i = 0; i < n; i++) {
        int key = -shallowSearch<learnedLeafScore, PATTERN_WEIGHT_SCALE>(
            &thread->scored, opp & ~list[i].flips, afterMoveOwn(own, list[i].flips, list[i].bit), depth,
            -SHALLOW_INFINITY, -bestKey);
        if (key > bestKey) bestKey = key, chosen = i;
    }
    SolveMove first = list[chosen];
    for (int k = chosen; k > 0; k--) list[k] = list[k - 1];
    list[0] = first;
}

static inline void pickFirstMove(SearchThread* thread, Bits own, Bits opp, SolveMove* list, int n,
                                 int empties,
                                 int minEmpties, int alpha) {
    if (n < 2 || empties < minEmpties || list[0].key >= DECISIVE_KEY || list[0].key <= -DECISIVE_KEY ||
        alpha >= WIPEOUT_ORDER_MIN_ALPHA)
        return;
    putLearnedChoiceFirst(thread, own, opp, list, n, orderingDepth(empties) + PICK_EXTRA_DEPTH);
}

// A null window's moves (the table's move aside); the fastest-first keys left unranked,
// each move brought to its place as the node comes to it (bringHighestKeyTo).
static inline int orderNullWindowMoves(SearchThread* thread, Bits own, Bits opp, Bits moves,
                                       int empties, SolveMove* list, int alpha) {
    if (alpha <= SURVIVAL_ORDER_MAX_ALPHA) {
        if (empties <= EXTREME_ORDER_MAX_EMPTIES)
            return countScored(&thread->scored, orderMovesForSurvival(own, opp, moves, list));
        return orderMovesBySearch(thread, own, opp, moves, NO_BIT, empties, list,
                                  ORDER_WEIGHTS.searchReply);
    }
    if (alpha < WIPEOUT_ORDER_MIN_ALPHA && empties < SEARCH_ORDER_MIN_EMPTIES)
        return countScored(&thread->scored,
                           keyMovesFastestFirst(thread, own, opp, moves, NO_BIT, empties, list));
    return orderMovesFor(thread, own, opp, moves, NO_BIT, empties, list, alpha);
}

} // namespace DOVREL_COPY
