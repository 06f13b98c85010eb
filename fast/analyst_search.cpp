#include "fast/analyst_search.h"

#include <stdio.h>
#include <stdlib.h>

#include <atomic>
#include <thread>

#include "fast/analyst_cuts.h"
#include "fast/analyst_weights.h"
#include "fast/final_score.h"
#include "fast/hash.h"
#include "fast/pattern_eval.h"
#include "fast/search_context.h"

using namespace DOVREL_COPY;

const int ANALYST_INFINITY = 100 * ANALYST_UNITS_PER_DISC; // beyond every value
const int ANALYST_STOP_CHECK_NODES = 4095;                 // a look at the stop request
const int ANALYST_MAX_THREADS = 32;                        // a root has fewer moves

static_assert(PATTERN_WEIGHT_SCALE == ANALYST_UNITS_PER_DISC, "leaves in the weights' unit");

// The analyst's own table (64 MiB): the computer's searches keep theirs untouched.
const int ANALYST_TABLE_BITS = 20;

static MidgameTable* analystTable() {
    static MidgameTable* table = 0;
    if (!table) {
        table = new MidgameTable;
        if (!allocateMidgameTable(table, ANALYST_TABLE_BITS)) {
            fprintf(stderr, "analyst: no memory for its table\n");
            abort();
        }
    }
    return table;
}

void clearAnalystTable() { clearMidgameTable(analystTable()); }

static int selectivity = ANALYST_FULL_WIDTH;

// A selective search's bounds are no full-width search's: the table starts afresh.
void setAnalystSelectivity(int hundredths) {
    if (hundredths != selectivity) clearAnalystTable();
    selectivity = hundredths;
}

int analystSelectivity() { return selectivity; }

struct AnalystSearch {
    MidgameTable* table;
    long long nodes;
    int stopped;
};

struct AnalystMove {
    int bit;
    int key;
};

int analystDiscs(int units) {
    int half = ANALYST_UNITS_PER_DISC / 2;
    return units >= 0 ? (units + half) / ANALYST_UNITS_PER_DISC
                      : -((-units + half) / ANALYST_UNITS_PER_DISC);
}

int analystSolveEmpties(int depth) {
    int empties = depth + 12;
    return empties < 22 ? empties : 22;
}

static int finalUnits(Bits own, Bits opp) { return finalScore(own, opp) * ANALYST_UNITS_PER_DISC; }

// The learned guess, kept inside the range of final scores; a finished game scores exactly.
static int leafUnits(Bits own, Bits opp) {
    if (!legalMoves(own, opp) && !legalMoves(opp, own)) return finalUnits(own, opp);
    int guess = analystGuess(own, opp);
    int most = 64 * ANALYST_UNITS_PER_DISC;
    return guess > most ? most : guess < -most ? -most : guess;
}

static int stopRequestSeen(AnalystSearch* search) {
    if ((++search->nodes & ANALYST_STOP_CHECK_NODES) == 0 && fastEngine().stopRequested())
        search->stopped = 1;
    return search->stopped;
}

static void playBit(Bits* own, Bits* opp, int bit) {
    Bits flips = flipsOf(*own, *opp, bit);
    *own |= flips | bitAt(bit);
    *opp &= ~flips;
}

static int analystValue(AnalystSearch* search, Bits own, Bits opp, int depth, int alpha,
                        int beta);

// Each reply a move leaves the opponent lowers its key by this much (1/32 disc).
const int REPLY_WEIGHT = 96;

// The depth of the search that orders a node's moves: below seven plies the child's
// learned guess alone (a deeper search there cost more nodes than it saved).
static int orderingDepth(int depth) { return depth < 7 ? 0 : (depth - 4) / 3; }

// The moves, best first by the table's move and then by a shallow search of each child.
static int orderedMoves(AnalystSearch* search, Bits own, Bits opp, Bits moves, int depth,
                        int tableMove, AnalystMove* list) {
    int count = 0, shallow = orderingDepth(depth);
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits childOwn = opp, childOpp = own;
        playBit(&childOpp, &childOwn, bit);
        int key = bit == tableMove ? 2 * ANALYST_INFINITY
                  : depth < 2      ? 0
                                   : -analystValue(search, childOwn, childOpp, shallow,
                                                   -ANALYST_INFINITY, ANALYST_INFINITY) -
                                         REPLY_WEIGHT * bitCount(legalMoves(childOwn, childOpp));
        int at = count++;
        for (; at > 0 && list[at - 1].key < key; at--) list[at] = list[at - 1];
        list[at] = AnalystMove{bit, key};
    }
    return count;
}

// A bound the table holds at this very depth that settles the node, or 0.
static int tableSettles(const MidgameBounds& held, int depth, int alpha, int beta, int* value) {
    if (held.depth != depth) return 0;
    if (held.lower >= beta || held.lower == held.upper) return *value = held.lower, 1;
    if (held.upper <= alpha) return *value = held.upper, 1;
    return 0;
}

