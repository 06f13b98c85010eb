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

static int eitherColourCanMove(int colour) {
    int opp = opponentOf(colour);
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(square, colour) || isLegalForColor(square, opp)) return 1;
    return 0;
}

static int firstLegalSquare(int colour, int from) {
    for (int square = from; square <= LAST_SQUARE; square++)
        if (isLegalForColor(square, colour)) return square;
    return 0;
}

static void noteRootMove(int depth, int best, int square) {
    if (depth == rootDepth && best > bestScore) {
        bestScore = best;
        bestMove = square;
    }
}

// A trial move saves the whole board first; taking it back writes the copy back whole.
static void makeTrialMove(Board saved, int square, int colour) {
    memcpy(saved, board, sizeof(Board));
    board[square] = colour;
    flipFrom(square);
}

static void takeBackTrialMove(const Board saved) { memcpy(board, saved, sizeof(Board)); }

int searchMidgame(int depth, int colour, int alpha, int beta) {
    searchNodes++;
    if (depth == 0) return -evaluatePosition();
    if (!eitherColourCanMove(colour)) return leafScore(depth);
    int opp = opponentOf(colour);
    int square = firstLegalSquare(colour, FIRST_SQUARE);
    if (!square) return -searchMidgame(depth - 1, opp, -beta, -alpha);

    Board saved;
    makeTrialMove(saved, square, colour);
    int best = -searchMidgame(depth - 1, opp, -beta, -alpha);
    noteRootMove(depth, best, square);
    takeBackTrialMove(saved);
    while (best < beta && (square = firstLegalSquare(colour, square + 1))) {
        if (best > alpha) alpha = best;
        makeTrialMove(saved, square, colour);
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

int searchRoot(int depth, int colour) {
    rootDepth = depth;
    bestScore = BEST_SCORE_UNSET;
    return searchMidgame(depth, colour, ROOT_ALPHA, ROOT_BETA);
}
