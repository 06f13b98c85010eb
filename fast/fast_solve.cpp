// The deep solver, with the table (from TABLE_MIN_EMPTIES on), the nodes searched in a
// window, the root and the threads' split points. The bands below it and their orders
// are the headers included here: the solver is one unit (see solve_bands.h).
#include "fast/fast_solve.h"

#include "fast/endgame_table.h"
#include "fast/extreme_proof.h"
#include "fast/solve_bands.h"
#include "fast/solve_last_empties.h"
#include "fast/solve_order.h"
#include "fast/solve_stability.h"
#include "fast/split_search.h"

namespace DOVREL_COPY {

// A reply already known to be bad enough for the opponent ends the search here: 1
// when one does, its value for the mover in *score.
// The children's entries are fetched all at once before the first is read, so that
// their memory latencies overlap.
static inline int childEntryCutsOff(const SearchThread* thread, Bits own, Bits opp, Bits moves,
                                    int alpha, int* score) {
    Bits childOwn[MAX_MOVES], childOpp[MAX_MOVES];
    const EndgameEntry* buckets[MAX_MOVES];
    int n = 0;
    for (; moves; moves &= moves - 1, n++) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        childOwn[n] = opp & ~flips;
        childOpp[n] = afterMoveOwn(own, flips, bit);
        buckets[n] = endgameBucketFor(thread->endgame, childOwn[n], childOpp[n]);
        prefetchEndgameBucket(buckets[n]);
    }
    for (int i = 0; i < n; i++) {
        EndgameBounds child;
        if (findInEndgameBucket(thread->endgame, buckets[i], childOwn[i], childOpp[i], &child) &&
            -child.upper > alpha) {
            *score = -child.upper;
            return 1;
        }
    }
    return 0;
}

// The table's bounds settle the null window: 1 when they do, the bound in *score.
static inline int boundsSettleNullWindow(const EndgameBounds& bounds, int alpha, int* score) {
    if (bounds.lower > alpha) return *score = bounds.lower, 1;
    if (bounds.upper <= alpha) return *score = bounds.upper, 1;
    return 0;
}

static int solveWindow(SearchThread* thread, Bits own, Bits opp, int alpha, int beta, int empties);

// The child search that the threads' layer (split_search.h) calls.
struct SolverChild {
    static const int MAX_SCORE = SOLVE_WINDOW;
    static const int SPLIT_MIN_HEIGHT = SPLIT_MIN_EMPTIES;
    static int nullWindow(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha,
                          int empties) {
        return solveNullWindowAfter(thread, own, opp, moves, alpha, empties);
    }
    static int window(SearchThread* thread, Bits own, Bits opp, Bits, int alpha, int beta,
                      int empties) {
        return solveWindow(thread, own, opp, alpha, beta, empties);
    }
};

// The null window of the position after the move, for the side to move there, with
// the replies the move already found.
static inline int solveAfter(SearchThread* thread, Bits own, Bits opp, const SolveMove& move,
                             int alpha, int empties) {
    return solveNullWindowAfter(thread, opp & ~move.flips, afterMoveOwn(own, move.flips, move.bit),
                                move.replies, alpha, empties);
}

