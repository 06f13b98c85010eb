/*
 * Dispatches a command line to the function of its verb. The first argument is compared with the
 * help flags, then with a table of names, and the function found gets the remaining arguments and
 * supplies the exit status. A missing or unknown verb returns what refuseUsage gives.
 */
#include "cli/tool.h"

#include <string.h>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/verbs.h"
#include "rules/board.h"

struct VerbEntry {
    const char* name;
    int (*run)(int argc, char** argv);
};

// Names match exactly, case included. The usage text is not built from this table, so a new verb
// needs a row here and its own lines in printUsage.
static const VerbEntry VERBS[] = {
    {"eval", runEval},   {"search", runSearch}, {"move", runMove},
    {"solve", runSolve}, {"play", runPlay},     {"verify", runVerify},
    {"bench", runBench}, {"nboard", runNboard}, {"analyze", runAnalyze},
};

// The limits printed are the fixed constants, not the toolLimits that runPlay applies to its level
// option.
static int printUsage() {
    fprintf(toolOut,
            "usage: dovrel-cli VERB [ARGS]\n"
            "\n"
            "POSITION is 64 characters for a1, b1, ... h8 row by row (X or * black, O white,\n"
            "- or . empty), then white space and the side to move (X or O), in one argument\n"
            "or as two.\n"
            "\n"
            "verbs:\n"
            "  eval POSITION                   heuristic score, the side to move as the computer\n"
            "  search POSITION --depth D       midgame search of odd depth D (1..%d)\n"
            "  move POSITION --level L         the move the computer plays at level L (%d..%d)\n"
            "  solve POSITION [--all]          exact final disc difference under perfect play\n"
            "  play [--level L] [--computer-black | --moves LIST]\n"
            "                                  a game against the computer in the terminal\n"
            "  verify --positions N --seed S   compares the fast engine with the reference\n"
            "  bench                           times the engine on fixed positions\n"
            "  analyze LIST|GGF-FILE [--level L]\n"
            "                                  the moves of a game against the computer's choices\n"
            "  nboard                          an engine for GUIs of the NBoard protocol\n"
            "\n"
            "Run dovrel-cli VERB --help for the options of a verb.\n",
            MAX_SEARCH_DEPTH, MIN_LEVEL, MAX_LEVEL);
    return 0;
}

int runTool(int argc, char** argv) {
    // Must come before argv[0] is read, since an empty command line has no verb there.
    if (argc < 1) return refuseUsage("", "missing verb");
    const char* verb = argv[0];
    if (!strcmp(verb, "-h") || !strcmp(verb, "--help")) return printUsage();
    // The verb itself is dropped: for "solve POSITION --all" runSolve gets two arguments, the
    // position first.
    for (const VerbEntry& entry : VERBS)
        if (!strcmp(verb, entry.name)) return entry.run(argc - 1, argv + 1);
    return refuseUsage("", "unknown verb '%s'", shown(verb).text);
}
