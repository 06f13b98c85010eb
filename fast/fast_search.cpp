#include "fast/fast_search.h"

#include "endgame/solver_limit.h"
#include "fast/fast_eval.h"
#include "fast/fast_solve.h"
#include "fast/hash.h"
#include "rules/board.h"

long long fastSearchNodes;

const int INFINITE_SCORE = 1000000; // beyond every evaluation
const int MAX_MOVES = 64;
const int TABLE_MOVE_KEY = 1 << 30;

// The computer moves at odd depths: the evaluation is its view, turned for the human.
static inline int leafValue(Bits own, Bits opp, int depth) {
    return (depth & 1) ? fastEvaluate(own, opp) : -fastEvaluate(opp, own);
}

// The table serves nodes from this depth on; below it a look-up costs more than it saves.
const int TABLE_MIN_DEPTH = 3;
// From this depth on a node first asks the table whether one of its moves refutes it.
const int REFUTATION_MIN_DEPTH = 4;
// Ordering keys of the deeper nodes: each legal reply of the opponent costs as much as
// this many 32nds of the evaluation.
const int REPLY_WEIGHT = 64;
const int EVALUATION_SHARE = 32;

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

static inline void insertByKey(SearchMove* list, int n, const SearchMove& move) {
    int i = n;
    while (i > 0 && list[i - 1].key < move.key) {
        list[i] = list[i - 1];
        i--;
    }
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
// better; deeper, the replies and the evaluation after the move together.
static inline int orderingKey(Bits after, Bits other, Bits replies, int depth) {
    int key = -bitCount(replies);
    if (depth == 2) return key;
    return REPLY_WEIGHT * key + evaluationAfter(after, other, replies, depth) / EVALUATION_SHARE;
}

// The moves, best first: the table's move, then by their ordering keys.
static int orderedMoves(Bits own, Bits opp, Bits moves, int depth, int tableMove,
                        SearchMove* list) {
    int n = 0;
    for (; moves; moves &= moves - 1) {
        SearchMove move;
        move.bit = lowestBit(moves);
        move.flips = flipsOf(own, opp, move.bit);
        Bits after = own | move.flips | bitAt(move.bit), other = opp & ~move.flips;
        if (depth > TABLE_MIN_DEPTH) prefetchMidgameEntry(other, after); // the child's look-up
        move.replies = legalMoves(other, after);
        move.key =
            move.bit == tableMove ? TABLE_MOVE_KEY : orderingKey(after, other, move.replies, depth);
        insertByKey(list, n++, move);
    }
    return n;
}

// One ply from the horizon (the computer to move): the best evaluation after a move.
// A move whose disc balance cannot lift the value above max(best, alpha) needs no
// count of the human's replies: the value stays fail-soft, the balance standing in
// as its bound. A won finished game scores above its balance, so that shortcut is
// taken only where the computer is not ahead in discs.
static int depthOneValue(Bits own, Bits opp, Bits moves, int alpha, int beta) {
    int best = -INFINITE_SCORE;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        fastSearchNodes++;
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

static int searchNode(Bits own, Bits opp, Bits moves, int depth, int alpha, int beta);

// The table's bounds at this very depth settle the node (1, the value in *value), or
// give the move to try first.
static inline int tableSettles(Bits own, Bits opp, int depth, int alpha, int beta, int* value,
                               int* tableMove) {
    MidgameBounds entry;
    if (!findMidgameEntry(own, opp, &entry)) return 0;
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
static int tableRefutes(Bits own, Bits opp, const SearchMove* list, int n, int depth, int beta,
                        int* value) {
    for (int i = 0; i < n; i++) {
        Bits nextOwn, nextOpp;
        playInto(own, opp, list[i], &nextOwn, &nextOpp);
        MidgameBounds child;
        if (findMidgameEntry(nextOwn, nextOpp, &child) && child.depth == depth - 1 &&
            -child.upper >= beta) {
            *value = -child.upper;
            return 1;
        }
    }
    return 0;
}

// The position with the mover's legal squares already known.
static int searchNode(Bits own, Bits opp, Bits moves, int depth, int alpha, int beta) {
    fastSearchNodes++;
    if (depth == 0) return leafValue(own, opp, 0);
    if (!moves) {
        Bits replies = legalMoves(opp, own);
        if (!replies) return leafValue(own, opp, depth);
        return -searchNode(opp, own, replies, depth - 1, -beta, -alpha);
    }
    if (depth == 1) return depthOneValue(own, opp, moves, alpha, beta);

    int tableMove = NO_BIT, settled;
    if (depth >= TABLE_MIN_DEPTH &&
        tableSettles(own, opp, depth, alpha, beta, &settled, &tableMove))
        return settled;
    SearchMove list[MAX_MOVES];
    int n = orderedMoves(own, opp, moves, depth, tableMove, list);
    if (depth >= REFUTATION_MIN_DEPTH && tableRefutes(own, opp, list, n, depth, beta, &settled))
        return settled;
    int best = -INFINITE_SCORE, bestBit = NO_BIT, a = alpha;
    for (int i = 0; i < n; i++) {
        Bits nextOwn, nextOpp;
        playInto(own, opp, list[i], &nextOwn, &nextOpp);
        Bits replies = list[i].replies;
        int value;
        if (i == 0) {
            value = -searchNode(nextOwn, nextOpp, replies, depth - 1, -beta, -a);
        } else {
            value = -searchNode(nextOwn, nextOpp, replies, depth - 1, -a - 1, -a);
            if (value > a && value < beta)
                value = -searchNode(nextOwn, nextOpp, replies, depth - 1, -beta, -value);
        }
        if (value > best) {
            best = value;
            bestBit = list[i].bit;
            if (value > a) a = value;
            if (value >= beta) break;
        }
    }
    if (depth >= TABLE_MIN_DEPTH) {
        int lower = best > alpha ? best : -INFINITE_SCORE;
        int upper = best < beta ? best : INFINITE_SCORE;
        storeMidgameEntry(own, opp, depth, lower, upper, bestBit);
    }
    return best;
}

int fastMidgameValue(Bits own, Bits opp, int depth, int alpha, int beta) {
    return searchNode(own, opp, legalMoves(own, opp), depth, alpha, beta);
}

// A root move with what is known of its value: exact for the best, otherwise an
// upper bound; the values order the next iteration.
struct RootMove {
    SearchMove move;
    int value;
};

static void sortRootMoves(RootMove* moves, int n) {
    for (int i = 1; i < n; i++) {
        RootMove m = moves[i];
        int j = i;
        while (j > 0 && moves[j - 1].value < m.value) {
            moves[j] = moves[j - 1];
            j--;
        }
        moves[j] = m;
    }
}

// One root iteration. The first move gets its exact value; each later one is tested
// with a null window against the best so far, where a lower square needs only to
// reach it and a higher one must beat it; a move that passes gets its exact value
// and becomes the best. So the best is the lowest square among the best values.
static int searchRootMoves(Bits own, Bits opp, RootMove* moves, int n, int depth, int* bestValue) {
    int best = -INFINITE_SCORE, bestIndex = 0;
    for (int i = 0; i < n; i++) {
        Bits nextOwn, nextOpp;
        playInto(own, opp, moves[i].move, &nextOwn, &nextOpp);
        if (i == 0) {
            best = -fastMidgameValue(nextOwn, nextOpp, depth - 1, -INFINITE_SCORE, INFINITE_SCORE);
            moves[i].value = best;
            continue;
        }
        int needed = moves[i].move.bit < moves[bestIndex].move.bit ? best : best + 1;
        int value = -fastMidgameValue(nextOwn, nextOpp, depth - 1, -needed, -needed + 1);
        if (value >= needed) {
            value = -fastMidgameValue(nextOwn, nextOpp, depth - 1, -INFINITE_SCORE, -(needed - 1));
            best = value;
            bestIndex = i;
        }
        moves[i].value = value;
    }
    *bestValue = best;
    return bestIndex;
}

static FastRoot heuristicRoot(Bits own, Bits opp, Bits legal, int depth) {
    fastSearchNodes++; // the root itself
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
    // Shallower iterations of the same parity order the moves and fill the table.
    for (int d = depth & 1 ? 1 : 2; d <= depth; d += 2) {
        bestIndex = searchRootMoves(own, opp, moves, n, d, &best);
        if (d < depth) sortRootMoves(moves, n);
    }
    FastRoot found = {best, depth, squareOfBit(moves[bestIndex].move.bit), best};
    return found;
}

// The reference search scores its first leaf at the end of the line that always takes
// the lowest legal square. In endgame mode the solver's guard ends the program at that
// leaf when it has too many empties; the same guard on the same leaf ends it here.
static void stopWhereTheReferenceSolverWould(Bits own, Bits opp, int depth) {
    for (; depth > 0; depth--) {
        Bits moves = legalMoves(own, opp);
        if (!moves && !legalMoves(opp, own)) break;
        if (moves) {
            int bit = lowestBit(moves);
            Bits flips = flipsOf(own, opp, bit);
            own |= flips | bitAt(bit);
            opp &= ~flips;
        }
        Bits mover = own;
        own = opp;
        opp = mover;
    }
    abortBeyondSolverLimit(bitCount(~(own | opp) & ~CENTRE_BITS));
}

static FastRoot exactRoot(Bits own, Bits opp, int depth) {
    int chosen;
    int value = fastSolveRoot(own, opp, &chosen);
    FastRoot found = {value, depth, squareOfBit(chosen), value};
    return found;
}

// The mover passes at the root or the game is over: a value and no move.
static FastRoot rootWithoutMove(int value, int depth) {
    FastRoot found = {value, depth, 0, 0};
    return found;
}

FastRoot fastSearchRoot(int depth, int color) {
    Bits own, opp;
    loadMoverBits(board, color, &own, &opp);
    Bits legal = legalMoves(own, opp);
    ageMidgameTable();
    if (gameState.endgameMode) {
        stopWhereTheReferenceSolverWould(own, opp, depth);
        if (!legal) return rootWithoutMove(fastSolve(own, opp, -SOLVE_WINDOW, SOLVE_WINDOW), depth);
        return exactRoot(own, opp, depth);
    }
    if (!legal)
        return rootWithoutMove(fastMidgameValue(own, opp, depth, -INFINITE_SCORE, INFINITE_SCORE),
                               depth);
    return heuristicRoot(own, opp, legal, depth);
}