// The mover's legal moves come from the caller.
static int solveDeep(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha, int empties) {
    thread->nodes++;
    if (threadStopped(thread)) return 0; // no longer needed
    if (!moves) {
        Bits theirs = legalMoves(opp, own);
        if (!theirs) return finalScore(own, opp);
        return -solveDeep(thread, opp, own, theirs, -alpha - 1, empties);
    }
    int score;
    if (stabilityCutsOff(own, opp, alpha, &score)) return score;
    EndgameBounds bounds;
    int tableMove = NO_BIT;
    EndgameEntry* bucket = endgameBucketFor(thread->endgame, own, opp);
    if (findInEndgameBucket(thread->endgame, bucket, own, opp, &bounds)) {
        if (boundsSettleNullWindow(bounds, alpha, &score)) return score;
        tableMove = bounds.move;
    }
    if (empties >= ETC_MIN_EMPTIES && childEntryCutsOff(thread, own, opp, moves, alpha, &score))
        return score;
    SolveMove list[MAX_MOVES];
    int best = NO_SCORE, bestBit = NO_BIT, searched = 0;
    // The table's move first, before the others are ordered: it often cuts off alone.
    if (tableMove != NO_BIT && (moves & bitAt(tableMove))) {
        list[0] = moveWithReplies(own, opp, tableMove);
        list[0].key = TABLE_MOVE_KEY;
        best = -solveAfter(thread, own, opp, list[0], -alpha - 1, empties - 1);
        bestBit = tableMove;
        moves &= ~bitAt(tableMove);
        searched = 1;
    }
    int n = best > alpha
                ? searched
                : searched + orderNullWindowMoves(thread, own, opp, moves, empties, list + searched, alpha);
    for (int i = searched; i < n; i++) {
        if (worthSplitting<SolverChild>(thread, empties, i, 1, n - i)) {
            rankByKey(list + i, n - i);
            searchInParallel<SolverChild>(thread, own, opp, alpha, alpha + 1, empties, list, n, i,
                                          &best, &bestBit);
            break;
        }
        bringHighestKeyTo(list, i, n);
        score = -solveAfter(thread, own, opp, list[i], -alpha - 1, empties - 1);
        if (score > best) {
            best = score;
            bestBit = list[i].bit;
            if (score > alpha) break;
        }
    }
    if (threadStopped(thread)) return best;
    if (best > alpha)
        storeInEndgameBucket(thread->endgame, bucket, own, opp, empties, best, SOLVE_WINDOW, bestBit);
    else
        storeInEndgameBucket(thread->endgame, bucket, own, opp, empties, -SOLVE_WINDOW, best, NO_BIT);
    return best;
}

// The full window alpha..beta, fail-soft: the first move in order with the window, the
// others with a null window first and again with the window when they beat alpha.
static int solveWindow(SearchThread* thread, Bits own, Bits opp, int alpha, int beta, int empties) {
    if (empties < TABLE_MIN_EMPTIES) {
        // Few empties: null-window tests narrow the window to the value.
        int score = solveNullWindow(thread, own, opp, alpha, empties);
        while (score > alpha && score < beta) {
            int above = solveNullWindow(thread, own, opp, score, empties);
            if (above <= score) return score;
            alpha = score;
            score = above;
        }
        return score;
    }
    thread->nodes++;
    if (threadStopped(thread)) return 0;
    Bits moves = legalMoves(own, opp);
    if (!moves) {
        if (!legalMoves(opp, own)) return finalScore(own, opp);
        return -solveWindow(thread, opp, own, -beta, -alpha, empties);
    }
    int tableMove = NO_BIT;
    EndgameBounds bounds;
    if (findEndgameEntry(thread->endgame, own, opp, &bounds)) {
        if (bounds.lower >= beta) return bounds.lower;
        if (bounds.upper <= alpha) return bounds.upper;
        if (bounds.lower == bounds.upper) return bounds.lower;
        if (bounds.lower > alpha) alpha = bounds.lower;
        if (bounds.upper < beta) beta = bounds.upper;
        tableMove = bounds.move;
    }
    int alphaIn = alpha, betaIn = beta;
    SolveMove list[MAX_MOVES];
    int n = orderMovesFor(thread, own, opp, moves, tableMove, empties, list, alpha);
    pickFirstMove(thread, own, opp, list, n, empties, WINDOW_PICK_MIN_EMPTIES, alpha);
    int best = NO_SCORE, bestBit = NO_BIT;
    for (int i = 0; i < n; i++) {
        if (empties <= WINDOW_SPLIT_MAX_EMPTIES && worthSplitting<SolverChild>(thread, empties, i, 1, n - i)) {
            searchInParallel<SolverChild>(thread, own, opp, alpha, beta, empties, list, n, i, &best,
                                          &bestBit);
            break;
        }
        Bits nextOwn = opp & ~list[i].flips;
        Bits nextOpp = afterMoveOwn(own, list[i].flips, list[i].bit);
        int score;
        if (i == 0) {
            score = -solveWindow(thread, nextOwn, nextOpp, -beta, -alpha, empties - 1);
        } else {
            score = -solveNullWindow(thread, nextOwn, nextOpp, -alpha - 1, empties - 1);
            if (score > alpha && score < beta)
                score = -solveWindow(thread, nextOwn, nextOpp, -beta, -score, empties - 1);
        }
        if (score > best) {
            best = score;
            bestBit = list[i].bit;
            if (score > alpha) alpha = score;
            if (score >= beta) break;
        }
    }
    if (threadStopped(thread)) return best;
    int lower = best > alphaIn ? best : -SOLVE_WINDOW;
    int upper = best < betaIn ? best : SOLVE_WINDOW;
    storeEndgameEntry(thread->endgame, own, opp, empties, lower, upper, bestBit);
    return best;
}

