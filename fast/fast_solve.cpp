#include "fast/fast_solve.h"

#include "fast/fast_eval.h"
#include "fast/hash.h"

long long fastSolveNodes;

const int NO_SCORE = -100;           // below every final score
const int SMALL_SOLVE_EMPTIES = 5;   // up to here: parity order, no table
const int TABLE_MIN_EMPTIES = 9;     // from here on the table is used
const int STABILITY_MIN_EMPTIES = 9; // from here on stable discs bound the score
const int MAX_MOVES = 64;
const int ETC_MIN_EMPTIES = 12; // from here on the children's entries may cut off at once

// The four quadrants, for the parity order of the last few empties.
static const Bits QUADRANTS[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL,
                                  0x0F0F0F0F00000000ULL, 0xF0F0F0F000000000ULL};

int finalScore(Bits own, Bits opp) {
    int diff = bitCount(own) - bitCount(opp);
    int empties = 64 - bitCount(own | opp);
    if (diff > 0) return diff + empties;
    if (diff < 0) return diff - empties;
    return 0;
}

// The squares of the quadrants that hold an odd number of empties.
static inline Bits oddQuadrantSquares(Bits empty) {
    Bits odd = 0;
    for (int q = 0; q < 4; q++)
        if (bitCount(empty & QUADRANTS[q]) & 1) odd |= QUADRANTS[q];
    return odd;
}

// One empty left: the mover plays it, or else the other side, or nobody.
static inline int solveLastSquare(Bits own, Bits opp, int bit) {
    fastSolveNodes++;
    int diff = 2 * bitCount(own) - 63; // 63 discs stand on the board
    int flips = flipCount(own, opp, bit);
    if (flips) return diff + 2 * flips + 1;
    flips = flipCount(opp, own, bit);
    if (flips) return diff - 2 * flips - 1;
    return diff > 0 ? diff + 1 : diff - 1;
}

// The quadrant's squares of a bit: a move there turns that quadrant's parity.
static inline Bits quadrantOf(int bit) { return QUADRANTS[((bit >> 2) & 1) | ((bit >> 4) & 2)]; }

static inline int canPlayAny(Bits own, Bits opp, Bits empty) {
    for (Bits rest = empty; rest; rest &= rest - 1) {
        int bit = lowestBit(rest);
        if ((NEIGHBOURS.of[bit] & opp) && flipsOf(own, opp, bit)) return 1;
    }
    return 0;
}

// Two empties: each side tries both, the last square decides.
static int solveTwo(Bits own, Bits opp, int alpha, int beta, int first, int second) {
    fastSolveNodes++;
    int best = NO_SCORE;
    Bits flips;
    if ((NEIGHBOURS.of[first] & opp) && (flips = flipsOf(own, opp, first))) {
        best = -solveLastSquare(opp & ~flips, own | flips | bitAt(first), second);
        if (best >= beta) return best;
        if (best > alpha) alpha = best;
    }
    if ((NEIGHBOURS.of[second] & opp) && (flips = flipsOf(own, opp, second))) {
        int score = -solveLastSquare(opp & ~flips, own | flips | bitAt(second), first);
        return score > best ? score : best;
    }
    if (best != NO_SCORE) return best;
    // The mover passes: the other side tries both, or nobody can move.
    if ((NEIGHBOURS.of[first] & own) && (flips = flipsOf(opp, own, first))) {
        best = solveLastSquare(own & ~flips, opp | flips | bitAt(first), second);
        if (best <= alpha) return fastSolveNodes++, best;
    }
    if ((NEIGHBOURS.of[second] & own) && (flips = flipsOf(opp, own, second))) {
        int score = solveLastSquare(own & ~flips, opp | flips | bitAt(second), first);
        if (best == NO_SCORE || score < best) best = score;
    }
    if (best == NO_SCORE) return finalScore(own, opp);
    fastSolveNodes++; // the other side's turn
    return best;
}

