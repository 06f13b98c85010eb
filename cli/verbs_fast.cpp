// The verbs verify and bench: the fast engine checked against the reference engine
// on positions from random games, and both timed on fixed positions.
#include <stdio.h>
#include <string.h>

#include "cli/args.h"
#include "cli/verbs.h"
#include "fast/verify.h"
#include "rules/board.h"

static const char* const VERIFY_HELP =
    "usage: dovrel-cli verify --positions N --seed S [--deep-every K] [--solve-empties E]\n"
    "                         [--games G]\n"
    "Compares the fast engine with the reference engine on N positions from random games\n"
    "(5 to 63 discs), the side to move as the computer. On every position: the evaluation\n"
    "and the stability of every disc; the root search (result, depth, best move and\n"
    "score) at depths 1, 3 and 5; the computer's move at one of the levels 1 to 3 in turn;\n"
    "with at most E empties (default 14) the exact solve and the computer's move at level\n"
    "1 or 2 in endgame mode. On every K-th position (default 8; 0 for none), or the next\n"
    "one whose reference depth-5 search took under 20000 nodes, alternately depth 7 and\n"
    "the computer's move at level 4. Then G whole games (default 8) at levels 1 to 4 in\n"
    "turn, the human's moves drawn at random.\n"
    "Prints the agreements and disagreements of each check; exit status 1 on any\n"
    "disagreement, each of which is described on stderr.\n";

int runVerify(int argc, char** argv) {
    long long positions = -1;
    int seed = -1, deepEvery = DEFAULT_DEEP_EVERY, solveEmpties = DEFAULT_SOLVE_EMPTIES, games = 8;
    for (int i = 0; i < argc; i++) {
        if (isHelpOption(argv[i])) return fputs(VERIFY_HELP, stdout), 0;
        if (!strcmp(argv[i], "--positions"))
            positions = parseIntValue("--positions", optionValue(argc, argv, &i), 0, 100000000);
        else if (!strcmp(argv[i], "--seed"))
            seed = parseIntValue("--seed", optionValue(argc, argv, &i), 0, 2000000000);
        else if (!strcmp(argv[i], "--deep-every"))
            deepEvery = parseIntValue("--deep-every", optionValue(argc, argv, &i), 0, 100000000);
        else if (!strcmp(argv[i], "--solve-empties"))
            solveEmpties = parseIntValue("--solve-empties", optionValue(argc, argv, &i), 0, 20);
        else if (!strcmp(argv[i], "--games"))
            games = parseIntValue("--games", optionValue(argc, argv, &i), 0, 100000);
        else
            failInput("verify: unknown argument '%s'", argv[i]);
    }
    if (positions < 0) failInput("verify: missing --positions N");
    if (seed < 0) failInput("verify: missing --seed S");

    VerifyTally tally = {};
    unsigned state = (unsigned)seed;
    for (long long p = 0; p < positions; p++)
        verifyNextPosition(&state, p, deepEvery, solveEmpties, &tally);
    verifyWholeGames((unsigned)seed, games, &tally);

    long long agreed = 0, differed = 0;
    for (int k = 0; k < CHECK_KINDS; k++) {
        printf("%s: %lld agree, %lld differ\n", CHECK_NAMES[k], tally.agreed[k], tally.differed[k]);
        agreed += tally.agreed[k];
        differed += tally.differed[k];
    }
    printf("positions: %lld\nagreements: %lld\ndisagreements: %lld\n", positions, agreed, differed);
    return differed ? 1 : 0;
}

int runBench(int, char**) { failInput("bench: not available yet"); }