static int solveWithWindow(SearchThread* thread, Bits own, Bits opp, int alpha, int beta) {
    int empties = 64 - bitCount(own | opp);
    return solveWindow(thread, own, opp, alpha, beta, empties);
}

// Where the learned evaluation sees a wipeout coming, the root first asks whether the
// extreme score is reached, with a null window at it: there the orders for wipeouts and
// survivals prove it in a fraction of the nodes that the whole window spends climbing to
// it. A guess is only a reason to ask: the answer is proved either way. A test that
// fails costs a proof that the other side keeps a disc, which far from the end is
// dear (FForum #40, guessed at 51 and worth 38: 3.1 M nodes more when a guess of 40
// asked), so only a guess close to a wipeout asks.
const int EXTREME_GUESS = 56 * PATTERN_WEIGHT_SCALE;

// The root's lowest move that reaches the highest score, which the root reaches.
static int lowestMoveToHighest(SearchThread* thread, Bits own, Bits opp, Bits moves, int empties) {
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        Bits childOwn = opp & ~flips, childOpp = afterMoveOwn(own, flips, bit);
        ProofAnswer kept = proveExtremeGoal(thread, childOwn, childOpp, 0, empties - 1);
        if (kept == GOAL_DENIED ||
            (kept == GOAL_UNKNOWN &&
             -solveNullWindow(thread, childOwn, childOpp, -SOLVE_WINDOW, empties - 1) >= SOLVE_WINDOW))
            return bit;
    }
    return NO_BIT; // only when stopped
}

// 1 when the root's value is an extreme score, proved by the proof search or else by a
// null window at it: the value in *value and the lowest best move in *bestBit (at the
// lowest score every move is best).
static int rootIsExtreme(SearchThread* thread, Bits own, Bits opp, Bits moves, int empties,
                         int* value, int* bestBit) {
    int guess = patternScore(own, opp);
    if (guess >= EXTREME_GUESS) {
        ProofAnswer all = proveExtremeGoal(thread, own, opp, 1, empties);
        if (all == GOAL_DENIED ||
            (all == GOAL_UNKNOWN &&
             solveWindow(thread, own, opp, SOLVE_WINDOW - 1, SOLVE_WINDOW, empties) < SOLVE_WINDOW))
            return 0;
        *value = SOLVE_WINDOW;
        *bestBit = lowestMoveToHighest(thread, own, opp, moves, empties);
        return 1;
    }
    if (guess <= -EXTREME_GUESS) {
        ProofAnswer kept = proveExtremeGoal(thread, own, opp, 0, empties);
        if (kept == GOAL_REACHED ||
            (kept == GOAL_UNKNOWN &&
             solveWindow(thread, own, opp, -SOLVE_WINDOW, -SOLVE_WINDOW + 1, empties) > -SOLVE_WINDOW))
            return 0;
        *value = -SOLVE_WINDOW;
        *bestBit = lowestBit(moves);
        return 1;
    }
    return 0;
}

// The exact value of the root's first move, searched first in a window around the
// learned evaluation's guess of it: most often the value lies inside, and the narrow
// window cuts the first line short. A score at or beyond an end of the window is only
// a bound, and the search goes on from it toward that end until the value lies inside.
const int ASPIRATION_HALF_WIDTH = 4; // FForum 20-39: 2 and 8 cost more nodes

