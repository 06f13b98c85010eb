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
        double tenths = round(10.0 * units / ANALYST_UNITS_PER_DISC) / 10;
        snprintf(text, ANALYST_VALUE_TEXT_SIZE, "%.1f", tenths == 0 ? 0 : tenths);
    }
    return text;
}
