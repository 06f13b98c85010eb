// The verbs of game records and analysis GUIs: nboard, the engine of the NBoard
// protocol on the tool's input and output, and analyze, a game move by move.
#include <stdio.h>
#include <string.h>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/game_analysis.h"
#include "cli/nboard.h"
#include "cli/verbs.h"
#include "rules/clock.h"
#include "rules/game_record.h"

const int GGF_FILE_SIZE = 65536;

static int printNboardHelp() {
    fputs("usage: dovrel-cli nboard\n"
          "An engine for Othello GUIs that speak the NBoard protocol (version 2), on standard\n"
          "input and output: it plays the game's computer at the level nearest to the GUI's\n"
          "depth, and ends at 'quit' or the end of its input.\n",
          toolOut);
    return 0;
}

static int printAnalyzeHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli analyze LIST|GGF-FILE [--level L] [--ms N]\n"
            "For each move of the game: the move played and the computer's choice at level L\n"
            "(%d..%d, default %d), and where the computer solves the game, the exact final disc\n"
            "difference of both for the side to move. LIST is a move list such as f5d6c3d3c4\n"
            "from the standard start (a pass as PA); a file holds one game in GGF.\n"
            "  --ms N   the milliseconds of the clock (0..%d) for the early random move\n",
            MIN_LEVEL, MAX_LEVEL, DEFAULT_LEVEL, LAST_CLOCK_MILLISECOND);
    return 0;
}

int runNboard(int argc, char** argv) {
    Positionals positionals;
    ParseOutcome outcome = parseVerbArguments(verbSpec("nboard", 0), argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ)
        return outcome == HELP_ASKED ? printNboardHelp() : EXIT_BAD_INPUT;
    return runNboardSession(toolIn, toolOut, toolLimits.level);
}

// The game of the argument: the GGF game in the file of that name, else a move list.
// 0 after the error line when it is neither.
static int readGameArgument(const char* argument, GameRecord* record) {
    char error[ERROR_TEXT_SIZE];
    FILE* file = isRegularFile(argument) ? fopen(argument, "r") : 0;
    if (!file) {
        if (parseMoveList(argument, record, error)) return 1;
        refuseInput("%s", error);
        return 0;
    }
    static char text[GGF_FILE_SIZE];
    size_t length = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[length] = 0;
    if (parseGgf(text, record, error)) return 1;
    refuseInput("%s: %s", shown(argument).text, error);
    return 0;
}

static void printAnalysisLine(int index, const GameRecord& record, const MoveAnalysis& analysis) {
    char played[3], choice[3];
    fprintf(toolOut, "%d %s %s", index + 1, colorName(sideToMoveAfter(record, index)),
            recordMoveName(analysis.played, played));
    if (analysis.played == PASS_MOVE) return (void)fputc('\n', toolOut);
    if (analysis.exact) fprintf(toolOut, " %+d", analysis.playedValue);
    fprintf(toolOut, " computer %s", squareName(analysis.choice, choice));
    if (analysis.random) fputs(" random", toolOut);
    if (analysis.exact) fprintf(toolOut, " %+d", analysis.bestValue);
    fputc('\n', toolOut);
}

int runAnalyze(int argc, char** argv) {
    int level = DEFAULT_LEVEL < toolLimits.level ? DEFAULT_LEVEL : toolLimits.level;
    int milliseconds = CLOCK_NOT_PINNED;
    const OptionSpec options[] = {
        numberOption("--level", "L", MIN_LEVEL, toolLimits.level, &level),
        numberOption("--ms", "N", 0, LAST_CLOCK_MILLISECOND, &milliseconds),
    };
    Positionals positionals;
    ParseOutcome outcome =
        parseVerbArguments(verbSpec("analyze", options, 1), argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ)
        return outcome == HELP_ASKED ? printAnalyzeHelp() : EXIT_BAD_INPUT;
    if (positionals.count == 0) return refuseUsage("analyze", "missing LIST or GGF-FILE");
    GameRecord record;
    if (!readGameArgument(positionals.values[0], &record)) return EXIT_BAD_INPUT;
    pinnedMilliseconds = milliseconds;
    fprintf(toolOut, "level: %d\n", level);
    for (int i = 0; i < record.moveCount; i++) {
        MoveAnalysis analysis;
        analyzeRecordMove(record, i, level, &analysis);
        printAnalysisLine(i, record, analysis);
    }
    Position last;
    replayRecord(record, record.moveCount, &last);
    if (gameIsOver(last)) {
        DiscCount count = countDiscs(last.cells);
        fprintf(toolOut, "result: black %d white %d\n", count.black, count.white);
    }
    return 0;
}
