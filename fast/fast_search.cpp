#include "fast/fast_search.h"

#include "common/ranking.h"
#include "fast/fast_eval.h"
#include "fast/hash.h"
#include "fast/ordering_search.h"
#include "fast/split_search.h"

namespace DOVREL_COPY {

const int MAX_MOVES = 64;

// The computer moves at odd depths: the evaluation is its view, turned for the human.
static inline int leafValue(Bits own, Bits opp, int depth) {
    return (depth & 1) ? fastEvaluate(own, opp) : -fastEvaluate(opp, own);
}

// The table serves nodes from this depth on; below it a look-up costs more than it saves.
const int TABLE_MIN_DEPTH = 3;
// From this depth on a node first asks the table whether one of its moves refutes it.
const int REFUTATION_MIN_DEPTH = 4;
// From this depth on a node may share its moves with idle threads; a null-window node
// once this many of them have failed to cut off. Lower, a split point's moves are too
// small a piece of work for what sharing them costs the many threads.
const int SPLIT_MIN_DEPTH = 6;
const int SPLIT_AFTER_MOVES = 2;
// Ordering keys of the deeper nodes: each legal reply of the opponent costs as much as
// this many 32nds of the evaluation; a reply on a corner counts as this many replies.
const int REPLY_WEIGHT = 64;
const int EVALUATION_SHARE = 32;
const int CORNER_REPLY_COUNT = 4;
// From this depth on the moves are ranked by the ordering search (ordering_search.h),
// one ply deep and a ply deeper for every LEARNED_ORDER_DEPTH_STEP of depth beyond;
// a key below the best so far by more than the margin is only a bound.
const int LEARNED_ORDER_MIN_DEPTH = 8;
const int LEARNED_ORDER_DEPTH_STEP = 3;
const int LEARNED_ORDER_MARGIN = 64;

struct SearchMove {
    int bit;
    int key;
    Bits flips;
    Bits replies; // the opponent's legal squares after the move
};

static inline void playInto(Bits own, Bits opp, const SearchMove& move, Bits* nextOwn,
                            Bits* nextOpp) {
    *nextOwn = opp & ~move.flips;
    *nextOpp = own | move.flips | bitAt(move.bit);
}

// A move's place in the order: the higher key first, and among equal keys the lower bit,
// as a stable sort of the moves in the order of their bits leaves them. No two moves
// of a node share a rank.
static inline long long moveRank(const SearchMove& move) {
    return (long long)move.key * 64 + (63 - move.bit);
}

// Up to this depth a node picks its next move from the rest only when it needs it: most
// cut off after one or two, and the rest need no order. Deeper the list is sorted at
// once, for the table's refutations and for the threads, which take it in order.
const int PICKED_ORDER_MAX_DEPTH = 3;

// Brings the best of list[i..n) to list[i].
static inline void pickNextMove(SearchMove* list, int i, int n) {
    int best = i;
    long long bestRank = moveRank(list[i]);
    for (int j = i + 1; j < n; j++) {
        long long rank = moveRank(list[j]);
        int better = rank > bestRank; // without a branch: which move is best is unforeseeable
        best = better ? j : best;
        bestRank = better ? rank : bestRank;
    }
    SearchMove move = list[best];
    list[best] = list[i];
    list[i] = move;
}

// The evaluation of the position after a move, from the mover's side: the mover is
// the computer at odd depths. after holds the mover's discs, other the opponent's,
// whose legal squares are replies.
static inline int evaluationAfter(Bits after, Bits other, Bits replies, int depth) {
    if (depth & 1)
        return evaluateWithBalance(after, other, replies, discBalanceScore(after, other));
    return -fastEvaluate(other, after);
}

// The ordering key of a move: two plies from the horizon the fewer replies the
// better (a corner the opponent could take weighing most); deeper, the replies and
// the evaluation after the move together.
static inline int orderingKey(Bits after, Bits other, Bits replies, int depth) {
    int key = -bitCount(replies) - (CORNER_REPLY_COUNT - 1) * bitCount(replies & CORNER_BITS);
    if (depth == 2) return key;
    return REPLY_WEIGHT * key + evaluationAfter(after, other, replies, depth) / EVALUATION_SHARE;
}

static inline int learnedOrderPlies(int depth) {
    return 1 + (depth - LEARNED_ORDER_MIN_DEPTH) / LEARNED_ORDER_DEPTH_STEP;
}

// The moves with their keys: the table's move first, then by their ordering keys; far
// from the horizon by the ordering search. Sorted above PICKED_ORDER_MAX_DEPTH.
static int orderedMoves(SearchThread* thread, Bits own, Bits opp, Bits moves, int depth,
                        int tableMove, SearchMove* list) {
    int n = 0, bestKey = NO_ORDERING_KEY;
    int bySearch = depth >= LEARNED_ORDER_MIN_DEPTH;
    for (; moves; moves &= moves - 1) {
        SearchMove move;
        move.bit = lowestBit(moves);
        move.flips = flipsOf(own, opp, move.bit);
        Bits after = own | move.flips | bitAt(move.bit), other = opp & ~move.flips;
        if (depth > TABLE_MIN_DEPTH) prefetchMidgameEntry(thread->midgame, other, after); // the child's look-up
        move.replies = legalMoves(other, after);
        if (move.bit == tableMove)
            move.key = TABLE_MOVE_KEY;
        else if (bySearch)
            move.key = orderingSearchKey(&thread->scored, own, opp, move.flips, move.bit, learnedOrderPlies(depth),
                                         LEARNED_ORDER_MARGIN, &bestKey);
        else
            move.key = orderingKey(after, other, move.replies, depth);
        list[n++] = move;
    }
    if (depth > PICKED_ORDER_MAX_DEPTH) sortRanked(list, n, moveRank);
    return n;
}

// One ply from the horizon (the computer to move): the best evaluation after a move.
// A move whose disc balance cannot lift the value above max(best, alpha) needs no
// count of the human's replies: the value stays fail-soft, the balance standing in
// as its bound. A won finished game scores above its balance, so that shortcut is
// taken only where the computer is not ahead in discs. Corners first: they weigh most
// in the balance, so a high best comes early for the shortcut and the cut-off.
static int depthOneValue(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha, int beta) {
    int best = -INFINITE_SCORE;
    Bits later = moves & ~CORNER_BITS;
    for (moves &= CORNER_BITS;; moves &= moves - 1) {
        if (!moves) {
            if (!later) break;
            moves = later;
            later = 0;
        }
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        thread->nodes++;
        Bits computer = own | flips | bitAt(bit), human = opp & ~flips;
        int balance = discBalanceScore(computer, human);
        int floor = best > alpha ? best : alpha;
        if (balance <= floor && bitCount(computer) <= bitCount(human)) {
            if (balance > best) best = balance;
            continue;
        }
        int value = evaluateWithBalance(computer, human, legalMoves(human, computer), balance);
        if (value > best) {
            best = value;
            if (best >= beta) break;
        }
    }
    return best;
}

static int searchNode(SearchThread* thread, Bits own, Bits opp, Bits moves, int depth, int alpha,
                      int beta);

// The table's bounds at this very depth settle the node (1, the value in *value), or
// give the move to try first.
static inline int tableSettlesAtDepth(const SearchThread* thread, Bits own, Bits opp, int depth,
                               int alpha, int beta, int* value, int* tableMove) {
    MidgameBounds entry;
    if (!findMidgameEntry(thread->midgame, own, opp, &entry)) return 0;
    *tableMove = entry.move;
    if (entry.depth != depth) return 0;
    if (entry.lower >= beta)
        *value = entry.lower;
    else if (entry.upper <= alpha)
        *value = entry.upper;
    else if (entry.lower == entry.upper)
        *value = entry.lower;
    else
        return 0;
    return 1;
}

// Enhanced transposition cut-off: a move whose position the table bounds, at the
// depth it would be searched to, so low for the opponent that the move reaches beta.
// 1 with that value in *value.
static int tableRefutes(const SearchThread* thread, Bits own, Bits opp, const SearchMove* list,
                        int n, int depth, int beta, int* value) {
    for (int i = 0; i < n; i++) {
        Bits nextOwn, nextOpp;
        playInto(own, opp, list[i], &nextOwn, &nextOpp);
        MidgameBounds child;
        if (findMidgameEntry(thread->midgame, nextOwn, nextOpp, &child) && child.depth == depth - 1 &&
            -child.upper >= beta) {
            *value = -child.upper;
            return 1;
        }
    }
    return 0;
}

// The child search that the threads' layer (split_search.h) calls.
struct MidgameChild {
    static const int MAX_SCORE = INFINITE_SCORE;
    static const int SPLIT_MIN_HEIGHT = SPLIT_MIN_DEPTH;
    static int nullWindow(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha, int depth) {
        return searchNode(thread, own, opp, moves, depth, alpha, alpha + 1);
    }
    static int window(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha, int beta,
                      int depth) {
        return searchNode(thread, own, opp, moves, depth, alpha, beta);
    }
};

// The position with the mover's legal squares already known. A thread whose split
// point was cut off returns at once; what it found then counts for nothing and goes
// into no table.
static int searchNode(SearchThread* thread, Bits own, Bits opp, Bits moves, int depth, int alpha,
                      int beta) {
    thread->nodes++;
    if (threadStopped(thread)) return 0;
    if (depth == 0) return leafValue(own, opp, 0);
    if (!moves) {
        Bits replies = legalMoves(opp, own);
        if (!replies) return leafValue(own, opp, depth);
        return -searchNode(thread, opp, own, replies, depth - 1, -beta, -alpha);
    }
    if (depth == 1) return depthOneValue(thread, own, opp, moves, alpha, beta);

    int tableMove = NO_BIT, settled;
    if (depth >= TABLE_MIN_DEPTH &&
        tableSettlesAtDepth(thread, own, opp, depth, alpha, beta, &settled, &tableMove))
        return settled;
    SearchMove list[MAX_MOVES];
    int n = orderedMoves(thread, own, opp, moves, depth, tableMove, list);
    if (depth >= REFUTATION_MIN_DEPTH && tableRefutes(thread, own, opp, list, n, depth, beta, &settled))
        return settled;
    int best = -INFINITE_SCORE, bestBit = NO_BIT, a = alpha;
    for (int i = 0; i < n; i++) {
        if (depth <= PICKED_ORDER_MAX_DEPTH) pickNextMove(list, i, n);
        // A null-window node waits until its first moves failed to cut off (by then it
        // most likely needs them all); one searched in a window, after its first move.
        int wait = beta == a + 1 ? SPLIT_AFTER_MOVES : 1;
        if (worthSplitting<MidgameChild>(thread, depth, i, wait, n - i)) {
            searchInParallel<MidgameChild>(thread, own, opp, a, beta, depth, list, n, i, &best, &bestBit);
            break;
        }
        Bits nextOwn, nextOpp;
        playInto(own, opp, list[i], &nextOwn, &nextOpp);
        Bits replies = list[i].replies;
        int value;
        if (i == 0) {
            value = -searchNode(thread, nextOwn, nextOpp, replies, depth - 1, -beta, -a);
        } else {
            value = -searchNode(thread, nextOwn, nextOpp, replies, depth - 1, -a - 1, -a);
            if (value > a && value < beta)
                value = -searchNode(thread, nextOwn, nextOpp, replies, depth - 1, -beta, -value);
        }
        if (value > best) {
            best = value;
            bestBit = list[i].bit;
            if (value > a) a = value;
            if (value >= beta) break;
        }
    }
    if (threadStopped(thread)) return best;
    if (depth >= TABLE_MIN_DEPTH) {
        int lower = best > alpha ? best : -INFINITE_SCORE;
        int upper = best < beta ? best : INFINITE_SCORE;
        storeMidgameEntry(thread->midgame, own, opp, depth, lower, upper, bestBit);
    }
    return best;
}

DOVREL_HOT_ENTRY int midgameValueOnOneThread(SearchThread* thread, Bits own, Bits opp, int depth, int alpha,
                            int beta) {
    return searchNode(thread, own, opp, legalMoves(own, opp), depth, alpha, beta);
}

// A root move with what is known of its value: exact for the best, otherwise an
// upper bound; the values order the next iteration.
struct RootMove {
    SearchMove move;
    int value;
};

static void sortRootMoves(RootMove* moves, int n) {
    sortRanked(moves, n, [](const RootMove& m) { return m.value; });
}

// The exact value for the mover of the position after a root move, or a bound of it
// outside alpha..beta.
static inline int rootMoveValue(SearchThread* thread, Bits own, Bits opp, const SearchMove& move,
                                int depth, int alpha, int beta) {
    Bits nextOwn, nextOpp;
    playInto(own, opp, move, &nextOwn, &nextOpp);
    return -searchNode(thread, nextOwn, nextOpp, legalMoves(nextOwn, nextOpp), depth - 1, -beta,
                       -alpha);
}

// The root's first move is searched in a window this wide on either side of the last
// iteration's value; only where its value falls outside is it searched again, in the
// window open on that side. Either way its value is exact at this depth.
const int ROOT_WINDOW_MARGIN = 32;

static int firstRootValue(SearchThread* thread, Bits own, Bits opp, const SearchMove& move,
                          int depth, const int* guess) {
    if (!guess) return rootMoveValue(thread, own, opp, move, depth, -INFINITE_SCORE, INFINITE_SCORE);
    int alpha = *guess - ROOT_WINDOW_MARGIN, beta = *guess + ROOT_WINDOW_MARGIN;
    int value = rootMoveValue(thread, own, opp, move, depth, alpha, beta);
    if (value <= alpha) return rootMoveValue(thread, own, opp, move, depth, -INFINITE_SCORE, value + 1);
    if (value >= beta) return rootMoveValue(thread, own, opp, move, depth, value - 1, INFINITE_SCORE);
    return value;
}

// One root iteration: the first move's exact value, then the later moves tested
// against the best (split_search.h). Each move keeps its value or bound for the order
// of the next iteration. guess: the value of the last iteration, none (0) in the first.
// The index of the best move.
static int searchRootMoves(SearchThread* thread, Bits own, Bits opp, RootMove* moves, int n,
                           int depth, const int* guess, int* bestValue) {
    beginRootProgress(thread, depth, 0, n);
    int best = firstRootValue(thread, own, opp, moves[0].move, depth, guess);
    moves[0].value = best;
    rootMoveProgress(thread, moves[0].move.bit, best);
    OrderedMove list[MAX_MOVES];
    int values[MAX_MOVES];
    for (int i = 0; i < n; i++) {
        list[i] = {moves[i].move.bit, 0, moves[i].move.flips};
        values[i] = moves[i].value;
    }
    int bestBit = list[0].bit;
    testLaterRootMoves<MidgameChild>(thread, own, opp, list, n, depth, &best, &bestBit, values);
    *bestValue = best;
    int bestIndex = 0;
    for (int i = 0; i < n; i++) {
        moves[i].value = values[i];
        if (list[i].bit == bestBit) bestIndex = i;
    }
    return bestIndex;
}

static FastRoot searchRootIterations(SearchThread* thread, Bits own, Bits opp, Bits legal,
                                     int depth) {
    thread->nodes++; // the root itself
    RootMove moves[MAX_MOVES] = {};
    int n = 0;
    for (; legal; legal &= legal - 1) {
        RootMove m;
        m.move.bit = lowestBit(legal);
        m.move.flips = flipsOf(own, opp, m.move.bit);
        m.move.key = 0;
        m.value = 0;
        moves[n++] = m;
    }
    int best = 0, bestIndex = 0;
    // Shallower iterations of the same parity order the moves, fill the table and open
    // the next one's window.
    int first = depth & 1 ? 1 : 2;
    for (int d = first; d <= depth; d += 2) {
        int last = best;
        bestIndex = searchRootMoves(thread, own, opp, moves, n, d, d > first ? &last : 0, &best);
        if (d < depth) sortRootMoves(moves, n);
    }
    FastRoot found = {best, depth, squareOfBit(moves[bestIndex].move.bit)};
    return found;
}

struct MidgameRoot {
    Bits own, opp;
    int depth;
    FastRoot found;
};

DOVREL_HOT_ENTRY static void searchFromRoot(SearchThread* thread, void* context) {
    MidgameRoot* root = (MidgameRoot*)context;
    root->found = searchRootIterations(thread, root->own, root->opp, legalMoves(root->own, root->opp),
                                       root->depth);
}

DOVREL_HOT_ENTRY FastRoot heuristicRootOnThreads(SearchTeam* team, int threads, Bits own, Bits opp, int depth) {
    MidgameRoot root = {own, opp, depth, {}};
    runTeamSearch(team, threads, searchFromRoot, &root);
    return root.found;
}

} // namespace DOVREL_COPY
