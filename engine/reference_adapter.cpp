/*
 * Runs the reference engine on a position by lending it the game's globals. The public functions
 * hand their work to onGameGlobals, which saves the globals, loads the position and the mode, runs
 * the work and restores what it saved, so the work must read its answer out of the globals before
 * it returns. The node counters are not saved and go on counting.
 */
#include "engine/reference_adapter.h"

#include "endgame/solve.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "rules/board.h"
#include "rules/game_record.h"
#include "rules/position_load.h"

// Everything of the game's that the reference reads or writes.
struct GameGlobals {
    Position position; // the board, and the computer's color as the side to move
    GameState state;
    int rootDepth, bestScore, bestMove;
};

static GameGlobals gameGlobals() {
    GameGlobals globals = {computerPosition(), gameState, rootDepth, bestScore, bestMove};
    return globals;
}

static void restoreGameGlobals(const GameGlobals& globals) {
    loadPositionForComputer(globals.position);
    // Written after the position, so that the saved mode and flags stand whatever the loading
    // sets.
    gameState = globals.state;
    rootDepth = globals.rootDepth;
    bestScore = globals.bestScore;
    bestMove = globals.bestMove;
}

// The reference's work on the position, the side to move as the computer, in the mode;
// the game's globals put back afterwards.
template <typename Work>
static auto onGameGlobals(const Position& position, int endgameMode, Work work) {
    GameGlobals saved = gameGlobals();
    loadPositionForComputer(position);
    gameState.endgameMode = endgameMode;
    auto answer = work();
    restoreGameGlobals(saved);
    return answer;
}

static long long referenceNodes() { return searchNodes + solveNodes; }

ReferenceRoot referenceRoot(const Position& position, int depth, int endgameMode) {
    return onGameGlobals(position, endgameMode, [&] {
        // Cleared so that a mover without a legal square reports 0, not the move of an earlier
        // search.
        bestMove = 0;
        long long before = referenceNodes();
        ReferenceRoot root;
        root.result = searchRoot(depth, position.sideToMove);
        root.depth = rootDepth;
        root.score = bestScore;
        root.move = bestMove;
        root.nodes = referenceNodes() - before;
        return root;
    });
}

ReferenceEvaluation referenceEvaluation(const Position& position) {
    // Mode 0, since in endgame mode evaluatePosition gives the exact result instead of the
    // heuristic one.
    return onGameGlobals(position, 0, [] {
        ReferenceEvaluation evaluation = {};
        evaluation.score = evaluatePosition();
        for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
            if (isPlayableSquare(square) && board[square] != EMPTY)
                evaluation.stable[square] = isStableDisc(square);
        return evaluation;
    });
}

int referenceLeafScore(const Position& position) {
    return onGameGlobals(position, 1, [] { return scoreEndgameLeaf(); });
}

int referenceMoveValue(const Position& position, int move, int depth, int endgameMode, int alpha,
                       int beta) {
    return onGameGlobals(position, endgameMode, [&] {
        int color = position.sideToMove;
        if (move != PASS_MOVE) placeDisc(board, move, color);
        rootDepth = depth;
        bestScore = BEST_SCORE_UNSET;
        // The child is valued for the opponent, so window and result change sign: 10..20 is
        // searched as -20..-10, and a child's -13 comes back as 13. A pass changes only the side
        // to move.
        return -searchMidgame(depth - 1, opponentOf(color), -beta, -alpha);
    });
}
