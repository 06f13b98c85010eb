// The verbs eval, search and move: the heuristic evaluation, the midgame search
// and the computer's move choice on a given position.
#include <stdio.h>
#include <string.h>

#include "cli/analyst_value.h"
#include "cli/args.h"
#include "cli/command.h"
#include "cli/progress.h"
#include "cli/verbs.h"
#include "common/solver_limit.h"
#include "engine/computer.h"
#include "engine/reference_adapter.h"
#include "fast/search_context.h"
#include "fast/threads.h"
#include "rules/clock.h"

static int printEvalHelp() {
    fputs("usage: dovrel-cli eval POSITION\n"
          "Prints the heuristic score of the position, with the computer holding the side to "
          "move.\n",
          toolOut);
    return 0;
}

static int printSearchHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli search POSITION --depth D [--reference | --analyst] [--threads N]\n"
            "                         [--quiet]\n"
            "Runs the midgame search to the odd depth D (1..%d) for the side to move as the\n"
            "computer and prints the best move, its score, the nodes searched and the time.\n"
            "  --reference   the reference search instead of the fast engine (same move and "
            "score)\n"
            "  --analyst     the analyst instead, the game's computer aside: any depth 1..%d,\n"
            "                the score in discs for the side to move (exact: solved)\n"
            "  --selectivity S   the analyst's selective cut-offs, S hundredths of a fitted\n"
            "                deviation beyond the window (0: full width, the default; 100..300)\n",
            MAX_SEARCH_DEPTH, ANALYST_MAX_DEPTH);
    printThreadsOption("the fast engine");
    printQuietOption();
    return 0;
}

static int printMoveHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli move POSITION --level L [--ms N] [--endgame] [--reference]\n"
            "                       [--threads N] [--quiet]\n"
            "       dovrel-cli move POSITION --analyst [--depth D] [--threads N]\n"
            "Prints the move that the computer plays for the side to move at level L (%d..%d).\n"
            "With --reference the centre squares d4, e4, d5 and e5 must hold discs, as the\n"
            "reference solver that the computer may call needs them filled.\n"
            "  --ms N        the milliseconds of the clock (0..%d) for the early random move\n"
            "  --endgame     start in endgame mode, as after the computer has switched to it\n"
            "                (at most %d empty squares)\n"
            "  --reference   the reference search instead of the fast engine (same move and "
            "score)\n"
            "  --analyst     the analyst's move instead, searched D plies deep (1..%d, default\n"
            "                %d), its score in discs for the side to move; --selectivity S as in\n"
            "                search\n",
            MIN_LEVEL, MAX_LEVEL, LAST_CLOCK_MILLISECOND, MAX_SOLVER_EMPTIES, ANALYST_MAX_DEPTH,
            ANALYST_DEFAULT_DEPTH);
    printThreadsOption("the fast engine");
    printQuietOption();
    return 0;
}

// The range of --depth hangs on --analyst, so the flag is looked for before the parse.
static int asksForAnalyst(int argc, char** argv) {
    // This only picks the range that --depth is checked against; whether the analyst runs is
    // decided later by the parsed flag.
    for (int i = 0; i < argc; i++)
        if (!strcmp(argv[i], "--analyst")) return 1;
    return 0;
}

// The analyst's move and score, as search and move print them.
static int printAnalystMove(const Position& position, int depth, int selectivity) {
    // A side without a move is a normal answer, not an error: one line is printed and the exit
    // status is 0.
    if (!colorHasMove(position.cells, position.sideToMove))
        return fputs("move: pass\n", toolOut), 0;
    // Set on each call, 0 included, and before the search starts, so that the search runs with the
    // value of this command line.
    setAnalystSelectivity(selectivity);
    double start = secondsNow();
    AnalystResult found = analystSearchOfPosition(position, depth);
    double elapsed = secondsNow() - start;
    char value[ANALYST_VALUE_TEXT_SIZE];
    printSquareLine("move", found.move);
    fprintf(toolOut, "score: %s\n", analystValueText(found.units, found.exact, value));
    // A solved position prints the word exact in place of a number of plies; the same flag also
    // goes into the text of the score.
    if (found.exact)
        fputs("depth: exact\n", toolOut);
    else
        fprintf(toolOut, "depth: %d\n", found.depth);
    fprintf(toolOut, "nodes: %lld\ntime: %.3f\n", found.nodes, elapsed);
    return 0;
}

