#include "fast/fast_solve.h"

#include "common/ranking.h"
#include "fast/endgame_table.h"
#include "fast/last_flips.h"
#include "fast/pattern_eval.h"
#include "fast/split_point.h"

namespace DOVREL_COPY {

const int NO_SCORE = -100;               // below every final score
const int FEWEST_REPLIES_MIN_EMPTIES = 6; // from here on: fewest replies first, no table
const int TABLE_MIN_EMPTIES = 8;         // from here on: the table and fastest-first order
const int STABILITY_MIN_EMPTIES = 5;     // from here on stable discs bound the score
const int STABLE_FLOOR_MAX_ALPHA = -56; // up to here the mover's stable discs may cut off
const int ETC_MIN_EMPTIES = 9;           // from here on the children's entries may cut off at once
const int SEARCH_ORDER_MIN_EMPTIES = 12; // from here on the moves are ordered by a search
const int MAX_MOVES = 64;
const int SPLIT_MIN_EMPTIES = 12; // from here on a node may share its moves with idle threads
// Up to here a node searched in a window shares its moves too. Higher up its later
// moves are few and large, and searched side by side they cost far more nodes than
// their threads save (FForum 40-49 at 8 threads: a fifth more nodes in all, twice as
// many on problem 49).
const int WINDOW_SPLIT_MAX_EMPTIES = 17;

// The four quadrants, for the parity order of the last few empties.
static const Bits QUADRANTS[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL,
                                  0x0F0F0F0F00000000ULL, 0xF0F0F0F000000000ULL};

// Within one parity class, the empties are tried by kind of square: corners first,
// then the squares two off a corner along the edge, the other edges and the inner
// squares, the squares next to a corner last.
static const Bits SQUARE_CLASSES[4] = {
    0x8100000000000081ULL, // corners
    0x3C0081818181003CULL, // edges off the corner squares
    0x003C7E7E7E7E3C00ULL, // the inner squares
    0x42C300000000C342ULL, // the squares next to a corner
};

static inline int quadrantIndex(int bit) { return ((bit >> 2) & 1) | ((bit >> 4) & 2); }

// The squares of the quadrants that hold an odd number of empties.
static inline Bits oddQuadrantSquares(Bits empty) {
    Bits odd = 0;
    for (int q = 0; q < 4; q++)
        if (bitCount(empty & QUADRANTS[q]) & 1) odd |= QUADRANTS[q];
    return odd;
}

static inline Bits afterMoveOwn(Bits own, Bits flips, int bit) { return own | flips | bitAt(bit); }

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

// The next functions answer whether the value exceeds alpha (a null window: alpha
// and alpha + 1), fail-soft: a result above alpha is a lower bound of the value, one
// at or below alpha an upper bound.

// A disc turns only when it lies between a new disc and an old one on a line through
// the new one: a disc on no line through an empty square stays where it is to the end.
static inline Bits linesThrough(int bit) {
    return (RANK_1 << (bit & 56)) | (FILE_A << (bit & 7)) | LAST_FLIPS.diagonalUp[bit] |
           LAST_FLIPS.diagonalDown[bit];
}

static inline Bits squaresInReachOf(Bits empty) {
    Bits reach = 0;
    for (; empty; empty &= empty - 1) reach |= linesThrough(lowestBit(empty));
    return reach;
}

// The last few empties' stability bound: each side's discs out of reach of every
// empty square are its own at the end, a floor of the mover's score (2 * kept - 64)
// and a ceiling (64 - 2 * the opponent's kept). Only tried against a window near
// either end of the scores, where it proves wipeouts and survivals often.
const int EXTREME_ALPHA = 56;

static inline int unflippableDiscsCutOff(Bits own, Bits opp, Bits empty, int alpha, int* score) {
    if (alpha > -EXTREME_ALPHA && alpha < EXTREME_ALPHA) return 0;
    Bits reach = squaresInReachOf(empty);
    int floor = 2 * bitCount(own & ~reach) - 64;
    if (floor > alpha) return *score = floor, 1;
    int ceiling = 64 - 2 * bitCount(opp & ~reach);
    if (ceiling <= alpha) return *score = ceiling, 1;
    return 0;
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

// Four to a few empties: odd quadrants first, within each by kind of square, every
// empty tried by its flips alone; no table.
static int solveShallow(SearchThread* thread, Bits own, Bits opp, int alpha, Bits empty,
                        int empties);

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

static inline int solveShallowChild(SearchThread* thread, Bits own, Bits opp, int alpha, Bits empty,
                                    int empties) {
    if (empties == 3) return solveThree(thread, own, opp, alpha, empty);
    if (empties == 4) return solveFour(thread, own, opp, alpha, empty);
    return solveShallow(thread, own, opp, alpha, empty, empties);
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
                int score = -solveShallowChild(thread, opp & ~flips, afterMoveOwn(own, flips, bit),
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

// Stable discs of own by the strict rule: along each of the four lines the line is
// full, or a neighbour on it is the edge or a stable disc of the same color; grown
// from the corners and the discs on full lines to a fixed point.
static inline Bits fullRows(Bits occupied) {
    Bits l = occupied;
    l &= l >> 4;
    l &= l >> 2;
    l &= l >> 1;
    return (l & FILE_A) * 0xFF;
}

static inline Bits fullColumns(Bits occupied) {
    Bits l = occupied;
    l &= l >> 32;
    l &= l >> 16;
    l &= l >> 8;
    return (l & RANK_1) * FILE_A;
}

// The squares whose line along the step (9: the a1-h8 diagonals, 7: the others) is
// full: occupied squares whose run of occupied squares reaches the edge both ways.
// maskUp and maskDown drop the squares that a shift would wrap around the board. Each
// run grows by 1, 2 and 4 squares (Kogge-Stone): a whole diagonal in three steps.
static inline Bits fullDiagonals(Bits occupied, int step, Bits edgeLow, Bits edgeHigh, Bits maskUp,
                                 Bits maskDown) {
    Bits high = edgeHigh & occupied, low = edgeLow & occupied;
    Bits up = occupied & maskUp, down = occupied & maskDown;
    high |= up & (high >> step);
    low |= down & (low << step);
    up &= up >> step;
    down &= down << step;
    high |= up & (high >> 2 * step);
    low |= down & (low << 2 * step);
    up &= up >> 2 * step;
    down &= down << 2 * step;
    high |= up & (high >> 4 * step);
    low |= down & (low << 4 * step);
    return high & low;
}

// The discs of own joined to the stable ones along an edge: there the conditions across
// the edge hold by the edge itself, so a disc beside a stable one along it is stable
// too. Each edge is filled both ways in three doubling steps, so the fixed point below
// starts from them instead of growing them one square a round.
static inline Bits fillAlong(Bits seeds, Bits open, int step, Bits keepUp, Bits keepDown) {
    Bits up = open & keepUp, down = open & keepDown;
    Bits fromBelow = seeds, fromAbove = seeds;
    fromBelow |= up & (fromBelow << step);
    fromAbove |= down & (fromAbove >> step);
    up &= up << step;
    down &= down >> step;
    fromBelow |= up & (fromBelow << 2 * step);
    fromAbove |= down & (fromAbove >> 2 * step);
    up &= up << 2 * step;
    down &= down >> 2 * step;
    fromBelow |= up & (fromBelow << 4 * step);
    fromAbove |= down & (fromAbove >> 4 * step);
    return fromBelow | fromAbove;
}

static inline Bits stableAlongEdges(Bits own, Bits stable) {
    stable = fillAlong(stable, own & (RANK_1 | RANK_8), 1, NOT_FILE_A, NOT_FILE_H);
    return fillAlong(stable, own & (FILE_A | FILE_H), 8, ~(Bits)0, ~(Bits)0);
}

static Bits stableDiscsOf(Bits own, Bits opp) {
    Bits occupied = own | opp;
    Bits rows = fullRows(occupied), columns = fullColumns(occupied);
    Bits diagonal9 =
        fullDiagonals(occupied, 9, FILE_A | RANK_1, FILE_H | RANK_8, NOT_FILE_H, NOT_FILE_A);
    Bits diagonal7 =
        fullDiagonals(occupied, 7, FILE_H | RANK_1, FILE_A | RANK_8, NOT_FILE_A, NOT_FILE_H);
    Bits stable =
        stableAlongEdges(own, own & ((rows & columns & diagonal9 & diagonal7) | CORNER_BITS));
    for (;;) {
        Bits next = stable;
        next |= own & (rows | shiftEast(stable) | shiftWest(stable) | FILE_A | FILE_H) &
                (columns | shiftSouth(stable) | shiftNorth(stable) | RANK_1 | RANK_8) &
                (diagonal9 | shiftSouthEast(stable) | shiftNorthWest(stable) | FILE_A | FILE_H |
                 RANK_1 | RANK_8) &
                (diagonal7 | shiftSouthWest(stable) | shiftNorthEast(stable) | FILE_A | FILE_H |
                 RANK_1 | RANK_8);
        if (next == stable) return stable;
        stable = next;
    }
}

// The mover's stable discs stay its own to the end: 2 * stable - 64 is a floor of its
// score. It pays only against a window near the lowest score, as when a wipeout is
// to be proved: 1 when the floor is above alpha, the floor then in *score.
static inline int stableFloorCutsOff(Bits own, Bits opp, int alpha, int* score) {
    if (alpha > STABLE_FLOOR_MAX_ALPHA || 2 * bitCount(own) - 64 <= alpha) return 0;
    int floor = 2 * bitCount(stableDiscsOf(own, opp)) - 64;
    if (floor <= alpha) return 0;
    *score = floor;
    return 1;
}

// The opponent's stable discs cap the mover's score: 1 when the cap is at or below
// alpha, the cap then in *score. Counting them is only worth it when even all of the
// opponent's discs would reach alpha.
static inline int stabilityCutsOff(Bits own, Bits opp, int alpha, int* score) {
    if (stableFloorCutsOff(own, opp, alpha, score)) return 1;
    if (64 - 2 * bitCount(opp) > alpha) return 0;
    int ceiling = 64 - 2 * bitCount(stableDiscsOf(opp, own));
    if (ceiling > alpha) return 0;
    *score = ceiling;
    return 1;
}

static int solveShallow(SearchThread* thread, Bits own, Bits opp, int alpha, Bits empty,
                        int empties) {
    thread->nodes++;
    int score;
    if (empties >= STABILITY_MIN_EMPTIES && stabilityCutsOff(own, opp, alpha, &score)) return score;
    Bits moves = legalMoves(own, opp);
    if (moves) return tryShallowMoves(thread, own, opp, alpha, empty, empties, moves);
    if (!legalMoves(opp, own)) return finalScore(own, opp);
    thread->nodes--; // counted again as the other side's turn
    return -solveShallow(thread, opp, own, -alpha - 1, empty, empties);
}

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

// The empty squares next to any of the discs: the discs spread a column each way, then
// that a row each way (the discs themselves are not empty).
static inline Bits squaresNextTo(Bits discs, Bits empty) {
    Bits row = discs | shiftEast(discs) | shiftWest(discs);
    return (row | shiftSouth(row) | shiftNorth(row)) & empty;
}

const int MOBILITY_WEIGHT = 16; // each reply left to the opponent (corners twice)
const int FRONTIER_WEIGHT = 2;  // each empty square next to the mover's discs
const int CORNER_MOVE_BONUS = 12;
const int PARITY_BONUS = 6; // a move into a quadrant with an odd number of empties
const int PARITY_MAX_EMPTIES = 14;
const int FRONTIER_MIN_EMPTIES = 8;

// Fastest first: the fewer replies the move leaves, the sooner it is tried; then
// fewer empty squares next to the mover's discs, corners, and the parity of the
// quadrants; the table's move comes before all.
static int orderMoves(const SearchThread* thread, Bits own, Bits opp, Bits moves, int tableMove,
                      int empties, SolveMove* list) {
    int n = 0;
    Bits empty = ~(own | opp);
    Bits odd = empties <= PARITY_MAX_EMPTIES ? oddQuadrantSquares(empty) : 0;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits replies, flips = flipsAndReplies(own, opp, bit, &replies);
        Bits after = afterMoveOwn(own, flips, bit), other = opp & ~flips;
        prefetchEndgameEntry(thread->endgame, other, after); // looked up next
        int key = -(bitCount(replies) + bitCount(replies & CORNER_BITS)) * MOBILITY_WEIGHT;
        if (empties >= FRONTIER_MIN_EMPTIES)
            key -= bitCount(squaresNextTo(after, empty & ~bitAt(bit))) * FRONTIER_WEIGHT;
        if (bitAt(bit) & CORNER_BITS) key += CORNER_MOVE_BONUS;
        if (bitAt(bit) & odd) key += PARITY_BONUS;
        if (bit == tableMove) key = TABLE_MOVE_KEY;
        insertByKey(list, n++, {bit, key, flips, replies});
    }
    return n;
}

// The ordering of the moves far from the end: a shallow search over a mobility score
// (8 a reply) and the learned evaluation's guess (in 1/32 disc) divided by this.
const int LEARNED_GUESS_DIVISOR = 16;

static int mobilityScore(Bits own, Bits opp) {
    Bits mine = legalMoves(own, opp), theirs = legalMoves(opp, own);
    Bits empty = ~(own | opp);
    return 8 * (bitCount(mine) + bitCount(mine & CORNER_BITS) - bitCount(theirs) -
                bitCount(theirs & CORNER_BITS)) +
           24 * (bitCount(own & CORNER_BITS) - bitCount(opp & CORNER_BITS)) +
           2 * (bitCount(squaresNextTo(opp, empty)) - bitCount(squaresNextTo(own, empty)));
}

static int orderingLeafScore(Bits own, Bits opp) {
    return mobilityScore(own, opp) + patternScore(own, opp) / LEARNED_GUESS_DIVISOR;
}

// A shallow alpha-beta search over the leaf score; a finished game scores its final
// disc difference times finalWeight.
template <int (*leafScore)(Bits, Bits), int finalWeight>
static int shallowSearch(Bits own, Bits opp, int depth, int alpha, int beta) {
    if (depth == 0) return leafScore(own, opp);
    Bits moves = legalMoves(own, opp);
    if (!moves) {
        if (!legalMoves(opp, own)) return finalWeight * finalScore(own, opp);
        return -shallowSearch<leafScore, finalWeight>(opp, own, depth - 1, -beta, -alpha);
    }
    int best = -100000;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        int score = -shallowSearch<leafScore, finalWeight>(
            opp & ~flips, afterMoveOwn(own, flips, bit), depth - 1, -beta, -alpha);
        if (score > best) {
            best = score;
            if (score > alpha) alpha = score;
            if (score >= beta) break;
        }
    }
    return best;
}

// The opponent's replies, corners twice.
static inline int replyCount(Bits replies) {
    return bitCount(replies) + bitCount(replies & CORNER_BITS);
}

// The depth of the ordering search after each move, growing with the empties (0: the
// leaf score of the position the move leaves).
static inline int orderingDepth(int empties) {
    return empties >= 21 ? 4 : empties >= 18 ? 3 : empties >= 16 ? 2 : empties >= 13 ? 1 : 0;
}

// Fastest first within the search's order: each reply a move leaves (corners twice)
// lowers its key by this, except near either end of the scores, where the orders for
// wipeouts and survivals apply and this only disturbs them.
const int ORDER_REPLY_WEIGHT = 4;
const int ORDER_REPLY_MAX_ALPHA = 40;
// The moves after the first are searched against the best key so far less this: a
// move that falls far below it gets only a bound, which still ranks it last.
const int ORDER_SEARCH_MARGIN = 64;
const int ORDER_NO_KEY = -1000000;

static int orderMovesBySearch(Bits own, Bits opp, Bits moves, int tableMove, int empties,
                              SolveMove* list, int alpha) {
    int n = 0, bestKey = ORDER_NO_KEY;
    int depth = orderingDepth(empties);
    int weighReplies = alpha < ORDER_REPLY_MAX_ALPHA && alpha > -ORDER_REPLY_MAX_ALPHA;
    for (; moves; moves &= moves - 1) {
        SolveMove move = moveWithReplies(own, opp, lowestBit(moves));
        int beta = bestKey == ORDER_NO_KEY ? 100000 : ORDER_SEARCH_MARGIN - bestKey;
        if (beta > 100000) beta = 100000;
        move.key = -shallowSearch<orderingLeafScore, 1000>(
            opp & ~move.flips, afterMoveOwn(own, move.flips, move.bit), depth, -100000, beta);
        if (move.key > bestKey) bestKey = move.key;
        if (weighReplies) move.key -= replyCount(move.replies) * ORDER_REPLY_WEIGHT;
        if (move.bit == tableMove) move.key = TABLE_MOVE_KEY;
        insertByKey(list, n++, move);
    }
    return n;
}

// Near the highest score, as when a wipeout is to be proved: the fewer discs a move
// leaves the opponent and the fewer replies, the sooner it is tried (a move that
// takes them all first); each reply weighs one and a half discs.
const int WIPEOUT_ORDER_MIN_ALPHA = 62;
const int WIPEOUT_DISC_WEIGHT = 2;
const int WIPEOUT_REPLY_WEIGHT = 3; // corners twice

static int orderMovesForWipeout(Bits own, Bits opp, Bits moves, int tableMove, SolveMove* list) {
    int n = 0;
    for (; moves; moves &= moves - 1) {
        SolveMove move = moveWithReplies(own, opp, lowestBit(moves));
        move.key = -bitCount(opp & ~move.flips) * WIPEOUT_DISC_WEIGHT -
                   replyCount(move.replies) * WIPEOUT_REPLY_WEIGHT;
        if (move.bit == tableMove) move.key = TABLE_MOVE_KEY;
        insertByKey(list, n++, move);
    }
    return n;
}

// Near the lowest score, when the mover only has to keep a disc: a corner first (a
// disc kept for good), then the fewer replies.
const int SURVIVAL_ORDER_MAX_ALPHA = -63;

static int orderMovesForSurvival(Bits own, Bits opp, Bits moves, SolveMove* list) {
    int n = 0;
    for (; moves; moves &= moves - 1) {
        SolveMove move = moveWithReplies(own, opp, lowestBit(moves));
        move.key = -replyCount(move.replies);
        if (bitAt(move.bit) & CORNER_BITS) move.key += CORNER_MOVE_BONUS * MAX_MOVES;
        insertByKey(list, n++, move);
    }
    return n;
}

static int orderMovesFor(const SearchThread* thread, Bits own, Bits opp, Bits moves, int tableMove,
                         int empties, SolveMove* list, int alpha) {
    if (alpha >= WIPEOUT_ORDER_MIN_ALPHA) return orderMovesForWipeout(own, opp, moves, tableMove, list);
    if (empties >= SEARCH_ORDER_MIN_EMPTIES)
        return orderMovesBySearch(own, opp, moves, tableMove, empties, list, alpha);
    return orderMoves(thread, own, opp, moves, tableMove, empties, list);
}

// The first move of the root and of the nodes searched in a window with many empties:
// the one that a search two plies deeper over the learned evaluation alone ranks best.
// These nodes are few, and their first move is searched in the whole window, so a
// better first choice pays for the deeper search; the other moves keep the order
// that serves cut-offs. Not after the table's move, nor where that order already sees
// a decisive lead for either side or a wipeout is to be proved: there its own order
// proves the extreme scores sooner.
const int ROOT_PICK_MIN_EMPTIES = 22;
const int WINDOW_PICK_MIN_EMPTIES = 18;
const int PICK_EXTRA_DEPTH = 2;
const int DECISIVE_KEY = 256;

static int learnedLeafScore(Bits own, Bits opp) { return patternScore(own, opp); }

static void putLearnedChoiceFirst(Bits own, Bits opp, SolveMove* list, int n, int depth) {
    int chosen = 0, bestKey = -100000;
    for (int i = 0; i < n; i++) {
        int key = -shallowSearch<learnedLeafScore, PATTERN_WEIGHT_SCALE>(
            opp & ~list[i].flips, afterMoveOwn(own, list[i].flips, list[i].bit), depth, -100000,
            -bestKey);
        if (key > bestKey) bestKey = key, chosen = i;
    }
    SolveMove first = list[chosen];
    for (int k = chosen; k > 0; k--) list[k] = list[k - 1];
    list[0] = first;
}

static inline void pickFirstMove(Bits own, Bits opp, SolveMove* list, int n, int empties,
                                 int minEmpties, int alpha) {
    if (n < 2 || empties < minEmpties || list[0].key >= DECISIVE_KEY || list[0].key <= -DECISIVE_KEY ||
        alpha >= WIPEOUT_ORDER_MIN_ALPHA)
        return;
    putLearnedChoiceFirst(own, opp, list, n, orderingDepth(empties) + PICK_EXTRA_DEPTH);
}

// A null window's moves (the table's move aside).
static inline int orderNullWindowMoves(const SearchThread* thread, Bits own, Bits opp, Bits moves,
                                       int empties, SolveMove* list, int alpha) {
    if (alpha <= SURVIVAL_ORDER_MAX_ALPHA) return orderMovesForSurvival(own, opp, moves, list);
    return orderMovesFor(thread, own, opp, moves, NO_BIT, empties, list, alpha);
}

// A few empties above the parity order's: the moves that leave the opponent the fewest
// replies first (corners twice), among equals one into a quadrant with an odd number of
// empties; each child takes the replies its move found. No table. A quarter fewer
// nodes on FForum 20-38 than the parity order from here, for about the same work.
static int solveFewestReplies(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha,
                              int empties);

static inline int solveAfterFewestReplies(SearchThread* thread, Bits own, Bits opp,
                                          const SolveMove& move, int alpha, int empties) {
    Bits nextOwn = opp & ~move.flips, nextOpp = afterMoveOwn(own, move.flips, move.bit);
    if (empties >= FEWEST_REPLIES_MIN_EMPTIES)
        return solveFewestReplies(thread, nextOwn, nextOpp, move.replies, alpha, empties);
    return solveShallowChild(thread, nextOwn, nextOpp, alpha, ~(nextOwn | nextOpp), empties);
}

static int tryFewestRepliesMoves(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha,
                                 int empties) {
    SolveMove list[MAX_MOVES];
    int n = 0;
    Bits odd = oddQuadrantSquares(~(own | opp));
    for (; moves; moves &= moves - 1) {
        SolveMove move = moveWithReplies(own, opp, lowestBit(moves));
        move.key = -2 * replyCount(move.replies) + ((bitAt(move.bit) & odd) ? 1 : 0);
        insertByKey(list, n++, move);
    }
    int best = NO_SCORE;
    for (int i = 0; i < n; i++) {
        int score = -solveAfterFewestReplies(thread, own, opp, list[i], -alpha - 1, empties - 1);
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
static inline int tableSettles(const EndgameBounds& bounds, int alpha, int* score) {
    if (bounds.lower > alpha) return *score = bounds.lower, 1;
    if (bounds.upper <= alpha) return *score = bounds.upper, 1;
    return 0;
}

static int solveDeep(SearchThread* thread, Bits own, Bits opp, Bits moves, int alpha, int empties);

static inline int solveNullWindow(SearchThread* thread, Bits own, Bits opp, int alpha, int empties) {
    if (empties >= TABLE_MIN_EMPTIES)
        return solveDeep(thread, own, opp, legalMoves(own, opp), alpha, empties);
    if (empties >= FEWEST_REPLIES_MIN_EMPTIES)
        return solveFewestReplies(thread, own, opp, legalMoves(own, opp), alpha, empties);
    Bits empty = ~(own | opp);
    if (empties >= 5) return solveShallow(thread, own, opp, alpha, empty, empties);
    if (empties == 4) return solveFour(thread, own, opp, alpha, empty);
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

static int solveWindow(SearchThread* thread, Bits own, Bits opp, int alpha, int beta, int empties);

static inline void playSplitMove(const SplitPoint* split, const OrderedMove& move, Bits* nextOwn,
                                 Bits* nextOpp) {
    *nextOwn = split->opp & ~move.flips;
    *nextOpp = afterMoveOwn(split->own, move.flips, move.bit);
}

// A move of a node searched in a window: tested with a null window at alpha as it
// stands, and searched in the window when it beats it. Another thread may raise alpha
// meanwhile: a move that beat only the alpha of its test is tested again at the risen
// one before it costs a search in the window.
static int windowValueOf(SearchThread* thread, SplitPoint* split, const OrderedMove& move) {
    Bits nextOwn, nextOpp;
    playSplitMove(split, move, &nextOwn, &nextOpp);
    int empties = split->height - 1, alpha = splitAlpha(split), beta = split->beta;
    int score = -solveNullWindow(thread, nextOwn, nextOpp, -alpha - 1, empties);
    while (score > alpha && score < beta) {
        int now = splitAlpha(split);
        if (score > now) return -solveWindow(thread, nextOwn, nextOpp, -beta, -score, empties);
        alpha = now;
        score = -solveNullWindow(thread, nextOwn, nextOpp, -alpha - 1, empties);
    }
    return score;
}

// The moves as split points hand them out.
static inline OrderedMove sharedForm(const SolveMove& move) {
    return {move.bit, move.key, move.flips};
}

static inline void sharedForms(const SolveMove* list, int n, OrderedMove* shared) {
    for (int i = 0; i < n; i++) shared[i] = sharedForm(list[i]);
}

// The null window of the position after the move, for the side to move there, with
// the replies the move already found.
static inline int solveAfter(SearchThread* thread, Bits own, Bits opp, const SolveMove& move,
                             int alpha, int empties) {
    Bits nextOwn = opp & ~move.flips, nextOpp = afterMoveOwn(own, move.flips, move.bit);
    if (empties >= TABLE_MIN_EMPTIES)
        return solveDeep(thread, nextOwn, nextOpp, move.replies, alpha, empties);
    if (empties >= FEWEST_REPLIES_MIN_EMPTIES)
        return solveFewestReplies(thread, nextOwn, nextOpp, move.replies, alpha, empties);
    return solveNullWindow(thread, nextOwn, nextOpp, alpha, empties);
}

// Takes the split point's moves one by one until none is left or it is cut off, then
// leaves it.
DOVREL_HOT_ENTRY static void workOnSplit(SearchThread* thread, SplitPoint* split) {
    SplitPoint* outer = thread->split;
    thread->split = split;
    int i;
    while ((i = takeSplitMove(thread, split)) >= 0) {
        int score = windowValueOf(thread, split, split->moves[i]);
        if (!threadStopped(thread)) recordSplitValue(split, score, split->moves[i].bit);
    }
    thread->split = outer;
}

// The moves from the index first on, shared with the idle threads, in the window
// alpha..beta (a null window when beta is alpha + 1).
static void searchInParallel(SearchThread* thread, Bits own, Bits opp, int alpha, int beta,
                             int empties, const SolveMove* list, int n, int first, int* best,
                             int* bestBit) {
    OrderedMove shared[MAX_MOVES];
    sharedForms(list, n, shared);
    SplitPoint split;
    shareSplitPoint(thread, &split, workOnSplit, {own, opp, alpha, beta, empties, shared, n, first},
                    best, bestBit);
}

static inline int worthSplitting(const SearchThread* thread, int empties, int movesLeft) {
    return empties >= SPLIT_MIN_EMPTIES && movesLeft >= 2 && threadIsIdle(thread->team);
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
        if (tableSettles(bounds, alpha, &score)) return score;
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
        if (i > 0 && worthSplitting(thread, empties, n - i)) {
            searchInParallel(thread, own, opp, alpha, alpha + 1, empties, list, n, i, &best,
                             &bestBit);
            break;
        }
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
    pickFirstMove(own, opp, list, n, empties, WINDOW_PICK_MIN_EMPTIES, alpha);
    int best = NO_SCORE, bestBit = NO_BIT;
    for (int i = 0; i < n; i++) {
        if (i > 0 && empties <= WINDOW_SPLIT_MAX_EMPTIES && worthSplitting(thread, empties, n - i)) {
            searchInParallel(thread, own, opp, alpha, beta, empties, list, n, i, &best, &bestBit);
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

// The exact value of a later root move when it reaches needed, else a value below it.
static int laterRootValue(SearchThread* thread, Bits own, Bits opp, const OrderedMove& move,
                          int needed, int empties) {
    Bits nextOwn = opp & ~move.flips, nextOpp = afterMoveOwn(own, move.flips, move.bit);
    int test = -solveNullWindow(thread, nextOwn, nextOpp, -needed, empties - 1);
    if (test < needed) return test;
    return -solveWindow(thread, nextOwn, nextOpp, -SOLVE_WINDOW, -(needed - 1), empties - 1);
}

// The root's later moves shared among the threads: each tested against the best as it
// stands when the test starts. A move that reaches it has its exact value, so the best
// ends as the highest value with the lowest square among those that reach it, as in
// the order of one thread. When the best rises, a test against a lower mark would
// only spend time on a value that no longer matters: it is stopped and starts again
// against the new best (what it learnt stays in the table).
DOVREL_HOT_ENTRY static void workOnRootSplit(SearchThread* thread, SplitPoint* split) {
    SplitPoint* outer = thread->split;
    thread->split = split;
    int i;
    while ((i = takeSplitMove(thread, split)) >= 0) {
        const OrderedMove& move = split->moves[i];
        RootTest test;
        test.bit = move.bit;
        test.stop.parent = split;
        thread->split = &test.stop;
        for (;;) {
            int needed = beginRootTest(split, &test);
            int value = needed > SOLVE_WINDOW ? NO_SCORE
                                              : laterRootValue(thread, split->own, split->opp, move,
                                                               needed, split->height);
            if (!endRootTest(thread, split, &test, value >= needed, value)) break;
        }
        // The test's stop mark dies with this pass: the next move is taken for the
        // root's split point.
        thread->split = split;
    }
    thread->split = outer;
}

static void solveLaterRootMovesInParallel(SearchThread* thread, Bits own, Bits opp, int empties,
                                          const SolveMove* list, int n, int* best, int* chosen) {
    OrderedMove shared[MAX_MOVES];
    sharedForms(list, n, shared);
    SplitPoint split;
    // A window beyond the scores: the root is never cut off.
    shareSplitPoint(thread, &split, workOnRootSplit,
                    {own, opp, -SOLVE_WINDOW, SOLVE_WINDOW + 1, empties, shared, n, 1}, best, chosen);
}

static int solveRootMoves(SearchThread* thread, Bits own, Bits opp, int* bestBit) {
    *bestBit = NO_BIT;
    Bits moves = legalMoves(own, opp);
    if (!moves) return solveWithWindow(thread, own, opp, -SOLVE_WINDOW, SOLVE_WINDOW);
    int empties = 64 - bitCount(own | opp);
    SolveMove list[MAX_MOVES];
    EndgameBounds bounds;
    int tableMove = findEndgameEntry(thread->endgame, own, opp, &bounds) ? bounds.move : NO_BIT;
    int n = orderMovesFor(thread, own, opp, moves, tableMove, empties, list, -SOLVE_WINDOW);
    pickFirstMove(own, opp, list, n, empties, ROOT_PICK_MIN_EMPTIES, -SOLVE_WINDOW);
    // The first move in order gets its exact value; each later one is tested against
    // the best so far, and one that reaches it gets its exact value and becomes best.
    int best = -solveWindow(thread, opp & ~list[0].flips, afterMoveOwn(own, list[0].flips, list[0].bit),
                            -SOLVE_WINDOW, SOLVE_WINDOW, empties - 1);
    int chosen = list[0].bit;
    if (worthSplitting(thread, empties, n - 1)) {
        solveLaterRootMovesInParallel(thread, own, opp, empties, list, n, &best, &chosen);
    } else {
        for (int i = 1; i < n; i++) {
            int needed = neededToBeBest(list[i].bit, best, chosen);
            if (needed > SOLVE_WINDOW) continue;
            int value = laterRootValue(thread, own, opp, sharedForm(list[i]), needed, empties);
            if (value < needed) continue;
            best = value;
            chosen = list[i].bit;
        }
    }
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
