#include "engine/computer.h"

#include "engine/search.h"
#include "fast/fast_search.h"
#include "rules/board.h"
#include "rules/clock.h"

int lastSearchDepth;
int useReferenceEngine;

DepthPlan planDepth(int level, int discs) {
    DepthPlan plan;
    if (discs < 2 * (28 - level)) {
        plan.depth = 2 * level - 1;
        plan.enterEndgame = 0;
    } else {
        plan.depth = 2 * level - 7 > 1 ? 2 * level - 7 : 1;
        plan.enterEndgame = 1;
    }
    return plan;
}

int randomComputerSquare(int milliseconds) {
    int color = colorOfSide(SIDE_COMPUTER);
    int legal[64];
    int count = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(square, color)) legal[count++] = square;
    int r = (milliseconds / 10) % 100;
    return legal[r % count];
}

static int discsOnBoard() {
    int discs = 0;
    for (int i = FIRST_SQUARE; i <= LAST_SQUARE; i++)
        if (board[i] != EMPTY) discs++;
    return discs;
}

int chooseComputerMove() {
    int color = colorOfSide(SIDE_COMPUTER);
    int discs = discsOnBoard();
    int square;
    if (discs == RANDOM_MOVE_DISCS_LOW || discs == RANDOM_MOVE_DISCS_HIGH) {
        square = randomComputerSquare(localMilliseconds());
        lastSearchDepth = DEPTH_RANDOM_MOVE;
    } else {
        DepthPlan plan = planDepth(settings.level, discs);
        if (plan.enterEndgame) gameState.endgameMode = 1;
        if (useReferenceEngine)
            searchRoot(plan.depth, color);
        else
            fastSearchRoot(plan.depth, color);
        square = bestMove;
        lastSearchDepth = plan.depth;
    }
    board[square] = color;
    flipFrom(square);
    return square;
}
