#include "engine/move_values.h"

#include "common/ranking.h"
#include "engine/reference_adapter.h"
#include "engine/search.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "rules/board.h"

ValuedRoot rootAtLevel(const Position& position, int level) {
    DepthPlan plan = planDepthFor(position, level);
    ValuedRoot root = {position, plan.depth, plan.enterEndgame, FAST_ENGINE};
    return root;
}

// The child's value in the fast engine. In endgame mode the reference's value of every
// line is exact, so the child is solved.
static int fastMoveValue(const ValuedRoot& root, int move, int alpha, int beta) {
    Position child = root.position;
    if (move != PASS_MOVE) placeDisc(child.cells, move, child.sideToMove);
    SearchRequest request = {};
    loadSearchPosition(&request, child.cells, opponentOf(child.sideToMove));
    request.endgameMode = root.exact;
    request.goal = SEARCH_VALUE;
    request.depth = root.depth - 1;
    request.alpha = -beta;
    request.beta = -alpha;
    return -fastEngine().search(request).value;
}

int computerMoveValue(const ValuedRoot& root, int move, int alpha, int beta) {
    if (root.engine == REFERENCE_ENGINE)
        return referenceMoveValue(root.position, move, root.depth, root.exact, alpha, beta);
    return fastMoveValue(root, move, alpha, beta);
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
static int searchWasStopped(const ValuedRoot& root) {
    return root.engine == FAST_ENGINE && fastEngine().stopRequested();
}

static void reportFound(const RootValueFound* found, const RootValue& move,
                        const ValuedRoot& root) {
    if (found) found->report(move, root.depth, root.exact, found->context);
}

// The value of a move that must reach needed to be among the best: tested with a null
// window, and searched for its exact value only when it passes. 1 when it passed.
static int valueIfAmongBest(const ValuedRoot& root, int square, int needed, int* value) {
    *value = computerMoveValue(root, square, needed - 1, needed);
    if (*value < needed || searchWasStopped(root)) return 0;
    *value = computerMoveValue(root, square, *value - 1, ROOT_BETA);
    return 1;
}

// One pass over the root's moves at the depth, in the order given: the first count
// get their exact values, each later one only when it beats the last of the best so
// far (a bound otherwise). Each move is left with what is known of its value, which
// orders the next pass; returns how many of the best are in best (0 when stopped).
static int rankRootMoves(const ValuedRoot& root, RootValue* moves, int n, int count,
                         RootValue* best, const RootValueFound* found) {
    int k = 0;
    for (int i = 0; i < n; i++) {
        int exact = k < count;
        if (exact)
            moves[i].value = computerMoveValue(root, moves[i].move, ROOT_ALPHA, ROOT_BETA);
        else
            exact = valueIfAmongBest(root, moves[i].move,
                                     neededAmongBest(moves[i].move, best[k - 1]), &moves[i].value);
        if (searchWasStopped(root)) return 0;
        if (!exact) continue;
        k = insertAmongBest(best, k, count, moves[i]);
        reportFound(found, moves[i], root);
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
static void putSolversBestFirst(const ValuedRoot& root, RootValue* moves, int n) {
    if (root.engine == REFERENCE_ENGINE) return;
    SearchRequest request = {};
    loadSearchPosition(&request, root.position.cells, root.position.sideToMove);
    request.endgameMode = 1;
    request.goal = SEARCH_BEST_MOVE;
    request.depth = root.depth;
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
static int rankByDeepening(const ValuedRoot& root, RootValue* moves, int n, int count,
                           RootValue* best, const RootValueFound* found) {
    int lastMidgame = root.exact ? ORDERING_DEPTH_BEFORE_SOLVING : root.depth - 2;
    const RootValueFound* midgameFound = root.exact ? 0 : found;
    ValuedRoot pass = root;
    pass.exact = 0;
    for (pass.depth = firstPassDepth(root.depth); pass.depth <= lastMidgame; pass.depth += 2) {
        rankRootMoves(pass, moves, n, count, best, midgameFound);
        if (searchWasStopped(root)) return 0;
        sortRanked(moves, n, rankKey);
    }
    if (root.exact) putSolversBestFirst(root, moves, n);
    if (searchWasStopped(root)) return 0;
    return rankRootMoves(root, moves, n, count, best, found);
}

int bestComputerMoves(const ValuedRoot& root, int count, RootValue* best,
                      const RootValueFound* found) {
    const Position& position = root.position;
    RootValue moves[MAX_ROOT_MOVES];
    int n = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(position.cells, square, position.sideToMove)) moves[n++] = {square, 0};
    if (count < 1) return 0;
    if (n > 0) return rankByDeepening(root, moves, n, count, best, found);
    if (!colorHasMove(position.cells, opponentOf(position.sideToMove))) return 0;
    best[0] = {PASS_MOVE, computerMoveValue(root, PASS_MOVE, ROOT_ALPHA, ROOT_BETA)};
    if (searchWasStopped(root)) return 0;
    reportFound(found, best[0], root);
    return 1;
}

int finishedGameValue(const Position& position) {
    Bits own, opp;
    loadMoverBits(position.cells, position.sideToMove, &own, &opp);
    return finalScore(own, opp);
}
