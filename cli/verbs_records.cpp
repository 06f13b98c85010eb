// The verbs of game records and analysis GUIs: nboard, the engine of the NBoard
// protocol on the tool's input and output, and analyze, a game move by move.
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "cli/analyst_value.h"
#include "cli/args.h"
#include "cli/command.h"
#include "cli/game_analysis.h"
#include "cli/nboard.h"
#include "cli/progress.h"
#include "cli/verbs.h"
#include "fast/analyst_search.h"
#include "fast/search_context.h"
#include "fast/threads.h"
#include "rules/clock.h"
#include "rules/game_record.h"
#include "rules/text_lines.h"

// The most a file of games may hold: a server's archive of some 40,000 games.
const long long GAME_FILE_LIMIT = 64LL << 20;
const int MAX_GAME_NUMBER = 1000000000;

static int printNboardHelp() {
    fputs("usage: dovrel-cli nboard [--analyst] [--threads N]\n"
          "An engine for Othello GUIs that speak the NBoard protocol (version 2), on standard\n"
          "input and output: it plays the game's computer at the level nearest to the GUI's\n"
          "depth, and ends at 'quit' or the end of its input. A line that arrives while go,\n"
          "hint or analyze runs stops it; what it found is not sent.\n"
          "  --analyst   the analyst answers go, hint and analyze instead, named\n"
          "              Dovrel-Analyst, searching the GUI's depth itself (values in discs)\n"
          "  --selectivity S   the analyst's selective cut-offs (see search --help)\n",
          toolOut);
    printThreadsOption("the fast engine's search");
    return 0;
}

static int printAnalyzeHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli analyze LIST|GGF-FILE [--level L] [--ms N] [--game K]\n"
            "                          [--quiet]\n"
            "       dovrel-cli analyze LIST|GGF-FILE --analyst [--depth D] [--game K]\n"
            "                          [--quiet] [--threads N]\n"
            "For each move of the game: the move played and the computer's choice at level L\n"
            "(%d..%d, default %d), and where the computer solves the game, the exact final disc\n"
            "difference of both for the side to move. LIST is a move list such as f5d6c3d3c4\n"
            "from the standard start (a pass as PA); a file holds games in GGF (at most\n"
            "%lld bytes), each of several headed by 'game: K'.\n"
            "  --ms N     the milliseconds of the clock (0..%d) for the early random move\n"
            "  --game K   the K-th game of the file alone\n"
            "  --analyst  the analyst's choice instead, searched D plies deep (1..%d,\n"
            "             default %d), both moves valued in discs for the side to move\n"
            "             (whole where solved); the game's computer aside\n"
            "  --selectivity S   the analyst's selective cut-offs (see search --help)\n",
            MIN_LEVEL, MAX_LEVEL, DEFAULT_LEVEL, GAME_FILE_LIMIT, LAST_CLOCK_MILLISECOND,
            ANALYST_MAX_DEPTH, ANALYST_DEFAULT_DEPTH);
    printThreadsOption("the fast engine");
    printQuietOption();
    return 0;
}

int runNboard(int argc, char** argv) {
    int threads = 0, analyst = 0, selectivity = 0;
    const OptionSpec options[] = {
        numberOption("--threads", "N", 1, toolLimits.threads, &threads),
        flagOption("--analyst", &analyst),
        numberOption("--selectivity", "S", 0, ANALYST_MOST_SELECTIVITY, &selectivity),
    };
    Positionals positionals;
    ParseOutcome outcome =
        parseVerbArguments(verbSpec("nboard", options, 0), argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ)
        return outcome == HELP_ASKED ? printNboardHelp() : EXIT_BAD_INPUT;
    if (selectivity && !analyst)
        return refuseInput("--selectivity: the analyst's alone (with --analyst)");
    fastEngine().setThreads(commandThreads(threads));
    setAnalystSelectivity(selectivity);
    return runNboardSession(toolIn, toolOut, toolLimits.level, analyst ? analystDepthLimit() : 0);
}

// The games of the argument: those of the GGF file of that name, else the move list.
struct GameSource {
    std::string text;  // the file's GGF games, its byte-order mark left out
    int count;         // how many games it holds; a move list is one
    GameRecord listed; // the game of a move list
    int fromFile;
};

