// The verbs eval, search and move: the heuristic evaluation, the midgame search
// and the computer's move choice on a given position.
#include <stdio.h>
#include <string.h>

#include "cli/args.h"
#include "cli/verbs.h"
#include "endgame/position.h"
#include "engine/computer.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "fast/fast_search.h"
#include "fast/fast_solve.h"
#include "rules/clock.h"

static const char* const EVAL_HELP =
    "usage: dovrel-cli eval POSITION\n"
    "Prints the heuristic score of the position, with the computer holding the side to move.\n";
static const char* const SEARCH_HELP =
    "usage: dovrel-cli search POSITION --depth D [--reference]\n"
    "Runs the midgame search to the odd depth D (1..15) for the side to move as the\n"
    "computer and prints the best move, its score, the nodes searched and the time.\n"
    "  --reference   the reference search instead of the fast engine (same move and score)\n";
static const char* const MOVE_HELP =
    "usage: dovrel-cli move POSITION --level L [--ms N] [--endgame] [--reference]\n"
    "Prints the move that the computer plays for the side to move at level L (1..8).\n"
    "  --ms N        the milliseconds of the clock (0..999) for the early random move\n"
    "  --endgame     start in endgame mode, as after the computer has switched to it\n"
    "  --reference   the reference search instead of the fast engine (same move and score)\n";

const int MAX_SEARCH_DEPTH = 15;

int runEval(int argc, char** argv) {
    PositionText text = {"", 0};
    for (int i = 0; i < argc; i++) {
        if (isHelpOption(argv[i])) return fputs(EVAL_HELP, stdout), 0;
        if (isOption(argv[i])) failInput("eval: unknown option '%s'", argv[i]);
        addPositionPart(&text, argv[i]);
    }
    Position position = requirePosition(text);
    loadPositionForComputer(position);
    gameState.endgameMode = 0;
    printf("score: %d\n", evaluatePosition());
    return 0;
}

int runSearch(int argc, char** argv) {
    PositionText text = {"", 0};
    int depth = 0, reference = 0;
    for (int i = 0; i < argc; i++) {
        if (isHelpOption(argv[i])) return fputs(SEARCH_HELP, stdout), 0;
        if (!strcmp(argv[i], "--reference"))
            reference = 1;
        else if (!strcmp(argv[i], "--depth"))
            depth = parseIntValue("--depth", optionValue(argc, argv, &i), 1, MAX_SEARCH_DEPTH);
        else if (isOption(argv[i]))
            failInput("search: unknown option '%s'", argv[i]);
        else
            addPositionPart(&text, argv[i]);
    }
    Position position = requirePosition(text);
    if (depth == 0) failInput("search: missing --depth D");
    if (depth % 2 == 0) failInput("--depth: must be odd, got %d", depth);
    loadPositionForComputer(position);
    gameState.endgameMode = 0;
    if (sideHasNoMove(SIDE_COMPUTER)) return puts("move: pass"), 0;
    searchNodes = 0;
    fastSearchNodes = 0;
    useReferenceEngine = reference;
    double start = secondsNow();
    searchRootWithChosenEngine(depth, colorOfSide(SIDE_COMPUTER));
    double elapsed = secondsNow() - start;
    printSquareLine("move", bestMove);
    printf("score: %d\nnodes: %lld\ntime: %.3f\n", bestScore,
           reference ? searchNodes : fastSearchNodes, elapsed);
    return 0;
}

int runMove(int argc, char** argv) {
    PositionText text = {"", 0};
    int level = 0, milliseconds = CLOCK_NOT_PINNED, endgame = 0, reference = 0;
    for (int i = 0; i < argc; i++) {
        if (isHelpOption(argv[i])) return fputs(MOVE_HELP, stdout), 0;
        if (!strcmp(argv[i], "--reference"))
            reference = 1;
        else if (!strcmp(argv[i], "--level"))
            level = parseIntValue("--level", optionValue(argc, argv, &i), MIN_LEVEL, MAX_LEVEL);
        else if (!strcmp(argv[i], "--ms"))
            milliseconds = parseIntValue("--ms", optionValue(argc, argv, &i), 0, 999);
        else if (!strcmp(argv[i], "--endgame"))
            endgame = 1;
        else if (isOption(argv[i]))
            failInput("move: unknown option '%s'", argv[i]);
        else
            addPositionPart(&text, argv[i]);
    }
    Position position = requirePosition(text);
    if (level == 0) failInput("move: missing --level L");
    // In endgame mode every leaf is solved exactly, which the solver cannot do beyond its limit.
    if (endgame && countEmpties(position) > MAX_SOLVER_EMPTIES)
        failInput("move: --endgame: %d empty squares, the solver takes at most %d",
                  countEmpties(position), MAX_SOLVER_EMPTIES);
    loadPositionForComputer(position);
    settings.level = level;
    gameState.endgameMode = endgame;
    pinnedMilliseconds = milliseconds;
    if (sideHasNoMove(SIDE_COMPUTER)) return puts("move: pass"), 0;
    searchNodes = 0;
    fastSearchNodes = 0;
    fastSolveNodes = 0;
    useReferenceEngine = reference;
    double start = secondsNow();
    int square = chooseComputerMove();
    double elapsed = secondsNow() - start;
    long long nodes = reference ? searchNodes : fastSearchNodes + fastSolveNodes;
    printSquareLine("move", square);
    printf("depth: %d\nendgame: %d\n", lastSearchDepth, gameState.endgameMode);
    if (lastSearchDepth != DEPTH_RANDOM_MOVE) printf("score: %d\n", bestScore);
    printf("nodes: %lld\ntime: %.3f\n", nodes, elapsed);
    return 0;
}
