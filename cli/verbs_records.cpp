// The verbs of game records and analysis GUIs: nboard, the engine of the NBoard
// protocol on standard input and output, and analyze, a game move by move.
#include <stdio.h>
#include <string.h>

#include "cli/args.h"
#include "cli/game_analysis.h"
#include "cli/nboard.h"
#include "cli/verbs.h"
#include "rules/clock.h"
#include "rules/game_record.h"

static const char* const NBOARD_HELP =
    "usage: dovrel-cli nboard\n"
    "An engine for Othello GUIs that speak the NBoard protocol (version 2), on standard\n"
    "input and output: it plays the game's computer at the level nearest to the GUI's depth.\n";
static const char* const ANALYZE_HELP =
    "usage: dovrel-cli analyze LIST|GGF-FILE [--level L] [--ms N]\n"
    "For each move of the game: the move played and the computer's choice at level L\n"
    "(1..8, default 4), and where the computer solves the game, the exact final disc\n"
    "difference of both for the side to move. LIST is a move list such as f5d6c3d3c4\n"
    "from the standard start (a pass as PA); a file holds one game in GGF.\n"
    "  --ms N   the milliseconds of the clock (0..999) for the early random move\n";

const int GGF_FILE_SIZE = 65536;

int runNboard(int argc, char** argv) {
    for (int i = 0; i < argc; i++) {
        if (isHelpOption(argv[i])) return fputs(NBOARD_HELP, stdout), 0;
        failInput("nboard: unexpected argument '%s'", argv[i]);
    }
    return runNboardSession(stdin, stdout);
}

// The game of the argument: the GGF game in the file of that name, else a move list.
static GameRecord readGameArgument(const char* argument) {
    GameRecord record;
    char error[ERROR_TEXT_SIZE];
    FILE* file = fopen(argument, "r");
    if (!file) {
        if (!parseMoveList(argument, &record, error)) failInput("%s", error);
        return record;
    }
    static char text[GGF_FILE_SIZE];
    size_t length = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[length] = 0;
    if (!parseGgf(text, &record, error)) failInput("%s: %s", argument, error);
    return record;
}

static void printAnalysisLine(int index, const GameRecord& record, const MoveAnalysis& analysis) {
    char played[3], choice[3];
    printf("%d %s ", index + 1, colorName(sideToMoveAfter(record, index)));
    if (analysis.played == PASS_MOVE) return (void)puts("PA");
    fputs(squareName(analysis.played, played), stdout);
    if (analysis.exact) printf(" %+d", analysis.playedValue);
    printf(" computer %s", squareName(analysis.choice, choice));
    if (analysis.random) fputs(" random", stdout);
    if (analysis.exact) printf(" %+d", analysis.bestValue);
    putchar('\n');
}

int runAnalyze(int argc, char** argv) {
    const char* game = 0;
    int level = DEFAULT_LEVEL;
    for (int i = 0; i < argc; i++) {
        if (isHelpOption(argv[i])) return fputs(ANALYZE_HELP, stdout), 0;
        if (!strcmp(argv[i], "--level"))
            level = parseIntValue("--level", optionValue(argc, argv, &i), MIN_LEVEL, MAX_LEVEL);
        else if (!strcmp(argv[i], "--ms"))
            pinnedMilliseconds = parseIntValue("--ms", optionValue(argc, argv, &i), 0, 999);
        else if (isOption(argv[i]))
            failInput("analyze: unknown option '%s'", argv[i]);
        else if (game)
            failInput("analyze: unexpected argument '%s'", argv[i]);
        else
            game = argv[i];
    }
    if (!game) failInput("analyze: missing LIST or GGF-FILE (try --help)");
    GameRecord record = readGameArgument(game);
    printf("level: %d\n", level);
    for (int i = 0; i < record.moveCount; i++) {
        MoveAnalysis analysis;
        analyzeRecordMove(record, i, level, &analysis);
        printAnalysisLine(i, record, analysis);
    }
    Position last;
    replayRecord(record, record.moveCount, &last);
    if (!colorHasMove(BLACK) && !colorHasMove(WHITE)) {
        DiscCount count = countDiscs();
        printf("result: black %d white %d\n", count.black, count.white);
    }
    return 0;
}