// A NUL byte in the file would end its text early: refused with the line it stands on.
static int refusesNulByte(const char* path, const std::string& text) {
    TextLines lines;
    startTextLines(&lines, text.data(), text.size());
    for (TextLine line; nextTextLine(&lines, &line);) {
        size_t at = nulBytePosition(line.begin, line.length);
        if (at)
            return refuseInput("%s:%d: a NUL byte at %d", shown(path).text, line.number, (int)at),
                   1;
    }
    return 0;
}

// Every game of the file checked, and counted; 0 after the error line.
static int readGameFile(const char* path, GameSource* source) {
    if (!readInputFile(path, "a file of games", GAME_FILE_LIMIT, &source->text)) return 0;
    if (refusesNulByte(path, source->text)) return 0;
    if (startsWithByteOrderMark(source->text.data(), source->text.size()))
        source->text.erase(0, BYTE_ORDER_MARK_SIZE);
    source->count = 0;
    const char* p = source->text.c_str();
    do {
        GameRecord record;
        char error[ERROR_TEXT_SIZE];
        if (!parseNextGgf(&p, &record, error)) {
            if (source->count == 0) return refuseInput("%s: %s", shown(path).text, error), 0;
            return refuseInput("%s: game %d: %s", shown(path).text, source->count + 1, error), 0;
        }
        source->count++;
    } while (ggfTextHasMore(p));
    return 1;
}

// A path that names anything is read as a file (a directory or a device is refused as
// solve --obf refuses it); any other argument is a move list. 0 after the error line.
static int readGameSource(const char* argument, GameSource* source) {
    source->fromFile = 0;
    source->count = 1;
    if (!*argument) return refuseUsage("analyze", "empty LIST or GGF-FILE"), 0;
    struct stat status;
    if (stat(argument, &status) == 0) {
        source->fromFile = 1;
        return readGameFile(argument, source);
    }
    char error[ERROR_TEXT_SIZE];
    if (parseMoveList(argument, &source->listed, error)) return 1;
    refuseInput("%s", error);
    return 0;
}

// The source's games in order, each read once from where the last one ended.
struct GameWalk {
    const GameSource* source;
    const char* next; // the text after the game read last
};

static GameWalk gameWalkOf(const GameSource& source) {
    GameWalk walk = {&source, source.text.c_str()};
    return walk;
}

// The source's next game (a move list is its one game).
static GameRecord nextGame(GameWalk* walk) {
    if (!walk->source->fromFile) return walk->source->listed;
    GameRecord record;
    char error[ERROR_TEXT_SIZE];
    parseNextGgf(&walk->next, &record, error); // checked before
    return record;
}

static void printAnalysisLine(int index, const GameRecord& record, const MoveAnalysis& analysis) {
    char played[3], choice[3];
    wipeProgressLine();
    fprintf(toolOut, "%d %s %s", index + 1, colorName(sideToMoveAfter(record, index)),
            recordMoveName(analysis.played, played));
    if (analysis.played == PASS_MOVE) return (void)fputc('\n', toolOut);
    if (analysis.exact) fprintf(toolOut, " %+d", analysis.playedValue);
    fprintf(toolOut, " computer %s", squareName(analysis.choice, choice));
    if (analysis.random) fputs(" random", toolOut);
    if (analysis.exact) fprintf(toolOut, " %+d", analysis.bestValue);
    fputc('\n', toolOut);
}

// An analyst's value as analyze prints it: signed, in discs.
static void printAnalystValue(const AnalystResult& found) {
    char value[ANALYST_VALUE_TEXT_SIZE];
    analystValueText(found.units, found.exact, value);
    fprintf(toolOut, " %s%s", value[0] == '-' ? "" : "+", value);
}

static void printAnalystAnalysisLine(int index, const GameRecord& record,
                                     const AnalystMoveAnalysis& analysis) {
    char played[3], choice[3];
    wipeProgressLine();
    fprintf(toolOut, "%d %s %s", index + 1, colorName(sideToMoveAfter(record, index)),
            recordMoveName(analysis.played, played));
    if (analysis.played == PASS_MOVE) return (void)fputc('\n', toolOut);
    printAnalystValue(analysis.value);
    fprintf(toolOut, " analyst %s", squareName(analysis.choice, choice));
    printAnalystValue(analysis.best);
    fputc('\n', toolOut);
}

