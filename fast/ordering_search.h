// The shallow search that orders the moves where much is left to search: the solver's
// nodes far from the end and the midgame search's far from its horizon. Alpha-beta a
// few plies deep over a leaf score of mobility, corners and frontier with the learned
// evaluation's guess; a finished game scores its final disc difference. It only ranks
// moves: no value of either search is ever taken from it.
#pragma once

#include "fast/bitboard.h"
#include "fast/copies.h"
#include "fast/final_score.h"
#include "fast/pattern_eval.h"
#include "fast/split_point.h"

namespace DOVREL_COPY {

// The leaf score's weights, for the side to move: each move of its own less each of the
// opponent's (corners twice), each corner of its own less each of the opponent's, each
// empty square next to the opponent's discs less each next to its own; plus the learned
// evaluation's guess (in 1/32 disc) divided by learnedGuessDivisor. A finished game
// scores its final disc difference times finalDisc.
struct OrderingLeafWeights {
    int mobility, corner, frontier, learnedGuessDivisor, finalDisc;
};
constexpr OrderingLeafWeights ORDERING_LEAF_WEIGHTS = {
    /* mobility */ 8, /* corner */ 24, /* frontier */ 2,
    /* learnedGuessDivisor */ 16, /* finalDisc */ 1000,
};

// Legal squares counted with the corners twice.
inline int replyCount(Bits replies) { return bitCount(replies) + bitCount(replies & CORNER_BITS); }

// The empty squares next to any of the discs: the discs spread a column each way, then
// that a row each way (the discs themselves are not empty).
inline Bits squaresNextTo(Bits discs, Bits empty) {
    Bits row = discs | shiftEast(discs) | shiftWest(discs);
    return (row | shiftSouth(row) | shiftNorth(row)) & empty;
}

inline int mobilityScore(Bits own, Bits opp) {
    Bits mine = legalMoves(own, opp), theirs = legalMoves(opp, own);
    Bits empty = ~(own | opp);
    return ORDERING_LEAF_WEIGHTS.mobility * (replyCount(mine) - replyCount(theirs)) +
           ORDERING_LEAF_WEIGHTS.corner * (bitCount(own & CORNER_BITS) - bitCount(opp & CORNER_BITS)) +
           ORDERING_LEAF_WEIGHTS.frontier *
               (bitCount(squaresNextTo(opp, empty)) - bitCount(squaresNextTo(own, empty)));
}

template <int learnedGuessDivisor = ORDERING_LEAF_WEIGHTS.learnedGuessDivisor>
inline int orderingLeafScore(Bits own, Bits opp) {
    return mobilityScore(own, opp) + patternScore(own, opp) / learnedGuessDivisor;
}

// The n moves of a list that an order scored one by one, added to the positions scored;
// n is returned.
inline int countScored(NodeCount* scored, int n) {
    *scored += (uint32_t)n;
    return n;
}

// Above and below every score of the shallow search.
const int SHALLOW_INFINITY = 100000;

// A shallow alpha-beta search over the leaf score; a finished game scores its final
// disc difference times finalWeight. Each position it visits adds one to *scored.
template <int (*leafScore)(Bits, Bits), int finalWeight>
inline int shallowSearch(NodeCount* scored, Bits own, Bits opp, int depth, int alpha, int beta) {
    (*scored)++;
    if (depth == 0) return leafScore(own, opp);
    Bits moves = legalMoves(own, opp);
    if (!moves) {
        if (!legalMoves(opp, own)) return finalWeight * finalScore(own, opp);
        return -shallowSearch<leafScore, finalWeight>(scored, opp, own, depth - 1, -beta, -alpha);
    }
    int best = -SHALLOW_INFINITY;
    for (; moves; moves &= moves - 1) {
        int bit = lowestBit(moves);
        Bits flips = flipsOf(own, opp, bit);
        int score = -shallowSearch<leafScore, finalWeight>(
            scored, opp & ~flips, own | flips | bitAt(bit), depth - 1, -beta, -alpha);
        if (score > best) {
            best = score;
            if (score > alpha) alpha = score;
            if (score >= beta) break;
        }
    }
    return best;
}

// The key of a move searched with the ordering search plies deep after it: moves after
// the first are searched against the best key so far less margin, so that one far below
// it gets only a bound, which still ranks it last. *bestKey starts at NO_ORDERING_KEY.
const int NO_ORDERING_KEY = -1000000;

template <int (*leafScore)(Bits, Bits) = orderingLeafScore<>>
inline int orderingSearchKey(NodeCount* scored, Bits own, Bits opp, Bits flips, int bit, int plies,
                             int margin, int* bestKey) {
    int beta = *bestKey == NO_ORDERING_KEY ? SHALLOW_INFINITY : margin - *bestKey;
    if (beta > SHALLOW_INFINITY) beta = SHALLOW_INFINITY;
    int key = -shallowSearch<leafScore, ORDERING_LEAF_WEIGHTS.finalDisc>(
        scored, opp & ~flips, own | flips | bitAt(bit), plies, -SHALLOW_INFINITY, beta);
    if (key > *bestKey) *bestKey = key;
    return key;
}

} // namespace DOVREL_COPY
