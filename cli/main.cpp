// dovrel-cli: evaluates, searches, solves and plays Othello positions with the
// engine of the Dovrel game.
#include <stdio.h>
#include <string.h>

#include "cli/args.h"
#include "cli/verbs.h"

static const char* const USAGE =
    "usage: dovrel-cli VERB [ARGS]\n"
    "\n"
    "POSITION is 64 characters for a1, b1, ... h8 row by row (X or * black, O white,\n"
    "- or . empty), then white space and the side to move (X or O), in one argument.\n"
    "\n"
    "verbs:\n"
    "  eval POSITION                   heuristic score, the side to move as the computer\n"
    "  search POSITION --depth D       midgame search of odd depth D (1..15)\n"
    "  move POSITION --level L         the move the computer plays at level L (1..8)\n"
    "  solve POSITION [--all]          exact final disc difference under perfect play\n"
    "  play [--level L] [--computer-black]\n"
    "                                  a game against the computer in the terminal\n"
    "  verify --positions N --seed S   compares the fast engine with the reference\n"
    "  bench                           times the engine on fixed positions\n"
    "\n"
    "Run dovrel-cli VERB --help for the options of a verb.\n";

int main(int argc, char** argv) {
    if (argc < 2) failInput("missing verb (try --help)");
    const char* verb = argv[1];
    if (isHelpOption(verb)) {
        fputs(USAGE, stdout);
        return 0;
    }
    argc -= 2;
    argv += 2;
    if (!strcmp(verb, "eval")) return runEval(argc, argv);
    if (!strcmp(verb, "search")) return runSearch(argc, argv);
    if (!strcmp(verb, "move")) return runMove(argc, argv);
    if (!strcmp(verb, "solve")) return runSolve(argc, argv);
    if (!strcmp(verb, "play")) return runPlay(argc, argv);
    if (!strcmp(verb, "verify")) return runVerify(argc, argv);
    if (!strcmp(verb, "bench")) return runBench(argc, argv);
    failInput("unknown verb '%s' (try --help)", verb);
}
