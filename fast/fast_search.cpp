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

struct SearchMove {
    int bit;
    int key;
    Bits flips;
};

static inline void playInto(Bits own, Bits opp, const SearchMove& move, Bits* nextOwn,
                            Bits* nextOpp) {
    *nextOwn = opp & ~move.flips;
    *nextOpp = own | move.flips | bitAt(move.bit);
}

// The moves, best first: the table's move, then by the evaluation of the position
// after the move seen from the mover's side.
static int orderedMoves(Bits own, Bits opp, Bits moves, int depth, int tableMove,
                        SearchMove* list) {
    int n = 0;
    for (; moves; moves &= moves - 1) {
        SearchMove move;
        move.bit = lowestBit(moves);
        move.flips = flipsOf(own, opp, move.bit);
        Bits after = own | move.flips | bitAt(move.bit), other = opp & ~move.flips;
        if (depth > 2) prefetchMidgameEntry(other, after); // the child looks itself up
        if (move.bit == tableMove) {
            move.key = TABLE_MOVE_KEY;
        } else {
            move.key = (depth & 1) ? fastEvaluate(after, other) : -fastEvaluate(other, after);
        }
        int i = n++;
        while (i > 0 && list[i - 1].key < move.key) {
            list[i] = list[i - 1];
            i--;
        }
        list[i] = move;
    }
    return n;
}

// One ply from the horizon (the computer to move): the best evaluation after a move.
static int depthOneValue(Bits own, Bits opp, Bits moves, int beta) {
    int best = -INFINITE_SCORE;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        fastSearchNodes++;
        int value = fastEvaluate(own | flips | bitAt(bit), opp & ~flips);
        if (value > best) {
            best = value;
            if (best >= beta) break;
        }
    }
    return best;
}

int fastMidgameValue(Bits own, Bits opp, int depth, int alpha, int beta) {
    fastSearchNodes++;
    if (depth == 0) return leafValue(own, opp, 0);
    Bits moves = legalMoves(own, opp);
    if (!moves) {
        if (!legalMoves(opp, own)) return leafValue(own, opp, depth);
        return -fastMidgameValue(opp, own, depth - 1, -beta, -alpha);
    }
    if (depth == 1) return depthOneValue(own, opp, moves, beta);

    int tableMove = NO_BIT;
    MidgameEntry* entry = findMidgameEntry(own, opp);
    if (entry) {
        if (entry->depth == depth) {
            if (entry->lower >= beta) return entry->lower;
            if (entry->upper <= alpha) return entry->upper;
            if (entry->lower == entry->upper) return entry->lower;
        }
        tableMove = entry->move;
    }
    SearchMove list[MAX_MOVES];
    int n = orderedMoves(own, opp, moves, depth, tableMove, list);
    int best = -INFINITE_SCORE, bestBit = NO_BIT, a = alpha;
    for (int i = 0; i < n; i++) {
        Bits nextOwn, nextOpp;
        playInto(own, opp, list[i], &nextOwn, &nextOpp);
        int value;
        if (i == 0) {
            value = -fastMidgameValue(nextOwn, nextOpp, depth - 1, -beta, -a);
        } else {
            value = -fastMidgameValue(nextOwn, nextOpp, depth - 1, -a - 1, -a);
            if (value > a && value < beta)
                value = -fastMidgameValue(nextOwn, nextOpp, depth - 1, -beta, -value);
        }
        if (value > best) {
            best = value;
            bestBit = list[i].bit;
            if (value > a) a = value;
            if (value >= beta) break;
        }
    }
    int lower = best > alpha ? best : -INFINITE_SCORE;
    int upper = best < beta ? best : INFINITE_SCORE;
    storeMidgameEntry(own, opp, depth, lower, upper, bestBit);
    return best;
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