// Three to six empties: odd quadrants first, every empty tried by its flips alone.
// odd holds the squares of the quadrants with an odd number of empties.
static int solveSmall(Bits own, Bits opp, int alpha, int beta, Bits empty, int empties, Bits odd) {
    fastSolveNodes++;
    int best = NO_SCORE;
    Bits passes[2] = {empty & odd, empty & ~odd};
    for (int p = 0; p < 2; p++) {
        for (Bits rest = passes[p]; rest; rest &= rest - 1) {
            int bit = lowestBit(rest);
            if (!(NEIGHBOURS.of[bit] & opp)) continue; // nothing next to it to turn
            Bits flips = flipsOf(own, opp, bit);
            if (!flips) continue;
            Bits nextOwn = opp & ~flips, nextOpp = own | flips | bitAt(bit);
            Bits nextEmpty = empty & ~bitAt(bit);
            int score;
            if (empties == 3) {
                int first = lowestBit(nextEmpty);
                score = -solveTwo(nextOwn, nextOpp, -beta, -alpha, first,
                                  lowestBit(nextEmpty & (nextEmpty - 1)));
            } else {
                score = -solveSmall(nextOwn, nextOpp, -beta, -alpha, nextEmpty, empties - 1,
                                    odd ^ quadrantOf(bit));
            }
            if (score > best) {
                best = score;
                if (score > alpha) alpha = score;
                if (score >= beta) return score;
            }
        }
    }
    if (best != NO_SCORE) return best;
    if (!canPlayAny(opp, own, empty)) return finalScore(own, opp);
    return -solveSmall(opp, own, -beta, -alpha, empty, empties, odd);
}

// Stable discs by the strict rule: along each line the line is full, or a neighbour
// on it is the edge or a stable disc of the same color; grown to a fixed point.
static Bits stableDiscsOf(Bits own, Bits opp) {
    static const int LINE_FORWARD[4] = {EAST, SOUTH, SOUTH_WEST, SOUTH_EAST};
    static const int LINE_BACKWARD[4] = {WEST, NORTH, NORTH_EAST, NORTH_WEST};
    Bits occupied = own | opp;
    Bits full[4];
    for (int line = 0; line < 4; line++)
        full[line] = raySeesEdgeThrough(occupied, LINE_FORWARD[line]) &
                     raySeesEdgeThrough(occupied, LINE_BACKWARD[line]);
    Bits fullAll = full[0] & full[1] & full[2] & full[3];
    Bits stable = own & (fullAll | (CORNER_BITS));
    for (;;) {
        Bits next = own;
        for (int line = 0; line < 4; line++) {
            // A neighbour on the line is off the board or stable: the neighbour's
            // square shifted back onto this square.
            Bits anchor = full[line] | ~shiftToward(~stable, LINE_BACKWARD[line]) |
                          ~shiftToward(~stable, LINE_FORWARD[line]);
            next &= anchor;
        }
        next |= stable;
        if (next == stable) return stable;
        stable = next;
    }
}

struct OrderedMove {
    int bit;
    int key;
    Bits flips;
};

// Puts the move into the first n entries of the list, highest key first; among equal
// keys the earlier stays first.
static inline void insertByKey(OrderedMove* list, int n, OrderedMove move) {
    int i = n;
    while (i > 0 && list[i - 1].key < move.key) {
        list[i] = list[i - 1];
        i--;
    }
    list[i] = move;
}

// The empty squares next to any of the discs.
static inline Bits squaresNextTo(Bits discs, Bits empty) {
    Bits around = shiftEast(discs) | shiftWest(discs) | shiftSouth(discs) | shiftNorth(discs) |
                  shiftSouthEast(discs) | shiftSouthWest(discs) | shiftNorthEast(discs) |
                  shiftNorthWest(discs);
    return around & empty;
}

const int MOBILITY_WEIGHT = 16; // each reply left to the opponent (corners twice)
const int FRONTIER_WEIGHT = 2;  // each empty square next to the mover's discs
const int CORNER_MOVE_BONUS = 12;
const int PARITY_BONUS = 6; // a move into a quadrant with an odd number of empties
const int PARITY_MAX_EMPTIES = 14;

// Fastest first: the fewer replies the move leaves, the sooner it is tried; then
// fewer empty squares next to the mover's discs, corners, and the parity of the
// quadrants; the table's move comes before all.
static int orderMoves(Bits own, Bits opp, Bits moves, int tableMove, int empties,
                      OrderedMove* list) {
    int n = 0;
    Bits empty = ~(own | opp);
    Bits odd = empties <= PARITY_MAX_EMPTIES ? oddQuadrantSquares(empty) : 0;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        Bits after = own | flips | bitAt(bit), other = opp & ~flips;
        if (empties > TABLE_MIN_EMPTIES) prefetchEndgameEntry(other, after); // looked up next
        Bits replies = legalMoves(other, after);
        int key = -(bitCount(replies) + bitCount(replies & CORNER_BITS)) * MOBILITY_WEIGHT;
        key -= bitCount(squaresNextTo(after, empty & ~bitAt(bit))) * FRONTIER_WEIGHT;
        if (bitAt(bit) & CORNER_BITS) key += CORNER_MOVE_BONUS;
        if (bitAt(bit) & odd) key += PARITY_BONUS;
        if (bit == tableMove) key = 1 << 20;
        insertByKey(list, n++, {bit, key, flips});
    }
    return n;
}