// A deeper entry of the same position stays: a shallow ordering search never replaces it.
static void storeBounds(AnalystSearch* search, Bits own, Bits opp, int depth, int alpha,
                        int beta, int best, int move) {
    MidgameBounds held;
    if (findMidgameEntry(search->table, own, opp, &held) && held.depth > depth) return;
    int lower = best > alpha ? best : -ANALYST_INFINITY;
    int upper = best < beta ? best : ANALYST_INFINITY;
    storeMidgameEntry(search->table, own, opp, depth, lower, upper, move);
}

// The selective cut-off: a shallow search's value, shifted by the fitted mean gap to the
// deep one, lies beyond the window by the set multiple of the gap's deviation; the node
// then returns the bound it passed.
static int selectiveCutoff(AnalystSearch* search, Bits own, Bits opp, int depth, int alpha,
                           int beta, int* value) {
    if (selectivity == ANALYST_FULL_WIDTH || depth < ANALYST_CUT_MIN_DEPTH) return 0;
    AnalystCut cut = analystCutAt(64 - bitCount(own | opp), depth);
    int margin = cut.deviation * selectivity / 100;
    int most = 64 * ANALYST_UNITS_PER_DISC;
    int high = beta - cut.mean + margin;
    if (beta < most && high < most &&
        analystValue(search, own, opp, cut.shallow, high - 1, high) >= high)
        return *value = beta, 1;
    int low = alpha - cut.mean - margin;
    if (alpha > -most && low > -most &&
        analystValue(search, own, opp, cut.shallow, low, low + 1) <= low)
        return *value = alpha, 1;
    return 0;
}

// The table's bound or a selective cut-off that settles the node before its moves are
// searched; held is the table's entry (its move orders the node's moves).
static int settledBeforeMoves(AnalystSearch* search, Bits own, Bits opp, int depth, int alpha,
                              int beta, MidgameBounds* held, int* value) {
    *held = MidgameBounds{0, 0, 0, NO_BIT};
    if (depth >= 2 && findMidgameEntry(search->table, own, opp, held) &&
        tableSettles(*held, depth, alpha, beta, value))
        return 1;
    return selectiveCutoff(search, own, opp, depth, alpha, beta, value);
}

// Fail-soft principal-variation search; a pass costs no depth.
static int analystValue(AnalystSearch* search, Bits own, Bits opp, int depth, int alpha,
                        int beta) {
    if (stopRequestSeen(search)) return 0;
    if (depth == 0) return leafUnits(own, opp);
    Bits moves = legalMoves(own, opp);
    if (!moves) {
        if (!legalMoves(opp, own)) return finalUnits(own, opp);
        return -analystValue(search, opp, own, depth, -beta, -alpha);
    }
    MidgameBounds held;
    int settled;
    if (settledBeforeMoves(search, own, opp, depth, alpha, beta, &held, &settled)) return settled;
    AnalystMove list[32];
    int count = orderedMoves(search, own, opp, moves, depth, held.move, list);
    int best = -ANALYST_INFINITY, bestBit = list[0].bit, low = alpha;
    for (int i = 0; i < count && best < beta; i++) {
        Bits childOwn = opp, childOpp = own;
        playBit(&childOpp, &childOwn, list[i].bit);
        int value;
        if (i == 0) {
            value = -analystValue(search, childOwn, childOpp, depth - 1, -beta, -low);
        } else {
            value = -analystValue(search, childOwn, childOpp, depth - 1, -low - 1, -low);
            if (value > low && value < beta)
                value = -analystValue(search, childOwn, childOpp, depth - 1, -beta, -value);
        }
        if (search->stopped) return 0;
        if (value > best) best = value, bestBit = list[i].bit;
        if (best > low) low = best;
    }
    if (depth >= 2) storeBounds(search, own, opp, depth, alpha, beta, best, bestBit);
    return best;
}

// A node's moves after the first shared among threads: each takes the next move, tests
// it with a null window against the best value found so far (or alpha) and searches it
// in the window when it passes; a value at beta or above stops the handing out. Full
// width, the node's value is the exact one whatever the timing. Each thread starts such
// a node only on the line of first moves from the root (no thread explosion), and its
// helpers search alone. The shared words are the next move's index and the best value;
// each move's outcome is written by the thread that took it.
const int ANALYST_SPLIT_DEPTH = 4; // below it a node is not worth the threads' start

struct SharedMoves {
    Bits own, opp;
    int depth, alpha, beta;
    const AnalystMove* list;
    int count;
    std::atomic<int> next;
    std::atomic<int> best;
    int value[32]; // exact where exact says so, else a bound: not above the best, or at beta
    int exact[32];
};

