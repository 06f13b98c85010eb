/*
 * Plays the computer's move on the global game state: the disc count selects either a draw from
 * the clock or a search depth and mode, the chosen engine searches, and the best square is placed
 * and flipped. Either engine leaves its result in rootDepth, bestScore and bestMove, which callers
 * read afterwards. playComputerMoveOn and searchPositionRoot first load their position into that
 * same state, replacing what it held.
 */
#include "engine/computer.h"

#include "endgame/solve.h"
#include "engine/search.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/position_load.h"

int lastSearchDepth;
int useReferenceEngine;

// At level 8 the limit is 2 * (28 - 8) = 40 discs: 39 discs give depth 15, while 40 give depth 9
// with endgame mode, whose leaves are solved to the end of the game.
DepthPlan planDepth(int level, int discs) {
    DepthPlan plan;
    if (discs < 2 * (28 - level)) {
        plan.depth = 2 * level - 1;
        plan.enterEndgame = 0;
    } else {
        // Up to level 4 the formula gives 1 or less, so the floor of 1 applies.
        plan.depth = 2 * level - 7 > 1 ? 2 * level - 7 : 1;
        plan.enterEndgame = 1;
    }
    return plan;
}

DepthPlan planDepthFor(const Position& position, int level) {
    DiscCount count = countDiscs(position.cells);
    return planDepth(level, count.black + count.white);
}

int randomComputerSquare(int milliseconds) {
    int color = colorOfSide(SIDE_COMPUTER);
    int legal[64];
    int count = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(square, color)) legal[count++] = square;
    // Only hundredths of a second count: 570 ms gives r = 57, and with 4 legal squares 57 % 4 = 1
    // picks the second in board order. The computer must have a legal move, since count is the
    // divisor.
    int r = (milliseconds / 10) % 100;
    return legal[r % count];
}

// The fast engine leaves the root record to its caller: kept here as searchRoot keeps it.
static int recordFastRoot(const SearchResult& found) {
    rootDepth = found.depth;
    bestScore = found.move ? found.value : BEST_SCORE_UNSET;
    // Without a move bestMove keeps its earlier value, which is why searchPositionRoot clears it
    // beforehand.
    if (found.move) bestMove = found.move;
    return found.value;
}

int searchRootWithChosenEngine(int depth, int color) {
    if (useReferenceEngine) return searchRoot(depth, color);
    SearchRequest request = {};
    loadSearchPosition(&request, board, color);
    // The mode is read from gameState, so callers set it before searching.
    request.endgameMode = gameState.endgameMode;
    request.goal = SEARCH_BEST_MOVE;
    request.depth = depth;
    return recordFastRoot(fastEngine().search(request));
}

int chooseComputerMove() {
    int color = colorOfSide(SIDE_COMPUTER);
    DiscCount count = countDiscs();
    int discs = count.black + count.white;
    int square;
    if (discs == RANDOM_MOVE_DISCS_LOW || discs == RANDOM_MOVE_DISCS_HIGH) {
        square = randomComputerSquare(localMilliseconds());
        lastSearchDepth = DEPTH_RANDOM_MOVE;
    } else {
        DepthPlan plan = planDepth(settings.level, discs);
        // The mode is only switched on here; a plan without endgame leaves it as it was.
        if (plan.enterEndgame) gameState.endgameMode = 1;
        searchRootWithChosenEngine(plan.depth, color);
        square = bestMove;
        lastSearchDepth = plan.depth;
    }
    board[square] = color;
    flipFrom(square);
    return square;
}

long long chosenEngineNodes() {
    if (useReferenceEngine) return searchNodes + solveNodes;
    SearchCounters fast = fastEngine().counters();
    return fast.searchNodes + fast.solveNodes;
}

void clearEngineNodes() {
    searchNodes = solveNodes = 0;
    fastEngine().clearCounters();
}

ComputerMove playComputerMoveOn(const Position& position, int level, int endgameMode) {
    loadPositionForComputer(position);
    settings.level = level;
    gameState.endgameMode = endgameMode;
    long long before = chosenEngineNodes();
    ComputerMove move;
    move.square = chooseComputerMove();
    move.depth = lastSearchDepth;
    move.endgameMode = gameState.endgameMode;
    move.score = bestScore;
    move.nodes = chosenEngineNodes() - before;
    return move;
}

ExactScore exactScoreOf(const Board& cells, int color, int reference) {
    ExactScore exact;
    if (reference) {
        // solveNodes is a running total, so this solve's share is a difference; the fast engine
        // returns its own count.
        long long before = solveNodes;
        exact.score = solveBoardExactly(cells, color);
        exact.nodes = solveNodes - before;
        return exact;
    }
    SearchRequest request = {};
    loadSearchPosition(&request, cells, color);
    request.endgameMode = 1;
    request.goal = SEARCH_VALUE;
    request.alpha = -SOLVE_WINDOW;
    request.beta = SOLVE_WINDOW;
    SearchResult found = fastEngine().search(request);
    exact.score = found.value;
    exact.nodes = found.nodes;
    return exact;
}

RootSearch searchPositionRoot(const Position& position, int depth) {
    loadPositionForComputer(position);
    gameState.endgameMode = 0;
    long long before = chosenEngineNodes();
    bestMove = 0;
    searchRootWithChosenEngine(depth, position.sideToMove);
    // A side that must pass reports move 0, but the score is still passed on.
    RootSearch found = {sideHasNoMove(SIDE_COMPUTER) ? 0 : bestMove, bestScore,
                        chosenEngineNodes() - before};
    return found;
}