// The ordering of the moves far from the end: a shallow search over a mobility score.
static int mobilityScore(Bits own, Bits opp) {
    Bits mine = legalMoves(own, opp), theirs = legalMoves(opp, own);
    Bits empty = ~(own | opp);
    return 8 * (bitCount(mine) + bitCount(mine & CORNER_BITS) - bitCount(theirs) -
                bitCount(theirs & CORNER_BITS)) +
           24 * (bitCount(own & CORNER_BITS) - bitCount(opp & CORNER_BITS)) +
           2 * (bitCount(squaresNextTo(opp, empty)) - bitCount(squaresNextTo(own, empty)));
}

static int shallowScore(Bits own, Bits opp, int depth, int alpha, int beta) {
    if (depth == 0) return mobilityScore(own, opp);
    Bits moves = legalMoves(own, opp);
    if (!moves) {
        if (!legalMoves(opp, own)) return 1000 * finalScore(own, opp);
        return -shallowScore(opp, own, depth - 1, -beta, -alpha);
    }
    int best = -100000;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        int score = -shallowScore(opp & ~flips, own | flips | bitAt(bit), depth - 1, -beta, -alpha);
        if (score > best) {
            best = score;
            if (score > alpha) alpha = score;
            if (score >= beta) break;
        }
    }
    return best;
}

const int SHALLOW_ORDER_MIN_EMPTIES = 16;

static int orderMovesByShallowSearch(Bits own, Bits opp, Bits moves, int tableMove, int empties,
                                     OrderedMove* list) {
    int n = 0;
    int depth = empties >= 21 ? 4 : empties >= 18 ? 3 : empties >= 15 ? 2 : 1;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        int key = -shallowScore(opp & ~flips, own | flips | bitAt(bit), depth, -100000, 100000);
        if (bit == tableMove) key = 1 << 20;
        insertByKey(list, n++, {bit, key, flips});
    }
    return n;
}

static int solveDeep(Bits own, Bits opp, int alpha, int beta, int empties);

static inline int solveChild(Bits own, Bits opp, int alpha, int beta, int empties) {
    if (empties <= SMALL_SOLVE_EMPTIES) {
        Bits empty = ~(own | opp);
        if (empties == 2) {
            int first = lowestBit(empty);
            return solveTwo(own, opp, alpha, beta, first, lowestBit(empty & (empty - 1)));
        }
        return solveSmall(own, opp, alpha, beta, empty, empties, oddQuadrantSquares(empty));
    }
    return solveDeep(own, opp, alpha, beta, empties);
}

