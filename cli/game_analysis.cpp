#include "cli/game_analysis.h"

#include "engine/computer.h"
#include "engine/move_values.h"
#include "engine/search.h"
#include "rules/clock.h"

int recordPositionValue(const GameRecord& record, int count, int level, int* exact) {
    Position position;
    replayRecord(record, count, &position);
    LevelPlan plan = loadPositionAtLevel(position, level);
    if (gameIsOver(position)) {
        *exact = 1;
        return finishedGameValue();
    }
    *exact = plan.exact;
    RootValue best;
    bestComputerMoves(plan.depth, 1, &best);
    return best.value;
}

void analyzeRecordMove(const GameRecord& record, int index, int level, MoveAnalysis* analysis) {
    Position position;
    replayRecord(record, index, &position);
    LevelPlan plan = loadPositionAtLevel(position, level);
    int depth = plan.depth;
    analysis->played = record.moves[index];
    analysis->depth = depth;
    analysis->exact = plan.exact;
    analysis->random = 0;
    if (analysis->played == PASS_MOVE) {
        analysis->choice = PASS_MOVE;
        analysis->bestValue = computerMoveValue(PASS_MOVE, depth, ROOT_ALPHA, ROOT_BETA);
        analysis->playedValue = analysis->bestValue;
        return;
    }
    MoveRequest request = {position, level, plan.exact, localMilliseconds(), FAST_ENGINE};
    ComputerMove choice = decideComputerMove(request);
    analysis->choice = choice.square;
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