static EngineChoice engineOf(int reference) { return reference ? REFERENCE_ENGINE : FAST_ENGINE; }

// Scores the position with the reference evaluation directly, without a search, so there is no
// engine, thread count or time to report.
int runEval(int argc, char** argv) {
    Position position;
    ParseOutcome outcome = parsePositionVerb(verbSpec("eval", 2), argc, argv, &position);
    // Help that was asked for ends with status 0; any other outcome that left the arguments unread
    // ends with EXIT_BAD_INPUT.
    if (outcome != ARGUMENTS_READ) return outcome == HELP_ASKED ? printEvalHelp() : EXIT_BAD_INPUT;
    fprintf(toolOut, "score: %d\n", referenceEvaluation(position).score);
    return 0;
}

// Checks run from the general to the particular: the parse, options that exclude each other, then
// the analyst's branch, which returns, and last the rules that hold for the midgame search alone.
int runSearch(int argc, char** argv) {
    int depth = 0, reference = 0, analyst = 0, threads = 0, selectivity = 0, quiet = 0;
    // Each entry holds the address of its variable, which keeps its initial value when the option
    // is not given. The upper end of --depth is fixed while this table is built, hence the look at
    // argv before the parse.
    const OptionSpec options[] = {
        numberOption("--selectivity", "S", 0, ANALYST_MOST_SELECTIVITY, &selectivity),
        requiredNumberOption("--depth", "D", 1,
                             asksForAnalyst(argc, argv) ? analystDepthLimit() : toolLimits.searchDepth,
                             &depth),
        flagOption("--reference", &reference),
        flagOption("--analyst", &analyst),
        numberOption("--threads", "N", 1, toolLimits.threads, &threads),
        flagOption("--quiet", &quiet),
    };
    Position position;
    ParseOutcome outcome = parsePositionVerb(verbSpec("search", options, 2), argc, argv, &position);
    if (outcome != ARGUMENTS_READ)
        return outcome == HELP_ASKED ? printSearchHelp() : EXIT_BAD_INPUT;
    if (analyst && reference) return refuseInput("--analyst: not with --reference");
    // Done before the branch, so that the thread count is in place for the analyst as well as for
    // the midgame search.
    fastEngine().setThreads(commandThreads(threads));
    if (analyst) return printAnalystMove(position, depth, selectivity);
    // The analyst has returned by now, so a value here would have no effect and is refused. An
    // explicit --selectivity 0 equals the default and passes.
    if (selectivity) return refuseInput("--selectivity: the analyst's alone (with --analyst)");
    // Depth 5 goes on and depth 4 is refused. The analyst takes even depths too, which is why this
    // test stands after its branch.
    if (depth % 2 == 0) return refuseInput("--depth: must be odd, got %d", depth);
    if (!colorHasMove(position.cells, position.sideToMove))
        return fputs("move: pass\n", toolOut), 0;
    double start = secondsNow();
    RootSearch found;
    {
        // The block ends the display before anything is printed: its destructor joins the drawing
        // thread and wipes the line, so the result does not mix with it on a terminal.
        ProgressDisplay progress(quiet);
        found = searchPositionRoot(position, depth, 0, engineOf(reference));
    }
    double elapsed = secondsNow() - start;
    printSquareLine("move", found.move);
    fprintf(toolOut, "score: %d\nnodes: %lld\ntime: %.3f\n", found.score, found.nodes, elapsed);
    return 0;
}