static void startSharedMoves(SharedMoves* share, Bits own, Bits opp, int depth, int alpha,
                             int beta, const AnalystMove* list, int count) {
    share->own = own, share->opp = opp, share->depth = depth;
    share->alpha = alpha, share->beta = beta, share->list = list, share->count = count;
    for (int i = 0; i < count; i++) share->value[i] = -ANALYST_INFINITY, share->exact[i] = 0;
}

static void raiseBest(SharedMoves* share, int value) {
    int held = share->best.load(std::memory_order_relaxed);
    while (value > held && !share->best.compare_exchange_weak(held, value)) {
    }
}

static int sharedChildValue(AnalystSearch* search, const SharedMoves& share, int i, int alpha,
                            int beta) {
    Bits childOwn = share.opp, childOpp = share.own;
    playBit(&childOpp, &childOwn, share.list[i].bit);
    return -analystValue(search, childOwn, childOpp, share.depth - 1, -beta, -alpha);
}

static void searchSharedMoves(AnalystSearch* search, SharedMoves* share) {
    for (int i; !search->stopped;) {
        int best = share->best.load();
        if (best >= share->beta || (i = share->next.fetch_add(1)) >= share->count) return;
        int low = best > share->alpha ? best : share->alpha;
        int value = sharedChildValue(search, *share, i, low, low + 1);
        share->exact[i] = value > low && value < share->beta;
        if (share->exact[i]) value = sharedChildValue(search, *share, i, low, share->beta);
        if (search->stopped) return;
        share->value[i] = value;
        raiseBest(share, value);
    }
}

// The moves after the first, whose value stands in the share, on the threads.
static void runSharedMoves(AnalystSearch* search, SharedMoves* share, int threads) {
    share->best.store(share->value[0]);
    share->next.store(1);
    AnalystSearch helpers[ANALYST_MAX_THREADS];
    std::thread started[ANALYST_MAX_THREADS];
    int helping = threads - 1 < share->count - 2 ? threads - 1 : share->count - 2;
    for (int t = 0; t < helping; t++) {
        helpers[t] = AnalystSearch{search->table, 0, 0};
        started[t] = std::thread(searchSharedMoves, &helpers[t], share);
    }
    searchSharedMoves(search, share);
    for (int t = 0; t < helping; t++) {
        started[t].join();
        search->nodes += helpers[t].nodes;
        search->stopped |= helpers[t].stopped;
    }
}

// The value of a node on the line of first moves: its first move the same way, the
// others shared among the threads.
static int sharedValue(AnalystSearch* search, Bits own, Bits opp, int depth, int alpha, int beta,
                       int threads) {
    Bits moves = legalMoves(own, opp);
    if (threads < 2 || depth < ANALYST_SPLIT_DEPTH || !moves)
        return analystValue(search, own, opp, depth, alpha, beta);
    if (stopRequestSeen(search)) return 0;
    MidgameBounds held;
    int settled;
    if (settledBeforeMoves(search, own, opp, depth, alpha, beta, &held, &settled)) return settled;
    AnalystMove list[32];
    int count = orderedMoves(search, own, opp, moves, depth, held.move, list);
    SharedMoves share;
    startSharedMoves(&share, own, opp, depth, alpha, beta, list, count);
    Bits childOwn = opp, childOpp = own;
    playBit(&childOpp, &childOwn, list[0].bit);
    share.value[0] = -sharedValue(search, childOwn, childOpp, depth - 1, -beta, -alpha, threads);
    if (search->stopped) return 0;
    int best = share.value[0], found = 0;
    if (best < beta) {
        runSharedMoves(search, &share, threads);
        if (search->stopped) return 0;
        best = share.best.load();
    }
    while (share.value[found] != best) found++;
    storeBounds(search, own, opp, depth, alpha, beta, best, list[found].bit);
    return best;
}

// The first move in the order that reaches the root's best value; its index.
static int firstBestMove(AnalystSearch* search, const SharedMoves& share, int best) {
    for (int i = 0; i < share.count; i++) {
        if (share.exact[i] ? share.value[i] == best
                           : share.value[i] >= best &&
                                 sharedChildValue(search, share, i, best - 1, best) >= best)
            return i;
        if (search->stopped) return 0;
    }
    return 0;
}

