/*
 * Picks the computer's move for a position value and, for the game, plays it. decideComputerMove
 * either draws a square from the clock or takes a depth from the schedule and runs a root search,
 * in the fast or the reference engine, both answering in the same RootSearch form.
 * chooseComputerMove builds the request from the game's globals, then writes the mode, the root
 * record and the disc back to them.
 */
#include "engine/computer.h"

#include "endgame/solve.h"
#include "engine/reference_adapter.h"
#include "engine/search.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/position_load.h"

int lastSearchDepth;

DepthPlan planDepth(int level, int discs) {
    DepthPlan plan;
    // Higher levels switch earlier: level 1 at 54 discs, level 8 at 40. Level 8 thus searches 15
    // plies up to 39 discs and 9 plies in endgame mode from 40 on.
    if (discs < 2 * (28 - level)) {
        plan.depth = 2 * level - 1;
        plan.enterEndgame = 0;
    } else {
        // Below level 4 the formula turns negative (level 3 gives -1), so 1 is the floor.
        plan.depth = 2 * level - 7 > 1 ? 2 * level - 7 : 1;
        plan.enterEndgame = 1;
    }
    return plan;
}

static int discsOn(const Position& position) {
    DiscCount count = countDiscs(position.cells);
    return count.black + count.white;
}

DepthPlan planDepthFor(const Position& position, int level) {
    return planDepth(level, discsOn(position));
}

int randomSquareOf(const Position& position, int milliseconds) {
    int legal[64];
    int count = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(position.cells, square, position.sideToMove)) legal[count++] = square;
    // Only the hundredths of a second count: 437 ms gives 43, and with 4 legal squares 43 % 4
    // picks legal[3], the highest of them. The remainder needs at least one legal square.
    int r = (milliseconds / 10) % 100;
    return legal[r % count];
}

static RootSearch fastRoot(const Position& position, int depth, int endgameMode) {
    SearchRequest request = {};
    loadSearchPosition(&request, position.cells, position.sideToMove);
    request.endgameMode = endgameMode;
    request.goal = SEARCH_BEST_MOVE;
    request.depth = depth;
    SearchResult found = fastEngine().search(request);
    // Move 0 stands for a pass: the score is then marked unset, while the value still carries what
    // the search found behind the pass.
    RootSearch root = {found.move, found.move ? found.value : BEST_SCORE_UNSET, found.value,
                       found.depth, found.nodes};
    return root;
}

static RootSearch referenceRootSearch(const Position& position, int depth, int endgameMode) {
    ReferenceRoot found = referenceRoot(position, depth, endgameMode);
    RootSearch root = {found.move, found.score, found.result, found.depth, found.nodes};
    return root;
}

RootSearch searchPositionRoot(const Position& position, int depth, int endgameMode,
                              EngineChoice engine) {
    if (engine == REFERENCE_ENGINE) return referenceRootSearch(position, depth, endgameMode);
    return fastRoot(position, depth, endgameMode);
}

static int isRandomMoveTurn(int discs) {
    return discs == RANDOM_MOVE_DISCS_LOW || discs == RANDOM_MOVE_DISCS_HIGH;
}

ComputerMove decideComputerMove(const MoveRequest& request) {
    ComputerMove move = {};
    move.endgameMode = request.endgameMode;
    if (isRandomMoveTurn(discsOn(request.position))) {
        move.square = randomSquareOf(request.position, request.milliseconds);
        move.depth = DEPTH_RANDOM_MOVE;
        return move;
    }
    DepthPlan plan = planDepthFor(request.position, request.level);
    // The plan can only switch the mode on; a mode already on in the request stays on, even where
    // the schedule alone would not enter it.
    if (plan.enterEndgame) move.endgameMode = 1;
    RootSearch root =
        searchPositionRoot(request.position, plan.depth, move.endgameMode, request.engine);
    move.square = root.move;
    move.depth = root.depth;
    move.score = root.score;
    move.nodes = root.nodes;
    return move;
}

// The game's side of the computer's move: its board and flags in, the answer played on
// them, and the root record where a search left it.
int chooseComputerMove() {
    MoveRequest request;
    request.position = computerPosition();
    request.level = settings.level;
    request.endgameMode = gameState.endgameMode;
    request.milliseconds = localMilliseconds();
    request.engine = FAST_ENGINE;
    ComputerMove move = decideComputerMove(request);
    gameState.endgameMode = move.endgameMode;
    lastSearchDepth = move.depth;
    // A drawn move has no search behind it, so the root record keeps what the last searched move
    // left.
    if (move.depth != DEPTH_RANDOM_MOVE) {
        rootDepth = move.depth;
        bestScore = move.score;
        bestMove = move.square;
    }
    board[move.square] = request.position.sideToMove;
    flipFrom(move.square);
    return move.square;
}

long long fastEngineNodes() {
    SearchCounters fast = fastEngine().counters();
    return fast.searchNodes + fast.solveNodes;
}

void clearEngineNodes() {
    searchNodes = solveNodes = 0;
    fastEngine().clearCounters();
}

ExactScore exactScoreOf(const Board& cells, int color, int reference) {
    ExactScore exact;
    if (reference) {
        // The counter runs on across solves, so the difference is this solve's share.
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
