/*
 * Values the positions of a game record at a level, for the side to move. Both functions replay
 * the record to a position and take depth and exactness from rootAtLevel, so the values compared
 * within one analysis come from the same root.
 */
#include "cli/game_analysis.h"

#include "engine/computer.h"
#include "engine/move_values.h"
#include "engine/search.h"

int recordPositionValue(const GameRecord& record, int count, int level, int* exact) {
    Position position;
    replayRecord(record, count, &position);
    ValuedRoot root = rootAtLevel(position, level);
    // A finished game is scored from its discs before any search, and counts as exact whatever the
    // level.
    if (gameIsOver(position)) {
        *exact = 1;
        return finishedGameValue(position);
    }
    *exact = root.exact;
    RootValue best;
    bestComputerMoves(root, 1, &best);
    return best.value;
}

void analyzeRecordMove(const GameRecord& record, int index, int level, int milliseconds,
                       MoveAnalysis* analysis) {
    Position position;
    replayRecord(record, index, &position);
    ValuedRoot root = rootAtLevel(position, level);
    analysis->played = record.moves[index];
    analysis->depth = root.depth;
    analysis->exact = root.exact;
    analysis->random = 0;
    if (analysis->played == PASS_MOVE) {
        analysis->choice = PASS_MOVE;
        analysis->bestValue = computerMoveValue(root, PASS_MOVE, ROOT_ALPHA, ROOT_BETA);
        analysis->playedValue = analysis->bestValue;
        return;
    }
    MoveRequest request = {position, level, root.exact, milliseconds, FAST_ENGINE};
    ComputerMove choice = decideComputerMove(request);
    analysis->choice = choice.square;
    RootValue best = {choice.square, choice.score};
    // A drawn move brings no searched value, so the best move is searched separately; choice keeps
    // the drawn square.
    if (choice.depth == DEPTH_RANDOM_MOVE) {
        analysis->random = 1;
        bestComputerMoves(root, 1, &best);
    }
    analysis->bestValue = best.value;
    // Compared with best.move, not choice: a played move that matches only the drawn one still
    // needs its own search.
    analysis->playedValue = analysis->played == best.move
                                ? best.value
                                : computerMoveValue(root, analysis->played, ROOT_ALPHA, ROOT_BETA);
}