// How a game is analysed: by the computer at a level, or by the analyst at a depth.
struct AnalysisSettings {
    int analyst;
    int level, milliseconds; // the computer's
    int depth;               // the analyst's
};

static void analyzeGame(const GameRecord& record, const AnalysisSettings& settings) {
    for (int i = 0; i < record.moveCount; i++) {
        if (settings.analyst) {
            printAnalystAnalysisLine(i, record,
                                     analystAnalysisOfRecordMove(record, i, settings.depth));
            continue;
        }
        MoveAnalysis analysis;
        analyzeRecordMove(record, i, settings.level,
                          givenOrLocalMilliseconds(settings.milliseconds), &analysis);
        printAnalysisLine(i, record, analysis);
    }
    Position last;
    replayRecord(record, record.moveCount, &last);
    if (gameIsOver(last)) {
        DiscCount count = countDiscs(last.cells);
        fprintf(toolOut, "result: black %d white %d\n", count.black, count.white);
    }
}

// The analyst's settings checked against the computer's: 0 after the error line.
static int readAnalystSettings(AnalysisSettings* settings, int levelGiven, int selectivity) {
    if (!settings->analyst) {
        if (settings->depth || selectivity)
            return refuseInput("%s: the analyst's alone (with --analyst)",
                               settings->depth ? "--depth" : "--selectivity"),
                   0;
        return 1;
    }
    if (levelGiven || settings->milliseconds != CLOCK_NOT_PINNED)
        return refuseInput("--analyst: takes --depth D, not --level or --ms"), 0;
    int limit = analystDepthLimit();
    if (!settings->depth)
        settings->depth = ANALYST_DEFAULT_DEPTH < limit ? ANALYST_DEFAULT_DEPTH : limit;
    setAnalystSelectivity(selectivity);
    return 1;
}

int runAnalyze(int argc, char** argv) {
    AnalysisSettings settings = {0, 0, CLOCK_NOT_PINNED, 0};
    int game = 0, quiet = 0, selectivity = 0, threads = 0;
    const OptionSpec options[] = {
        numberOption("--level", "L", MIN_LEVEL, toolLimits.level, &settings.level),
        numberOption("--ms", "N", 0, LAST_CLOCK_MILLISECOND, &settings.milliseconds),
        numberOption("--game", "K", 1, MAX_GAME_NUMBER, &game),
        flagOption("--quiet", &quiet),
        flagOption("--analyst", &settings.analyst),
        numberOption("--depth", "D", 1, analystDepthLimit(), &settings.depth),
        numberOption("--selectivity", "S", 0, ANALYST_MOST_SELECTIVITY, &selectivity),
        numberOption("--threads", "N", 1, toolLimits.threads, &threads),
    };
    Positionals positionals;
    ParseOutcome outcome =
        parseVerbArguments(verbSpec("analyze", options, 1), argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ)
        return outcome == HELP_ASKED ? printAnalyzeHelp() : EXIT_BAD_INPUT;
    int levelGiven = settings.level != 0;
    if (!readAnalystSettings(&settings, levelGiven, selectivity)) return EXIT_BAD_INPUT;
    if (!levelGiven)
        settings.level = DEFAULT_LEVEL < toolLimits.level ? DEFAULT_LEVEL : toolLimits.level;
    fastEngine().setThreads(commandThreads(threads));
    if (positionals.count == 0) return refuseUsage("analyze", "missing LIST or GGF-FILE");
    GameSource source;
    if (!readGameSource(positionals.values[0], &source)) return EXIT_BAD_INPUT;
    if (game > source.count)
        return refuseInput("--game %d: %s holds %d game%s", game, shown(positionals.values[0]).text,
                           source.count, source.count == 1 ? "" : "s");
    if (settings.analyst)
        fprintf(toolOut, "depth: %d\n", settings.depth);
    else
        fprintf(toolOut, "level: %d\n", settings.level);
    GameWalk walk = gameWalkOf(source);
    ProgressDisplay progress(quiet, game || source.count == 1 ? 0 : "games", source.count);
    for (int number = 1; number <= (game ? game : source.count); number++) {
        GameRecord record = nextGame(&walk);
        if (game && number != game) continue;
        // Each game of several is headed by its number.
        wipeProgressLine();
        if (game || source.count > 1) fprintf(toolOut, "game: %d\n", number);
        analyzeGame(record, settings);
        progress.setDone(number);
    }
    return 0;
}
