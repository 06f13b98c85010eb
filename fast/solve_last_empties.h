// The exact solver's last empties, the bands without the table: up to four empties
// each square by itself, five by the parity order, six and seven the fewest replies
// first. Part of the solver's one unit (see solve_bands.h).
#pragma once

#include "fast/solve_bands.h"
#include "fast/solve_order.h"
#include "fast/solve_stability.h"

namespace DOVREL_COPY {

// Within one parity class, the empties are tried by kind of square: corners first,
// then the squares two off a corner along the edge, the other edges and the inner
// squares, the squares next to a corner last.
static const Bits SQUARE_CLASSES[4] = {
    0x8100000000000081ULL, // corners
    0x3C0081818181003CULL, // edges off the corner squares
    0x003C7E7E7E7E3C00ULL, // the inner squares
    0x42C300000000C342ULL, // the squares next to a corner
};

// One empty left, the mover (own) to play it: the mover plays it, or else the other
// side, or nobody. 63 discs stand on the board.
static inline int solveLastSquare(SearchThread* thread, Bits own, Bits opp, int bit) {
    thread->nodes++;
    int diff = 2 * bitCount(own) - 63;
    int flips = lastFlipCount(own, bit);
    if (flips) return diff + 2 * flips + 1;
    flips = lastFlipCount(opp, bit);
    if (flips) return diff - 2 * flips - 1;
    return diff > 0 ? diff + 1 : diff - 1;
}

// Two empties: each side tries both, the last square decides.
static int solveTwo(SearchThread* thread, Bits own, Bits opp, int alpha, int first, int second) {
    thread->nodes++;
    int best = NO_SCORE;
    if (unflippableDiscsCutOff(own, opp, bitAt(first) | bitAt(second), alpha, &best)) return best;
    Bits flips;
    if ((NEIGHBOURS.of[first] & opp) && (flips = flipsOf(own, opp, first))) {
        best = -solveLastSquare(thread, opp & ~flips, afterMoveOwn(own, flips, first), second);
        if (best > alpha) return best;
    }
    if ((NEIGHBOURS.of[second] & opp) && (flips = flipsOf(own, opp, second))) {
        int score = -solveLastSquare(thread, opp & ~flips, afterMoveOwn(own, flips, second), first);
        return score > best ? score : best;
    }
    if (best != NO_SCORE) return best;
    // The mover passes: the other side tries both, or nobody can move.
    if ((NEIGHBOURS.of[first] & own) && (flips = flipsOf(opp, own, first))) {
        best = solveLastSquare(thread, own & ~flips, afterMoveOwn(opp, flips, first), second);
        if (best <= alpha) return thread->nodes++, best;
    }
    if ((NEIGHBOURS.of[second] & own) && (flips = flipsOf(opp, own, second))) {
        int score = solveLastSquare(thread, own & ~flips, afterMoveOwn(opp, flips, second), first);
        if (best == NO_SCORE || score < best) best = score;
    }
    if (best == NO_SCORE) return finalScore(own, opp);
    thread->nodes++; // the other side's turn
    return best;
}

// Three empties, tried in parity order: a square alone in its quadrant first.
static int solveThreeFor(SearchThread* thread, Bits own, Bits opp, int alpha, const int* squares) {
    thread->nodes++;
    int best = NO_SCORE;
    for (int i = 0; i < 3; i++) {
        int bit = squares[i];
        if (!(NEIGHBOURS.of[bit] & opp)) continue;
        Bits flips = flipsOf(own, opp, bit);
        if (!flips) continue;
        int a = squares[i == 0 ? 1 : 0], b = squares[i == 2 ? 1 : 2];
        int score =
            -solveTwo(thread, opp & ~flips, afterMoveOwn(own, flips, bit), -alpha - 1, a, b);
        if (score > best) {
            best = score;
            if (score > alpha) return score;
        }
    }
    return best;
}

static int solveThree(SearchThread* thread, Bits own, Bits opp, int alpha, Bits empty) {
    int kept;
    if (unflippableDiscsCutOff(own, opp, empty, alpha, &kept)) return thread->nodes++, kept;
    int x1 = lowestBit(empty);
    empty &= empty - 1;
    int x2 = lowestBit(empty);
    int x3 = lowestBit(empty & (empty - 1));
    int q1 = quadrantIndex(x1), q2 = quadrantIndex(x2), q3 = quadrantIndex(x3);
    int squares[3] = {x1, x2, x3};
    if (q1 == q2 && q2 != q3)
        squares[0] = x3, squares[2] = x1;
    else if (q1 == q3 && q1 != q2)
        squares[0] = x2, squares[1] = x1;
    int best = solveThreeFor(thread, own, opp, alpha, squares);
    if (best != NO_SCORE) return best;
    thread->nodes--; // counted again as the other side's turn
    best = solveThreeFor(thread, opp, own, -alpha - 1, squares);
    if (best != NO_SCORE) return -best;
    thread->nodes--;
    return finalScore(own, opp);
}

// Four empties, in parity order: the squares of a quadrant with an odd number of
// empties first (a lone square, or the three of one quadrant), each in square order.
static int solveFourFor(SearchThread* thread, Bits own, Bits opp, int alpha, Bits empty,
                        const int* squares) {
    int best = NO_SCORE;
    for (int i = 0; i < 4; i++) {
        int bit = squares[i];
        if (!(NEIGHBOURS.of[bit] & opp)) continue;
        Bits flips = flipsOf(own, opp, bit);
        if (!flips) continue;
        int score = -solveThree(thread, opp & ~flips, afterMoveOwn(own, flips, bit), -alpha - 1,
                                empty & ~bitAt(bit));
        if (score > best) {
            best = score;
            if (score > alpha) return score;
        }
    }
    return best;
}

static int solveFour(SearchThread* thread, Bits own, Bits opp, int alpha, Bits empty) {
    thread->nodes++;
    int kept;
    if (unflippableDiscsCutOff(own, opp, empty, alpha, &kept)) return kept;
    Bits odd = oddQuadrantSquares(empty);
    int squares[4], n = 0;
    for (Bits rest = empty & odd; rest; rest &= rest - 1) squares[n++] = lowestBit(rest);
    for (Bits rest = empty & ~odd; rest; rest &= rest - 1) squares[n++] = lowestBit(rest);
    int best = solveFourFor(thread, own, opp, alpha, empty, squares);
    if (best != NO_SCORE) return best;
    best = solveFourFor(thread, opp, own, -alpha - 1, empty, squares);
    if (best != NO_SCORE) return -best; // the mover passed; counted as the same node
    return finalScore(own, opp);
}

// The mover's legal moves in parity order, each parity class by kind of square.
static int tryShallowMoves(SearchThread* thread, Bits own, Bits opp, int alpha, Bits empty,
                           int empties, Bits moves) {
    int best = NO_SCORE;
    Bits odd = oddQuadrantSquares(empty);
    Bits parityClasses[2] = {moves & odd, moves & ~odd};
    for (int p = 0; p < 2; p++) {
        for (int c = 0; c < 4; c++) {
            for (Bits rest = parityClasses[p] & SQUARE_CLASSES[c]; rest; rest &= rest - 1) {
                int bit = lowestBit(rest);
                Bits flips = flipsOf(own, opp, bit);
                int score = -solveLastEmpties(thread, opp & ~flips, afterMoveOwn(own, flips, bit),
                                              -alpha - 1, empty & ~bitAt(bit), empties - 1);
                if (score > best) {
                    best = score;
                    if (score > alpha) return score;
                }
            }
        }
    }
    return best;
}

// Five empties: odd quadrants first, within each by kind of square, every empty tried
// by its flips alone; no table.
// The mover's legal moves come from the caller.
static int solveShallow(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha, Bits empty,
                        int empties) {
    thread->nodes++;
    int score;
    if (empties >= STABILITY_MIN_EMPTIES && stabilityCutsOff(own, opp, alpha, &score)) return score;
    if (moves) return tryShallowMoves(thread, own, opp, alpha, empty, empties, moves);
    Bits theirs = legalMoves(opp, own);
    if (!theirs) return finalScore(own, opp);
    thread->nodes--; // counted again as the other side's turn
    return -solveShallow(thread, opp, own, theirs, -alpha - 1, empty, empties);
}

// Up to five empties, the empty squares given: their band's solver.
static inline int solveLastEmpties(SearchThread* thread, Bits own, Bits opp, int alpha, Bits empty,
                                   int empties) {
    if (empties == 4) return solveFour(thread, own, opp, alpha, empty);
    if (empties >= STABILITY_MIN_EMPTIES)
        return solveShallow(thread, own, opp, legalMoves(own, opp), alpha, empty, empties);
    if (empties == 3) return solveThree(thread, own, opp, alpha, empty);
    if (empties == 2)
        return solveTwo(thread, own, opp, alpha, lowestBit(empty), lowestBit(empty & (empty - 1)));
    if (empties == 1) {
        int bit = lowestBit(empty);
        if (!flipsOf(own, opp, bit) && !flipsOf(opp, own, bit)) return finalScore(own, opp);
        return solveLastSquare(thread, own, opp, bit);
    }
    return finalScore(own, opp);
}

// The first of the highest keys among the moves still to try (a bit each in *untried),
// taken out of them: the order of a stable sort, without sorting the moves that a
// cut-off leaves untried (most of them: a node here tries one or two).
static inline int takeHighestKey(const SolveMove* list, unsigned* untried) {
    unsigned rest = *untried;
    int chosen = __builtin_ctz(rest);
    for (rest &= rest - 1; rest; rest &= rest - 1) {
        int i = __builtin_ctz(rest);
        if (list[i].key > list[chosen].key) chosen = i;
    }
    *untried &= ~(1u << chosen);
    return chosen;
}

// A few empties above the parity order's: the moves that leave the opponent the fewest
// replies first (corners twice), among equals one into a quadrant with an odd number of
// empties; each child takes the replies its move found. No table. A quarter fewer
// nodes on FForum 20-38 than the parity order from here, for about the same work.
static int tryFewestRepliesMoves(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha,
                                 int empties) {
    SolveMove list[MAX_MOVES];
    int n = 0;
    Bits odd = oddQuadrantSquares(~(own | opp));
    for (; moves; moves &= moves - 1, n++) {
        list[n] = moveWithReplies(own, opp, lowestBit(moves));
        list[n].key = -ORDER_WEIGHTS.fewestReply * replyCount(list[n].replies) +
                      ((bitAt(list[n].bit) & odd) ? ORDER_WEIGHTS.fewestParity : 0);
    }
    countScored(&thread->scored, n);
    int best = NO_SCORE;
    // A move of this band is on one of its few empties: n fits the mask.
    for (unsigned untried = (1u << n) - 1; untried;) {
        const SolveMove& move = list[takeHighestKey(list, &untried)];
        int score = -solveNullWindowAfter(thread, opp & ~move.flips,
                                          afterMoveOwn(own, move.flips, move.bit), move.replies,
                                          -alpha - 1, empties - 1);
        if (score > best) {
            best = score;
            if (score > alpha) return score;
        }
    }
    return best;
}

static int solveFewestReplies(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha,
                              int empties) {
    thread->nodes++;
    int score;
    if (stabilityCutsOff(own, opp, alpha, &score)) return score;
    if (moves) return tryFewestRepliesMoves(thread, own, opp, moves, alpha, empties);
    Bits theirs = legalMoves(opp, own);
    if (!theirs) return finalScore(own, opp);
    thread->nodes--; // counted again as the other side's turn
    return -solveFewestReplies(thread, opp, own, theirs, -alpha - 1, empties);
}

} // namespace DOVREL_COPY
