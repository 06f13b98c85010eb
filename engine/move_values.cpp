#include "engine/move_values.h"

#include <string.h>

#include "common/ranking.h"
#include "engine/computer.h"
#include "engine/search.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/position_load.h"

int useReferenceEngine;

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

// The ranking of the best moves: by value, and among equal values the lower square
// first, as the computer's choice takes it.
static int rankKey(const RootValue& move) { return move.value * 128 - move.move; }

// Puts the move into the ranked list of the best; a full one (count moves) drops its last.
static int insertAmongBest(RootValue* best, int n, int count, const RootValue& move) {
    insertRanked(best, n < count ? n : count - 1, move, rankKey);
    return n < count ? n + 1 : n;
}

// What a move must reach to displace the last of a full list of the best.
static int neededAmongBest(int square, const RootValue& last) {
    return square < last.move ? last.value : last.value + 1;
}

// A stop request cut the search short: its values mean nothing.
static int searchWasStopped() { return !useReferenceEngine && fastEngine().stopRequested(); }

static void reportFound(const RootValueFound* found, const RootValue& move, int depth) {
    if (found) found->report(move, depth, gameState.endgameMode, found->context);
}

// The value of a move that must reach needed to be among the best: tested with a null
// window, and searched for its exact value only when it passes. 1 when it passed.
static int valueIfAmongBest(int square, int depth, int needed, int* value) {
    *value = computerMoveValue(square, depth, needed - 1, needed);
    if (*value < needed || searchWasStopped()) return 0;
    *value = computerMoveValue(square, depth, *value - 1, ROOT_BETA);
    return 1;
}

// One pass over the root's moves at the depth, in the order given: the first count
// get their exact values, each later one only when it beats the last of the best so
// far (a bound otherwise). Each move is left with what is known of its value, which
// orders the next pass; returns how many of the best are in best (0 when stopped).
static int rankRootMoves(RootValue* moves, int n, int depth, int count, RootValue* best,
                         const RootValueFound* found) {
    int k = 0;
    for (int i = 0; i < n; i++) {
        int exact = k < count;
        if (exact)
            moves[i].value = computerMoveValue(moves[i].move, depth, ROOT_ALPHA, ROOT_BETA);
        else
            exact = valueIfAmongBest(moves[i].move, depth, neededAmongBest(moves[i].move, best[k - 1]),
                                     &moves[i].value);
        if (searchWasStopped()) return 0;
        if (!exact) continue;
        k = insertAmongBest(best, k, count, moves[i]);
        reportFound(found, moves[i], depth);
    }
    return k;
}

// The midgame passes before the last, shallower by two plies each, that order it.
// In endgame mode the moves are ordered by a midgame search before they are solved.
const int ORDERING_DEPTH_BEFORE_SOLVING = 9;

static int firstPassDepth(int depth) { return depth & 1 ? 1 : 2; }

// Before a solve, the fast solver's own root (whose order of the moves beats any
// middle-game pass) finds the best move, which then leads: what the root's solve put in
// the table makes the best's value and the tests of the others against it cheap.
static void putSolversBestFirst(RootValue* moves, int n, int depth) {
    if (useReferenceEngine) return;
    SearchRequest request = {};
    loadSearchPosition(&request, board, colorOfSide(SIDE_COMPUTER));
    request.endgameMode = 1;
    request.goal = SEARCH_BEST_MOVE;
    request.depth = depth;
    SearchResult found = fastEngine().search(request);
    if (found.stopped) return;
    int at = 0;
    while (at < n && moves[at].move != found.move) at++;
    for (; at > 0 && at < n; at--) {
        RootValue earlier = moves[at - 1];
        moves[at - 1] = moves[at];
        moves[at] = earlier;
    }
}

// Passes at the depths of the same parity up to the depth, each ordering the next,
// the last in the level's mode. Before a solve only the exact values are told.
static int rankByDeepening(RootValue* moves, int n, int depth, int count, RootValue* best,
                           const RootValueFound* found) {
    int endgameMode = gameState.endgameMode;
    int lastMidgame = endgameMode ? ORDERING_DEPTH_BEFORE_SOLVING : depth - 2;
    const RootValueFound* midgameFound = endgameMode ? 0 : found;
    gameState.endgameMode = 0;
    for (int d = firstPassDepth(depth); d <= lastMidgame; d += 2) {
        rankRootMoves(moves, n, d, count, best, midgameFound);
        if (searchWasStopped()) break;
        sortRanked(moves, n, rankKey);
    }
    gameState.endgameMode = endgameMode;
    if (!searchWasStopped() && endgameMode) putSolversBestFirst(moves, n, depth);
    if (searchWasStopped()) return 0;
    return rankRootMoves(moves, n, depth, count, best, found);
}

int bestComputerMoves(int depth, int count, RootValue* best, const RootValueFound* found) {
    int color = colorOfSide(SIDE_COMPUTER);
    RootValue moves[MAX_ROOT_MOVES];
    int n = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(square, color)) moves[n++] = {square, 0};
    if (count < 1) return 0;
    if (n > 0) return rankByDeepening(moves, n, depth, count, best, found);
    if (sideHasNoMove(SIDE_HUMAN)) return 0;
    best[0] = {PASS_MOVE, computerMoveValue(PASS_MOVE, depth, ROOT_ALPHA, ROOT_BETA)};
    if (searchWasStopped()) return 0;
    reportFound(found, best[0], depth);
    return 1;
}

int finishedGameValue() {
    Bits own, opp;
    loadMoverBits(board, colorOfSide(SIDE_COMPUTER), &own, &opp);
    return finalScore(own, opp);
}