static int solveDeep(Bits own, Bits opp, int alpha, int beta, int empties) {
    fastSolveNodes++;
    Bits moves = legalMoves(own, opp);
    if (!moves) {
        if (!legalMoves(opp, own)) return finalScore(own, opp);
        return -solveDeep(opp, own, -beta, -alpha, empties);
    }
    // The opponent's stable discs cap the score; only worth counting when the cap
    // could reach alpha at all.
    if (empties >= STABILITY_MIN_EMPTIES && 64 - 2 * bitCount(opp) <= alpha) {
        int ceiling = 64 - 2 * bitCount(stableDiscsOf(opp, own));
        if (ceiling <= alpha) return ceiling;
        if (ceiling < beta) beta = ceiling;
    }
    int tableMove = NO_BIT;
    int alphaIn = alpha, betaIn = beta;
    if (empties >= TABLE_MIN_EMPTIES) {
        EndgameEntry* entry = findEndgameEntry(own, opp);
        if (entry) {
            if (entry->lower >= beta) return entry->lower;
            if (entry->upper <= alpha) return entry->upper;
            if (entry->lower == entry->upper) return entry->lower;
            if (entry->lower > alpha) alpha = entry->lower;
            if (entry->upper < beta) beta = entry->upper;
            tableMove = entry->move;
        }
        alphaIn = alpha;
        betaIn = beta;
    }
    // A reply already known to be bad enough for the opponent ends the search here.
    if (empties >= ETC_MIN_EMPTIES) {
        for (Bits rest = moves; rest; rest &= rest - 1) {
            int bit = lowestBit(rest);
            Bits flips = flipsOf(own, opp, bit);
            EndgameEntry* child = findEndgameEntry(opp & ~flips, own | flips | bitAt(bit));
            if (child && -child->upper >= beta) return -child->upper;
        }
    }
    OrderedMove list[MAX_MOVES];
    int n = empties >= SHALLOW_ORDER_MIN_EMPTIES
                ? orderMovesByShallowSearch(own, opp, moves, tableMove, empties, list)
                : orderMoves(own, opp, moves, tableMove, empties, list);
    int best = NO_SCORE, bestBit = NO_BIT;
    for (int i = 0; i < n; i++) {
        Bits nextOwn = opp & ~list[i].flips, nextOpp = own | list[i].flips | bitAt(list[i].bit);
        int score;
        if (i == 0) {
            score = -solveChild(nextOwn, nextOpp, -beta, -alpha, empties - 1);
        } else {
            score = -solveChild(nextOwn, nextOpp, -alpha - 1, -alpha, empties - 1);
            if (score > alpha && score < beta)
                score = -solveChild(nextOwn, nextOpp, -beta, -score, empties - 1);
        }
        if (score > best) {
            best = score;
            bestBit = list[i].bit;
            if (score > alpha) alpha = score;
            if (score >= beta) break;
        }
    }
    if (empties >= TABLE_MIN_EMPTIES) {
        int lower = best > alphaIn ? best : -SOLVE_WINDOW;
        int upper = best < betaIn ? best : SOLVE_WINDOW;
        storeEndgameEntry(own, opp, empties, lower, upper, bestBit);
    }
    return best;
}

int fastSolve(Bits own, Bits opp, int alpha, int beta) {
    int empties = 64 - bitCount(own | opp);
    if (empties == 0) return finalScore(own, opp);
    if (empties == 1) {
        int bit = lowestBit(~(own | opp));
        Bits empty = bitAt(bit);
        if (!canPlayAny(own, opp, empty) && !canPlayAny(opp, own, empty))
            return finalScore(own, opp);
        return solveLastSquare(own, opp, bit);
    }
    return solveChild(own, opp, alpha, beta, empties);
}

int fastSolveRoot(Bits own, Bits opp, int* bestBit) {
    *bestBit = NO_BIT;
    Bits moves = legalMoves(own, opp);
    if (!moves) return fastSolve(own, opp, -SOLVE_WINDOW, SOLVE_WINDOW);
    int empties = 64 - bitCount(own | opp);
    OrderedMove list[MAX_MOVES];
    EndgameEntry* entry = findEndgameEntry(own, opp);
    int tableMove = entry ? entry->move : NO_BIT;
    int n = empties >= SHALLOW_ORDER_MIN_EMPTIES
                ? orderMovesByShallowSearch(own, opp, moves, tableMove, empties, list)
                : orderMoves(own, opp, moves, tableMove, empties, list);
    // The first move in order gets its exact value. Each later move is tested with a
    // null window against the best so far: a lower square needs only to reach it, a
    // higher one to beat it; a move that passes gets its exact value and becomes best.
    int best = NO_SCORE, chosen = NO_BIT;
    for (int i = 0; i < n; i++) {
        Bits nextOwn = opp & ~list[i].flips, nextOpp = own | list[i].flips | bitAt(list[i].bit);
        if (i == 0) {
            best = -fastSolve(nextOwn, nextOpp, -SOLVE_WINDOW, SOLVE_WINDOW);
            chosen = list[i].bit;
            continue;
        }
        int needed = list[i].bit < chosen ? best : best + 1;
        if (needed > SOLVE_WINDOW) continue;
        if (-fastSolve(nextOwn, nextOpp, -needed, -needed + 1) < needed) continue;
        best = -fastSolve(nextOwn, nextOpp, -SOLVE_WINDOW, -(needed - 1)); // exact: at least needed
        chosen = list[i].bit;
    }
    storeEndgameEntry(own, opp, empties, best, best, chosen);
    *bestBit = chosen;
    return best;
}
