#include "cli/game_analysis.h"

#include "endgame/solve.h"
#include "engine/computer.h"
#include "engine/move_values.h"
#include "engine/search.h"
#include "fast/fast_search.h"
#include "fast/fast_solve.h"
#include "rules/position_load.h"

// The position on the game board with the computer holding the side to move.
static void loadForMover(const GameRecord& record, int count, Position* position) {
    replayRecord(record, count, position);
    loadPositionForComputer(*position);
}

int recordPositionValue(const GameRecord& record, int count, int level, int* exact) {
    Position position;
    loadForMover(record, count, &position);
    if (gameIsOver(position)) {
        *exact = 1;
        return finishedGameValue();
    }
    int depth = planComputerSearch(level);
    *exact = gameState.endgameMode;
    RootValue best;
    bestComputerMoves(depth, 1, &best);
    return best.value;
}

void analyzeRecordMove(const GameRecord& record, int index, int level, MoveAnalysis* analysis) {
    Position position;
    loadForMover(record, index, &position);
    int depth = planComputerSearch(level);
    analysis->played = record.moves[index];
    analysis->depth = depth;
    analysis->exact = gameState.endgameMode;
    analysis->random = 0;
    if (analysis->played == PASS_MOVE) {
        analysis->choice = PASS_MOVE;
        analysis->bestValue = computerMoveValue(PASS_MOVE, depth, ROOT_ALPHA, ROOT_BETA);
        analysis->playedValue = analysis->bestValue;
        return;
    }
    ComputerMove choice = playComputerMoveOn(position, level, gameState.endgameMode);
    analysis->choice = choice.square;
    loadPositionForComputer(position); // back to the position before the computer's move
    RootValue best = {choice.square, choice.score};
    if (choice.depth == DEPTH_RANDOM_MOVE) {
        analysis->random = 1;
        bestComputerMoves(depth, 1, &best);
    }
    analysis->bestValue = best.value;
    analysis->playedValue = analysis->played == best.move
                                ? best.value
                                : computerMoveValue(analysis->played, depth, ROOT_ALPHA, ROOT_BETA);
}