// Serves two forms of the verb: the analyst's, which needs no level, and the computer's, which
// needs one. The analyst's form is handled whole in the first branch, and the checks after it
// belong to the computer's move.
int runMove(int argc, char** argv) {
    // 0 is a valid value of --ms, so an absent option needs a marker of its own, CLOCK_NOT_PINNED.
    // For level, 0 stands for not given.
    int level = 0, milliseconds = CLOCK_NOT_PINNED, endgame = 0, reference = 0, threads = 0;
    int analyst = 0, depth = 0, selectivity = 0, quiet = 0;
    const OptionSpec options[] = {
        numberOption("--selectivity", "S", 0, ANALYST_MOST_SELECTIVITY, &selectivity),
        numberOption("--level", "L", MIN_LEVEL, toolLimits.level, &level),
        numberOption("--ms", "N", 0, LAST_CLOCK_MILLISECOND, &milliseconds),
        flagOption("--endgame", &endgame),
        flagOption("--reference", &reference),
        numberOption("--threads", "N", 1, toolLimits.threads, &threads),
        flagOption("--analyst", &analyst),
        numberOption("--depth", "D", 1, analystDepthLimit(), &depth),
        flagOption("--quiet", &quiet),
    };
    Position position;
    ParseOutcome outcome = parsePositionVerb(verbSpec("move", options, 2), argc, argv, &position);
    if (outcome != ARGUMENTS_READ) return outcome == HELP_ASKED ? printMoveHelp() : EXIT_BAD_INPUT;
    if (analyst) {
        // Options of the computer's move are refused rather than ignored. Comparing milliseconds
        // with the marker, not with 0, also catches an explicit --ms 0.
        if (level || endgame || reference || milliseconds != CLOCK_NOT_PINNED)
            return refuseInput("--analyst: takes --depth D, not --level, --ms, --endgame or "
                               "--reference");
        fastEngine().setThreads(commandThreads(threads));
        int limit = analystDepthLimit();
        // The default depth is lowered to the limit in force: with a default of 12 and a limit of
        // 10, say, the search would go to 10. A depth that was given has already been held to that
        // limit by the parse.
        int unasked = ANALYST_DEFAULT_DEPTH < limit ? ANALYST_DEFAULT_DEPTH : limit;
        return printAnalystMove(position, depth ? depth : unasked, selectivity);
    }
    // Both belong to the analyst's form. When both are given, the message names --depth.
    if (depth || selectivity)
        return refuseInput("%s: the analyst's alone (with --analyst)",
                           depth ? "--depth" : "--selectivity");
    // The option table cannot mark --level as required, since the analyst's form goes without it,
    // so its absence is found here.
    if (!level) return refuseUsage("move", "missing --level L");
    // The computer may solve every leaf exactly, which the solver cannot do beyond its
    // limit, nor the reference solver on a board whose centre is empty.
    if (endgame && countEmpties(position) > toolLimits.solveEmpties)
        return refuseInput("--endgame: %d empty squares, the solver takes at most %d",
                           countEmpties(position), toolLimits.solveEmpties);
    if (reference && !requireCentreDiscs(position)) return EXIT_BAD_INPUT;
    // The engine is set up only after the options and the board have passed their checks, so a
    // refused command leaves its thread count as it was.
    fastEngine().setThreads(commandThreads(threads));
    // This comes after the checks, so unusable options are refused even on a position where the
    // side to move must pass.
    if (!colorHasMove(position.cells, position.sideToMove))
        return fputs("move: pass\n", toolOut), 0;
    // The clock is settled once, before the decision: the value of --ms if given, otherwise the
    // local milliseconds. Pinning it makes the early random move repeatable.
    MoveRequest request = {position, level, endgame, givenOrLocalMilliseconds(milliseconds),
                           engineOf(reference)};
    double start = secondsNow();
    ComputerMove move;
    {
        // As in search, the inner block wipes the progress line before the results are printed;
        // the measured time includes stopping the display.
        ProgressDisplay progress(quiet);
        move = decideComputerMove(request);
    }
    double elapsed = secondsNow() - start;
    printSquareLine("move", move.square);
    fprintf(toolOut, "depth: %d\nendgame: %d\n", move.depth, move.endgameMode);
    // A move chosen at random has no search behind it, so the score line is left out, while depth,
    // nodes and time are still printed.
    if (move.depth != DEPTH_RANDOM_MOVE) fprintf(toolOut, "score: %d\n", move.score);
    fprintf(toolOut, "nodes: %lld\ntime: %.3f\n", move.nodes, elapsed);
    return 0;
}