static int solveAspirated(SearchThread* thread, Bits own, Bits opp, int empties) {
    int guess = patternScore(own, opp) / PATTERN_WEIGHT_SCALE;
    int alpha = guess - ASPIRATION_HALF_WIDTH, beta = guess + ASPIRATION_HALF_WIDTH;
    if (alpha < -SOLVE_WINDOW) alpha = -SOLVE_WINDOW;
    if (beta > SOLVE_WINDOW) beta = SOLVE_WINDOW;
    if (alpha >= beta) alpha = -SOLVE_WINDOW, beta = SOLVE_WINDOW;
    for (;;) {
        int score = solveWindow(thread, own, opp, alpha, beta, empties);
        if (threadStopped(thread)) return score;
        if (score <= alpha && alpha > -SOLVE_WINDOW)
            beta = score + 1, alpha = -SOLVE_WINDOW;
        else if (score >= beta && beta < SOLVE_WINDOW)
            alpha = score - 1, beta = SOLVE_WINDOW;
        else
            return score;
    }
}

static int solveRootMoves(SearchThread* thread, Bits own, Bits opp, int* bestBit) {
    *bestBit = NO_BIT;
    Bits moves = legalMoves(own, opp);
    if (!moves) return solveWithWindow(thread, own, opp, -SOLVE_WINDOW, SOLVE_WINDOW);
    int empties = 64 - bitCount(own | opp);
    int extreme;
    if (rootIsExtreme(thread, own, opp, moves, empties, &extreme, bestBit)) {
        if (!threadStopped(thread))
            storeEndgameEntry(thread->endgame, own, opp, empties, extreme, extreme, *bestBit);
        return extreme;
    }
    SolveMove list[MAX_MOVES];
    EndgameBounds bounds;
    int tableMove = findEndgameEntry(thread->endgame, own, opp, &bounds) ? bounds.move : NO_BIT;
    int n = orderMovesFor(thread, own, opp, moves, tableMove, empties, list, -SOLVE_WINDOW);
    pickFirstMove(thread, own, opp, list, n, empties, ROOT_PICK_MIN_EMPTIES, -SOLVE_WINDOW);
    beginRootProgress(thread, empties, 1, n);
    // The first move in order gets its exact value; the later ones are tested against
    // the best so far (split_search.h).
    int best = -solveAspirated(thread, opp & ~list[0].flips, afterMoveOwn(own, list[0].flips, list[0].bit),
                               empties - 1);
    int chosen = list[0].bit;
    rootMoveProgress(thread, chosen, best);
    OrderedMove shared[MAX_MOVES];
    int values[MAX_MOVES];
    sharedForms(list, n, shared);
    testLaterRootMoves<SolverChild>(thread, own, opp, shared, n, empties, &best, &chosen, values);
    if (!threadStopped(thread)) storeEndgameEntry(thread->endgame, own, opp, empties, best, best, chosen);
    *bestBit = chosen;
    return best;
}

struct SolveRoot {
    Bits own, opp;
    int wholeRoot; // 1: the root's best move too; 0: the value within alpha..beta
    int alpha, beta;
    int value, bestBit;
};

DOVREL_HOT_ENTRY static void solveFromRoot(SearchThread* thread, void* context) {
    SolveRoot* root = (SolveRoot*)context;
    if (root->wholeRoot)
        root->value = solveRootMoves(thread, root->own, root->opp, &root->bestBit);
    else
        root->value = solveWithWindow(thread, root->own, root->opp, root->alpha, root->beta);
}

DOVREL_HOT_ENTRY int solveWindowOnThreads(SearchTeam* team, int threads, Bits own, Bits opp, int alpha, int beta) {
    SolveRoot root = {own, opp, 0, alpha, beta, 0, NO_BIT};
    runTeamSearch(team, threads, solveFromRoot, &root);
    return root.value;
}

DOVREL_HOT_ENTRY int solveRootOnThreads(SearchTeam* team, int threads, Bits own, Bits opp, int* bestBit) {
    SolveRoot root = {own, opp, 1, 0, 0, 0, NO_BIT};
    runTeamSearch(team, threads, solveFromRoot, &root);
    *bestBit = root.bestBit;
    return root.value;
}

} // namespace DOVREL_COPY