// One full-window pass over the root's moves at one depth, in the order given, the
// first move exactly and the rest on the threads. The move is the first in the order
// that reaches the best value (a move that only tied with it under a window is checked
// again), so that full width the value and the move do not hang on the timing; it is
// then put first, the others keeping their order (an order by the values' bounds would).
static int searchRootMoves(AnalystSearch* search, Bits own, Bits opp, int depth,
                           AnalystMove* list, int count, int threads) {
    SharedMoves share;
    startSharedMoves(&share, own, opp, depth, -ANALYST_INFINITY, ANALYST_INFINITY, list, count);
    Bits childOwn = opp, childOpp = own;
    playBit(&childOpp, &childOwn, list[0].bit);
    share.value[0] = -sharedValue(search, childOwn, childOpp, depth - 1, -ANALYST_INFINITY,
                                  ANALYST_INFINITY, threads);
    share.exact[0] = 1;
    if (search->stopped) return 0;
    runSharedMoves(search, &share, threads);
    if (search->stopped) return 0;
    int best = share.best.load();
    int found = firstBestMove(search, share, best);
    AnalystMove moved = list[found];
    for (int at = found; at > 0; at--) list[at] = list[at - 1];
    list[0] = moved;
    return best;
}

static AnalystResult solvedExactly(Bits own, Bits opp) {
    SearchRequest request = {own, opp, 1, SEARCH_SOLVE, 0, 0, 0};
    SearchResult solved = fastEngine().search(request);
    int empties = 64 - bitCount(own | opp);
    int units = solved.value * ANALYST_UNITS_PER_DISC;
    return AnalystResult{units, units, solved.move, empties, 1, solved.nodes, solved.stopped};
}

// The learned guess favours the side to move at the leaves, so the minimax values of two
// depths one apart lean to either side, the deeper by less as the empties grow: a mean
// of the two weighted for the empties leans to neither. The deeper one's weight, in
// 1/32, rises from a half at 24 empties to 26/32 at 30 and above (fitted on the positions
// at 24, 30 and 40 empties of 48 games against another engine: the exact result at 24,
// that engine's search 20 plies deep at 30 and 40).
static int meanOfTwoDepths(int empties, int shallower, int deeper) {
    int weight = 16 + (empties - 24) * 5 / 3;
    weight = weight < 16 ? 16 : weight > 26 ? 26 : weight;
    return (weight * deeper + (32 - weight) * shallower) / 32;
}

AnalystResult analystSearch(Bits own, Bits opp, int depth) {
    return analystSearchSolvingFrom(own, opp, depth, analystSolveEmpties(depth));
}

AnalystResult analystSearchSolvingFrom(Bits own, Bits opp, int depth, int solveEmpties) {
    int empties = 64 - bitCount(own | opp);
    if (empties <= solveEmpties) return solvedExactly(own, opp);
    AnalystSearch search = {analystTable(), 0, 0};
    ageMidgameTable(search.table);
    AnalystResult result = {0, 0, 0, 0, 0, 0, 0};
    Bits moves = legalMoves(own, opp);
    if (!moves && !legalMoves(opp, own)) {
        result.units = result.minimax = finalUnits(own, opp);
        result.depth = depth, result.exact = 1;
        return result;
    }
    AnalystMove list[32];
    int count = moves ? orderedMoves(&search, own, opp, moves, 0, NO_BIT, list) : 0;
    int threads = fastEngine().threads();
    threads = threads < ANALYST_MAX_THREADS ? threads : ANALYST_MAX_THREADS;
    int before = leafUnits(own, opp); // the value a ply less deep, at depth 0 the guess
    result.minimax = before;
    for (int d = 1; d <= depth && !search.stopped; d++) {
        int value = count ? searchRootMoves(&search, own, opp, d, list, count, threads)
                          : analystValue(&search, own, opp, d, -ANALYST_INFINITY, ANALYST_INFINITY);
        if (search.stopped) break;
        before = result.minimax, result.minimax = value, result.depth = d;
        if (count) result.move = squareOfBit(list[0].bit);
    }
    result.exact = result.depth >= empties;
    result.units = result.exact || result.depth == 0 ? result.minimax
                                                     : meanOfTwoDepths(empties, before, result.minimax);
    result.nodes = search.nodes;
    result.stopped = search.stopped;
    return result;
}

AnalystResult analystAfterMove(Bits childOwn, Bits childOpp, int depth) {
    AnalystResult found =
        analystSearchSolvingFrom(childOwn, childOpp, depth - 1, analystSolveEmpties(depth) - 1);
    found.units = -found.units, found.move = 0;
    return found;
}

int analystMoveValues(Bits own, Bits opp, int depth, AnalystResult* moves) {
    int count = 0;
    for (Bits left = legalMoves(own, opp); left; left &= left - 1) {
        int bit = lowestBit(left);
        Bits childOwn = opp, childOpp = own;
        playBit(&childOpp, &childOwn, bit);
        AnalystResult found = analystAfterMove(childOwn, childOpp, depth);
        if (found.stopped) return 0;
        found.move = squareOfBit(bit);
        int at = count++;
        for (; at > 0 && moves[at - 1].units < found.units; at--) moves[at] = moves[at - 1];
        moves[at] = found;
    }
    return count;
}
