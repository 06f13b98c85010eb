/*
 * Plays trial moves on the shared board, searches the replies one ply shallower and negates their
 * score, so each level maximizes for its own mover. The first legal move gets the full window and
 * later ones a null window, searched again only if they land inside alpha..beta. Set rootDepth and
 * bestScore before entering, as searchRoot does, because the root record is written during the
 * search.
 */
#include "engine/search.h"

#include <string.h>

#include "engine/evaluate.h"
#include "rules/board.h"

int rootDepth;
int bestScore;
int bestMove;
long long searchNodes;

// The leaf value for the mover: the computer moves at odd depths, the human at even ones.
static int leafScore(int depth) { return depth % 2 ? evaluatePosition() : -evaluatePosition(); }

static int eitherColorCanMove(int color) {
    int opp = opponentOf(color);
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(square, color) || isLegalForColor(square, opp)) return 1;
    return 0;
}

static int firstLegalSquare(int color, int from) {
    for (int square = from; square <= LAST_SQUARE; square++)
        if (isLegalForColor(square, color)) return square;
    return 0;
}

// Depth falls with every call, so only the root matches; the strict comparison keeps the lowest
// square among equal values.
static void noteRootMove(int depth, int best, int square) {
    if (depth == rootDepth && best > bestScore) {
        bestScore = best;
        bestMove = square;
    }
}

// A trial move saves the whole board first; taking it back writes the copy back whole.
static void makeTrialMove(Board saved, int square, int color) {
    memcpy(saved, board, sizeof(Board));
    board[square] = color;
    flipFrom(square);
}

static void takeBackTrialMove(const Board saved) { memcpy(board, saved, sizeof(Board)); }

int searchMidgame(int depth, int color, int alpha, int beta) {
    searchNodes++;
    // A pass also costs a ply, so depth parity keeps naming the side: here the human is to move.
    if (depth == 0) return -evaluatePosition();
    if (!eitherColorCanMove(color)) return leafScore(depth);
    int opp = opponentOf(color);
    int square = firstLegalSquare(color, FIRST_SQUARE);
    if (!square) return -searchMidgame(depth - 1, opp, -beta, -alpha);

    Board saved;
    makeTrialMove(saved, square, color);
    int best = -searchMidgame(depth - 1, opp, -beta, -alpha);
    noteRootMove(depth, best, square);
    takeBackTrialMove(saved);
    while (best < beta && (square = firstLegalSquare(color, square + 1))) {
        if (best > alpha) alpha = best;
        makeTrialMove(saved, square, color);
        // With alpha 10 and beta 50 the child gets -11..-10; a probe of 20 is only a lower bound,
        // so the child is searched again with -50..-20.
        int probe = -searchMidgame(depth - 1, opp, -alpha - 1, -alpha);
        if (alpha < probe && probe < beta)
            best = -searchMidgame(depth - 1, opp, -beta, -probe);
        else if (probe > best)
            best = probe;
        noteRootMove(depth, best, square);
        takeBackTrialMove(saved);
    }
    return best;
}

int searchRoot(int depth, int color) {
    rootDepth = depth;
    bestScore = BEST_SCORE_UNSET;
    return searchMidgame(depth, color, ROOT_ALPHA, ROOT_BETA);
}
