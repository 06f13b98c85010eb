#include "engine/move_values.h"

#include <string.h>

#include "common/ranking.h"
#include "engine/computer.h"
#include "engine/search.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/position_load.h"

int planComputerSearch(int level) {
    DiscCount count = countDiscs();
    DepthPlan plan = planDepth(level, count.black + count.white);
    gameState.endgameMode = plan.enterEndgame;
    return plan.depth;
}

LevelPlan loadPositionAtLevel(const Position& position, int level) {
    loadPositionForComputer(position);
    LevelPlan plan;
    plan.depth = planComputerSearch(level);
    plan.exact = gameState.endgameMode;
    return plan;
}

// The child's value in the reference search: one ply below a root of the depth, so
// that the root bookkeeping never fires.
static int referenceChildValue(int color, int depth, int alpha, int beta) {
    rootDepth = depth;
    bestScore = BEST_SCORE_UNSET;
    return -searchMidgame(depth - 1, opponentOf(color), -beta, -alpha);
}

// The same in the fast engine. In endgame mode the reference's value of every line is
// exact, so the child is solved.
static int fastChildValue(int color, int depth, int alpha, int beta) {
    SearchRequest request = {};
    loadSearchPosition(&request, board, opponentOf(color));
    request.endgameMode = gameState.endgameMode;
    request.goal = SEARCH_VALUE;
    request.depth = depth - 1;
    request.alpha = -beta;
    request.beta = -alpha;
    return -fastEngine().search(request).value;
}

int computerMoveValue(int move, int depth, int alpha, int beta) {
    int color = colorOfSide(SIDE_COMPUTER);
    Board saved;
    memcpy(saved, board, sizeof(Board));
    if (move != PASS_MOVE) {
        board[move] = color;
        flipFrom(move);
    }
    int value = useReferenceEngine ? referenceChildValue(color, depth, alpha, beta)
                                   : fastChildValue(color, depth, alpha, beta);
    memcpy(board, saved, sizeof(Board));
    return value;
}

// Puts the move into the list ranked by value after the moves of equal value, which
// have lower squares; the list keeps at most count moves (a full one drops its last).
static int insertByValue(RootValue* moves, int n, int count, const RootValue& move) {
    insertRanked(moves, n < count ? n : count - 1, move, [](const RootValue& m) { return m.value; });
    return n < count ? n + 1 : n;
}

int bestComputerMoves(int depth, int count, RootValue* moves) {
    int color = colorOfSide(SIDE_COMPUTER);
    int n = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (!isLegalForColor(square, color)) continue;
        // A move that cannot beat the last of a full list is left with its bound.
        int alpha = n < count ? ROOT_ALPHA : moves[count - 1].value;
        RootValue move = {square, computerMoveValue(square, depth, alpha, ROOT_BETA)};
        if (move.value > alpha) n = insertByValue(moves, n, count, move);
    }
    if (n > 0 || count < 1 || sideHasNoMove(SIDE_HUMAN)) return n;
    RootValue pass = {PASS_MOVE, computerMoveValue(PASS_MOVE, depth, ROOT_ALPHA, ROOT_BETA)};
    moves[0] = pass;
    return 1;
}

int finishedGameValue() {
    Bits own, opp;
    loadMoverBits(board, colorOfSide(SIDE_COMPUTER), &own, &opp);
    return finalScore(own, opp);
}
