// The verb verify: the fast engine checked against the reference engine on positions
// from random games and on whole games.
#include <stdio.h>
#include <string.h>

#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/verbs.h"
#include "fast/processor.h"
#include "fast/search_context.h"
#include "fast/threads.h"
#include "verify/verify.h"

// Checks the fast engine against the reference engine and turns the outcome into text and an exit
// status. The arguments are parsed and the copy name resolved before the engine is touched, so a
// refused command leaves its settings alone. The checks on random positions and on whole games
// then add to one shared tally, which is printed per check and summed. The engine copy is
// process-wide state: it is switched before the checks and put back after the report.
const int DEFAULT_VERIFY_GAMES = 8;
// Bounds both --positions and --deep-every.
const int MAX_VERIFY_POSITIONS = 100000000;
// Fits a 32-bit int, whose largest value is 2147483647, so the seed is read as an int and cast to
// unsigned without change.
const int MAX_VERIFY_SEED = 2000000000;
// Stays below MAX_SOLVER_EMPTIES (32), the count beyond which the exact solvers end the program.
const int MAX_VERIFY_SOLVE_EMPTIES = 20;
const int MAX_VERIFY_GAMES = 100000;

// The copies this program holds, preferred first: "avx2, popcount, anyCpu".
static std::string copyNames() {
    std::string names;
    for (int i = 0; i < engineCopyCount(); i++) {
        if (i) names += ", ";
        names += engineCopyAt(i)->name;
    }
    return names;
}

// The index of the copy named; -1 (with the reason told) when this program holds no
// such copy or this processor cannot run it.
static int copyIndexNamed(const char* name) {
    for (int i = 0; i < engineCopyCount(); i++) {
        if (strcmp(engineCopyAt(i)->name, name) != 0) continue;
        if (engineCopyRunsHere(i)) return i;
        refuseInput("this processor cannot run the copy %s", name);
        return -1;
    }
    // Reached only when no name matched, since a match returns from inside the loop. The string
    // from copyNames() lives until the call ends, so its c_str() may be passed directly.
    refuseUsage("verify", "no copy %s in this program (it holds %s)", shown(name).text,
                copyNames().c_str());
    return -1;
}

static int printVerifyHelp() {
    // The arguments must keep the order and types of the conversions in the text: the node limit
    // is the one %lld, and the last two are strings.
    fprintf(toolOut,
            "usage: dovrel-cli verify --positions N --seed S [--deep-every K] [--solve-empties "
            "E]\n"
            "                         [--games G] [--threads T] [--copy NAME]\n"
            "Compares the fast engine with the reference engine on N positions from random "
            "games\n"
            "(5 to 63 discs), the side to move as the computer. On every position: the "
            "evaluation\n"
            "and the stability of every disc; the root search (result, depth, best move and\n"
            "score) at depths 1, 3 and 5; the computer's move at one of the levels 1 to 3 in "
            "turn;\n"
            "with at most E empties (default %d, at most %d) the exact solve and the "
            "computer's\n"
            "move at level 1 or 2 in endgame mode. On every K-th position (default %d; 0 for\n"
            "none), or the next one whose reference depth-5 search took under %lld nodes,\n"
            "in turn depth 7 and the computer's move at level 4 and at level 5. Then G whole\n"
            "games (default %d) at levels 1 to %d in turn, the human's moves drawn at random.\n"
            "The fast engine runs on T threads (1..%d; by default %d here,\n"
            "%s),\n"
            "with the copy of its hot code named (%s;\n"
            "default the first that this processor runs).\n"
            "Prints the copy, the agreements and disagreements of each check; exit status 1 on\n"
            "any disagreement, each of which is described on stderr.\n",
            DEFAULT_SOLVE_EMPTIES, MAX_VERIFY_SOLVE_EMPTIES, DEFAULT_DEEP_EVERY,
            DEEP_CHECK_NODE_LIMIT, DEFAULT_VERIFY_GAMES, WHOLE_GAME_LEVELS, MAX_SEARCH_THREADS,
            defaultCommandThreads(), THREADS_DEFAULT_TEXT, copyNames().c_str());
    return 0;
}

// Returns 0 when every check agreed or help was asked, 1 on any disagreement, and EXIT_BAD_INPUT
// for refused arguments.
int runVerify(int argc, char** argv) {
    int positions = 0, seed = 0, deepEvery = DEFAULT_DEEP_EVERY;
    int solveEmpties = DEFAULT_SOLVE_EMPTIES, games = DEFAULT_VERIFY_GAMES, threads = 0;
    const char* copyName = 0;
    const OptionSpec options[] = {
        requiredNumberOption("--positions", "N", 0, MAX_VERIFY_POSITIONS, &positions),
        requiredNumberOption("--seed", "S", 0, MAX_VERIFY_SEED, &seed),
        numberOption("--deep-every", "K", 0, MAX_VERIFY_POSITIONS, &deepEvery),
        numberOption("--solve-empties", "E", 0, MAX_VERIFY_SOLVE_EMPTIES, &solveEmpties),
        numberOption("--games", "G", 0, MAX_VERIFY_GAMES, &games),
        numberOption("--threads", "T", 1, MAX_SEARCH_THREADS, &threads),
        textOption("--copy", "NAME", &copyName),
    };
    Positionals positionals;
    ParseOutcome outcome =
        parseVerbArguments(verbSpec("verify", options, 0), argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ)
        return outcome == HELP_ASKED ? printVerifyHelp() : EXIT_BAD_INPUT;
    int copyBefore = fastEngine().engineCopyInUse();
    // Without --copy the copy in use stays, so the restore at the end changes nothing.
    int copy = copyName ? copyIndexNamed(copyName) : copyBefore;
    if (copy < 0) return EXIT_BAD_INPUT;
    // Stops only after the arguments and the copy name have been checked, so bad input is still
    // refused where batches do not run.
    if (!toolLimits.runsBatches) return 0;
    fastEngine().useEngineCopy(copy);
    fastEngine().setThreads(threads);
    fprintf(toolOut, "copy: %s\n", engineCopyAt(copy)->name);

    VerifyTally tally = {};
    // Passed by address to each position check, so the random sequence runs on from one position
    // to the next.
    unsigned state = (unsigned)seed;
    for (long long p = 0; p < positions; p++)
        verifyNextPosition(&state, p, deepEvery, solveEmpties, &tally);
    // Starts from the seed itself, not from the advanced state, so the number of positions does
    // not change what the games are given.
    verifyWholeGames((unsigned)seed, games, &tally);

    long long agreed = 0, differed = 0;
    for (int k = 0; k < CHECK_KINDS; k++) {
        fprintf(toolOut, "%s: %lld agree, %lld differ\n", CHECK_NAMES[k], tally.agreed[k],
                tally.differed[k]);
        agreed += tally.agreed[k];
        differed += tally.differed[k];
    }
    // Agreements and disagreements count single checks, not positions, so their sum need not equal
    // the positions line.
    fprintf(toolOut, "positions: %d\nagreements: %lld\ndisagreements: %lld\n", positions, agreed,
            differed);
    fastEngine().useEngineCopy(copyBefore); // the tool may run again in this process
    return differed ? 1 : 0;
}
