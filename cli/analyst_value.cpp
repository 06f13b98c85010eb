/*
 * Runs the analyst on a board or on a replayed prefix of a game record, and formats its values.
 * Each record function rebuilds the position on a local board, so the record itself is never
 * changed, and the board is turned into mover and opponent bits before the search.
 */
#include "cli/analyst_value.h"

#include <math.h>
#include <stdio.h>

#include "fast/search_context.h"

AnalystResult analystSearchOfPosition(const Position& position, int depth) {
    SearchRequest request;
    loadSearchPosition(&request, position.cells, position.sideToMove);
    return analystSearch(request.own, request.opp, depth);
}

const char* analystValueText(int units, int exact, char* text) {
    if (exact) {
        snprintf(text, ANALYST_VALUE_TEXT_SIZE, "%d", analystDiscs(units));
    } else {
        // Rounding first lets a small negative value compare equal to 0, so it prints as "0.0" and
        // not "-0.0".
        double tenths = round(10.0 * units / ANALYST_UNITS_PER_DISC) / 10;
        snprintf(text, ANALYST_VALUE_TEXT_SIZE, "%.1f", tenths == 0 ? 0 : tenths);
    }
    return text;
}

AnalystResult analystRecordPositionValue(const GameRecord& record, int count, int depth) {
    Position position;
    replayRecord(record, count, &position);
    return analystSearchOfPosition(position, depth);
}

AnalystMoveAnalysis analystAnalysisOfRecordMove(const GameRecord& record, int index, int depth) {
    AnalystMoveAnalysis analysis;
    analysis.played = record.moves[index];
    analysis.best = analystRecordPositionValue(record, index, depth);
    analysis.choice = analysis.best.move ? analysis.best.move : PASS_MOVE;
    // Value starts as a copy of best, so the early return below leaves both filled and counts the
    // one search's nodes once.
    analysis.value = analysis.best;
    analysis.nodes = analysis.best.nodes;
    if (analysis.played == analysis.choice || analysis.best.stopped) return analysis;
    Position after;
    replayRecord(record, index + 1, &after);
    SearchRequest child;
    loadSearchPosition(&child, after.cells, after.sideToMove);
    analysis.value = analystAfterMove(child.own, child.opp, depth);
    analysis.nodes += analysis.value.nodes;
    return analysis;
}
