#include "cli/nboard.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "cli/analyst_value.h"
#include "cli/disc_value.h"
#include "cli/game_analysis.h"
#include "verify/seconds.h"
#include "engine/computer.h"
#include "engine/move_values.h"
#include "engine/search.h"
#include "fast/search_context.h"
#include "rules/game_record.h"
#include "rules/notation.h"
#include "rules/clock.h"
#include "rules/printable.h"

const int NBOARD_VERSION = 2;
const int MAX_NBOARD_DEPTH = 60; // no line of the game is longer
const int MAX_HINT_MOVES = MAX_ROOT_MOVES;
const int WORD_SIZE = 24;
const long LARGEST_NUMBER = 2000000000L; // pings and contempt: whole numbers of an int

static const char* const NO_POSITION_TEXT = "no position until the next set game";

NboardEngine newNboardEngine(int maxLevel) {
    NboardEngine engine;
    startStandardRecord(&engine.game);
    engine.maxLevel = maxLevel;
    engine.level = DEFAULT_LEVEL < maxLevel ? DEFAULT_LEVEL : maxLevel;
    engine.hasPosition = 1;
    engine.analyst = 0;
    engine.analystDepth = ANALYST_DEFAULT_DEPTH;
    engine.analystMaxDepth = ANALYST_MAX_DEPTH;
    return engine;
}

// The text of a line as it may stand in an answer.
struct Shown {
    char text[PRINTABLE_TEXT_SIZE];
};
static Shown shownText(const char* text) {
    Shown shown;
    printableText(text, shown.text);
    return shown;
}

// Every answer is flushed at once: the GUI reads through a pipe and waits for it.
static void sendLine(FILE* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vfprintf(out, format, args);
    va_end(args);
    fputc('\n', out);
    fflush(out);
}

static void refuse(FILE* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    fputs("status error: ", out);
    vfprintf(out, format, args);
    va_end(args);
    fputc('\n', out);
    fflush(out);
}

// The refusal of a line that changes the game: the engine's game is dropped with it.
static void refuseGameChange(NboardEngine* engine, FILE* out, const char* command,
                             const char* reason) {
    engine->hasPosition = 0;
    refuse(out, "%s: %s; %s", command, reason, NO_POSITION_TEXT);
}

// Copies the first word of text into word (cut to WORD_SIZE) and returns what follows
// it, white space skipped.
static const char* firstWord(const char* text, char* word) {
    int length = 0;
    for (; *text && !isspace((unsigned char)*text); text++)
        if (length < WORD_SIZE - 1) word[length++] = *text;
    word[length] = 0;
    return skipSpaces(text);
}

// 1 when text is one whole number within lo..hi.
static int parseWholeNumber(const char* text, long lo, long hi, long* value) {
    char* end;
    long parsed = strtol(text, &end, 10);
    if (end == text || *skipSpaces(end) || parsed < lo || parsed > hi) return 0;
    *value = parsed;
    return 1;
}

// The level whose depth 2L - 1 lies nearest to the depth; of two as near, the deeper.
static int levelForDepth(int depth, int maxLevel) {
    int level = depth / 2 + 1;
    return level > maxLevel ? maxLevel : level;
}

// The game's last position, on a board of its own.
static Position lastGamePosition(const NboardEngine& engine) {
    Position position;
    replayRecord(engine.game, engine.game.moveCount, &position);
    return position;
}

static const char* engineName(const NboardEngine& engine) {
    return engine.analyst ? NBOARD_ANALYST_NAME : NBOARD_NAME;
}

static void answerVersion(const NboardEngine& engine, const char* arguments, FILE* out) {
    long version;
    if (!parseWholeNumber(arguments, 1, LARGEST_NUMBER, &version))
        return refuse(out, "nboard: expected the protocol version, got '%s'",
                      shownText(arguments).text);
    sendLine(out, "set myname %s", engineName(engine));
    if (version != NBOARD_VERSION)
        sendLine(out, "status %s speaks protocol version %d, not %ld", engineName(engine),
                 NBOARD_VERSION, version);
}

static void answerSet(NboardEngine* engine, const char* arguments, FILE* out) {
    char name[WORD_SIZE];
    const char* value = firstWord(arguments, name);
    long number;
    if (!strcmp(name, "depth")) {
        if (!parseWholeNumber(value, 1, MAX_NBOARD_DEPTH, &number))
            return refuse(out, "set depth: expected a whole number from 1 to %d, got '%s'",
                          MAX_NBOARD_DEPTH, shownText(value).text);
        engine->level = levelForDepth((int)number, engine->maxLevel);
        engine->analystDepth =
            number < engine->analystMaxDepth ? (int)number : engine->analystMaxDepth;
    } else if (!strcmp(name, "contempt")) {
        // Draws are scored 0 by the engine whatever the GUI asks.
        if (!parseWholeNumber(value, -LARGEST_NUMBER, LARGEST_NUMBER, &number))
            return refuse(out, "set contempt: expected a whole number, got '%s'",
                          shownText(value).text);
    } else if (!strcmp(name, "game")) {
        GameRecord game;
        char error[ERROR_TEXT_SIZE];
        if (!parseGgf(value, &game, error))
            return refuseGameChange(engine, out, "set game", error);
        engine->game = game;
        engine->hasPosition = 1;
    } else {
        refuse(out, "set: unknown setting '%s'", shownText(name).text);
    }
}

// "move F5" or "move F5/eval/time": the square is what stands before the first '/';
// what follows it (the GUI's eval, written in its locale, and its time) is not read.
static int parseMoveArgument(const char* text, int* move) {
    return strcspn(text, "/") == 2 && parseRecordMove(text, move);
}

static void answerMove(NboardEngine* engine, const char* arguments, FILE* out) {
    if (!engine->hasPosition) return refuse(out, "move: %s", NO_POSITION_TEXT);
    int move;
    char error[ERROR_TEXT_SIZE];
    if (!parseMoveArgument(arguments, &move)) {
        snprintf(error, sizeof error, "expected a square such as f5 or PA, got '%s'",
                 shownText(arguments).text);
        return refuseGameChange(engine, out, "move", error);
    }
    if (!appendRecordMove(&engine->game, move, error)) refuseGameChange(engine, out, "move", error);
}

static void answerPing(const char* arguments, FILE* out) {
    long number;
    if (!parseWholeNumber(arguments, -LARGEST_NUMBER, LARGEST_NUMBER, &number))
        return refuse(out, "ping: expected a whole number, got '%s'", shownText(arguments).text);
    sendLine(out, "pong %ld", number);
}

// The checks that go, hint and analyze share: no argument where none belongs, and a
// game that is not over where a move is asked for.
static int refusesArguments(const char* command, const char* arguments, FILE* out) {
    if (!*arguments) return 0;
    refuse(out, "%s: takes nothing after it, got '%s'", command, shownText(arguments).text);
    return 1;
}

// No move where the game is over or unknown.
static int refusesFinishedGame(const NboardEngine& engine, const char* command, FILE* out) {
    if (!engine.hasPosition) {
        refuse(out, "%s: %s", command, NO_POSITION_TEXT);
        return 1;
    }
    if (!gameIsOver(lastGamePosition(engine))) return 0;
    refuse(out, "%s: the game is over", command);
    return 1;
}

static void sendThinking(const NboardEngine& engine, FILE* out) {
    if (engine.analyst)
        sendLine(out, "status %s is thinking at depth %d", NBOARD_ANALYST_NAME, engine.analystDepth);
    else
        sendLine(out, "status %s is thinking at level %d", NBOARD_NAME, engine.level);
    clearEngineNodes();
}

static void sendNodeStats(FILE* out, double start) {
    sendLine(out, "nodestats %lld %.2f", fastEngineNodes(), secondsNow() - start);
}

// The end of every answer that began with sendThinking: the GUI shows the last status
// line until another comes.
static void sendWaiting(const NboardEngine& engine, FILE* out) {
    sendLine(out, "status %s is waiting", engineName(engine));
}

// A search stopped because the GUI sent another line: what it found is no answer (the
// GUI has moved on and asks again), so only the status goes back to waiting.
static int answerStopped(const NboardEngine& engine, FILE* out) {
    if (!fastEngine().stopRequested()) return 0;
    sendWaiting(engine, out);
    return 1;
}

// The analyst's move at the GUI's depth, its value in discs.
static void answerAnalystGo(const NboardEngine& engine, const Position& position, double start,
                            FILE* out) {
    AnalystResult found = analystSearchOfPosition(position, engine.analystDepth);
    if (answerStopped(engine, out)) return;
    char name[3], value[ANALYST_VALUE_TEXT_SIZE];
    analystValueText(found.units, found.exact, value);
    sendLine(out, "nodestats %lld %.2f", found.nodes, secondsNow() - start);
    sendLine(out, "=== %s/%s/%.2f", squareName(found.move, name), value, secondsNow() - start);
    sendWaiting(engine, out);
}

static void answerGo(const NboardEngine& engine, const char* arguments, FILE* out) {
    if (refusesArguments("go", arguments, out) || refusesFinishedGame(engine, "go", out)) return;
    sendThinking(engine, out);
    double start = secondsNow();
    Position position = lastGamePosition(engine);
    if (!colorHasMove(position.cells, position.sideToMove)) {
        sendNodeStats(out, start);
        sendLine(out, "=== PA");
        return sendWaiting(engine, out);
    }
    if (engine.analyst) return answerAnalystGo(engine, position, start, out);
    MoveRequest request = {position, engine.level, planDepthFor(position, engine.level).enterEndgame,
                           localMilliseconds(), FAST_ENGINE};
    ComputerMove move = decideComputerMove(request);
    if (answerStopped(engine, out)) return;
    double seconds = secondsNow() - start;
    char name[3], value[DISC_VALUE_TEXT_SIZE] = "";
    // A move drawn from the clock has no value.
    if (move.depth != DEPTH_RANDOM_MOVE) discValueText(move.score, move.endgameMode, value);
    sendNodeStats(out, start);
    sendLine(out, "=== %s/%s/%.2f", squareName(move.square, name), value, seconds);
    sendWaiting(engine, out);
}

// A hint's line as soon as its move's value is known, at every depth the search passes
// through: the GUI shows each move's deepest.
static void sendHintLine(const RootValue& move, int depth, int exact, void* context) {
    FILE* out = (FILE*)context;
    char name[3], value[DISC_VALUE_TEXT_SIZE];
    recordMoveName(move.move, name);
    discValueText(move.value, exact, value);
    if (exact)
        sendLine(out, "search %s %s 0 100%%", name, value);
    else
        sendLine(out, "search %s %s 0 %d", name, value, depth);
}

// The analyst's best count moves, each valued after it a ply less deep.
static void answerAnalystHint(const NboardEngine& engine, int count, double start, FILE* out) {
    SearchRequest request;
    Position position = lastGamePosition(engine);
    loadSearchPosition(&request, position.cells, position.sideToMove);
    AnalystResult moves[MAX_ROOT_MOVES];
    int total = analystMoveValues(request.own, request.opp, engine.analystDepth, moves);
    if (answerStopped(engine, out)) return;
    long long nodes = 0;
    for (int i = 0; i < total; i++) nodes += moves[i].nodes;
    for (int i = 0; i < total && i < count; i++) {
        char name[3], value[ANALYST_VALUE_TEXT_SIZE];
        recordMoveName(moves[i].move, name);
        analystValueText(moves[i].units, moves[i].exact, value);
        if (moves[i].exact)
            sendLine(out, "search %s %s 0 100%%", name, value);
        else
            sendLine(out, "search %s %s 0 %d", name, value, engine.analystDepth);
    }
    if (!total) {
        // A pass: the position's own value, the opponent searching on.
        AnalystResult found = analystSearchOfPosition(position, engine.analystDepth);
        if (answerStopped(engine, out)) return;
        char value[ANALYST_VALUE_TEXT_SIZE];
        analystValueText(found.units, found.exact, value);
        sendLine(out, "search PA %s 0 %d", value, engine.analystDepth);
        nodes = found.nodes;
    }
    sendLine(out, "nodestats %lld %.2f", nodes, secondsNow() - start);
    sendWaiting(engine, out);
}

static void answerHint(const NboardEngine& engine, const char* arguments, FILE* out) {
    long count;
    if (!parseWholeNumber(arguments, 1, MAX_HINT_MOVES, &count))
        return refuse(out, "hint: expected a number of moves from 1 to %d, got '%s'",
                      MAX_HINT_MOVES, shownText(arguments).text);
    if (refusesFinishedGame(engine, "hint", out)) return;
    sendThinking(engine, out);
    double start = secondsNow();
    if (engine.analyst) return answerAnalystHint(engine, (int)count, start, out);
    ValuedRoot root = rootAtLevel(lastGamePosition(engine), engine.level);
    RootValue moves[MAX_ROOT_MOVES];
    RootValueFound found = {sendHintLine, out};
    bestComputerMoves(root, (int)count, moves, &found);
    if (answerStopped(engine, out)) return;
    sendNodeStats(out, start);
    sendWaiting(engine, out);
}

// Nothing is learned: the engine has no book. The GUI waits for the answer.
static void answerLearn(const NboardEngine& engine, const char* arguments, FILE* out) {
    if (refusesArguments("learn", arguments, out)) return;
    sendLine(out, "learned");
    sendWaiting(engine, out);
}

// The value of the position after count moves for black, as the GUI draws it beside
// the players' own evals, from the value for the side to move there.
static const char* blacksValueText(const GameRecord& game, int count, int value, int exact,
                                   char* text) {
    return discValueText(sideToMoveAfter(game, count) == BLACK ? value : -value, exact, text);
}

// An analyst's value for the side to move after count moves, as black's.
static const char* blacksAnalystValueText(const GameRecord& game, int count,
                                          const AnalystResult& found, char* text) {
    int units = sideToMoveAfter(game, count) == BLACK ? found.units : -found.units;
    return analystValueText(units, found.exact, text);
}

// The analyst's analysis at the GUI's depth, as the computer's below.
static void answerAnalystAnalyze(const NboardEngine& engine, FILE* out) {
    const GameRecord& game = engine.game;
    sendLine(out, "status %s is analyzing the game at depth %d", NBOARD_ANALYST_NAME,
             engine.analystDepth);
    double start = secondsNow();
    long long nodes = 0;
    char value[ANALYST_VALUE_TEXT_SIZE], best[ANALYST_VALUE_TEXT_SIZE];
    AnalystResult last = analystRecordPositionValue(game, game.moveCount, engine.analystDepth);
    if (answerStopped(engine, out)) return;
    nodes += last.nodes;
    sendLine(out, "analysis %d %s", game.moveCount,
             blacksAnalystValueText(game, game.moveCount, last, value));
    for (int i = game.moveCount - 1; i >= 0; i--) {
        AnalystMoveAnalysis analysis = analystAnalysisOfRecordMove(game, i, engine.analystDepth);
        if (answerStopped(engine, out)) return;
        nodes += analysis.nodes;
        char played[3], choice[3];
        recordMoveName(analysis.played, played);
        recordMoveName(analysis.choice, choice);
        analystValueText(analysis.value.units, analysis.value.exact, value);
        analystValueText(analysis.best.units, analysis.best.exact, best);
        sendLine(out, "status move %d: %s %s, %s %s %s", i + 1, played, value,
                 NBOARD_ANALYST_NAME, choice, best);
        sendLine(out, "analysis %d %s", i, blacksAnalystValueText(game, i, analysis.best, best));
    }
    sendLine(out, "nodestats %lld %.2f", nodes, secondsNow() - start);
    sendWaiting(engine, out);
}

// Each position from the last back to the start: its value for black, and what was
// played there against the computer's choice, for the side that played it.
static void answerAnalyze(const NboardEngine& engine, const char* arguments, FILE* out) {
    if (refusesArguments("analyze", arguments, out)) return;
    if (!engine.hasPosition) return refuse(out, "analyze: %s", NO_POSITION_TEXT);
    if (engine.analyst) return answerAnalystAnalyze(engine, out);
    const GameRecord& game = engine.game;
    sendLine(out, "status %s is analyzing the game at level %d", NBOARD_NAME, engine.level);
    clearEngineNodes();
    double start = secondsNow();
    int exact;
    int last = game.moveCount;
    char value[DISC_VALUE_TEXT_SIZE], best[DISC_VALUE_TEXT_SIZE];
    int lastValue = recordPositionValue(game, last, engine.level, &exact);
    if (answerStopped(engine, out)) return;
    sendLine(out, "analysis %d %s", last, blacksValueText(game, last, lastValue, exact, value));
    for (int i = last - 1; i >= 0; i--) {
        MoveAnalysis analysis;
        analyzeRecordMove(game, i, engine.level, localMilliseconds(), &analysis);
        if (answerStopped(engine, out)) return;
        char played[3], choice[3];
        recordMoveName(analysis.played, played);
        recordMoveName(analysis.choice, choice);
        discValueText(analysis.playedValue, analysis.exact, value);
        discValueText(analysis.bestValue, analysis.exact, best);
        if (analysis.random)
            sendLine(out, "status move %d: %s %s, %s %s drawn from the clock", i + 1, played,
                     value, NBOARD_NAME, choice);
        else
            sendLine(out, "status move %d: %s %s, %s %s %s", i + 1, played, value, NBOARD_NAME,
                     choice, best);
        sendLine(out, "analysis %d %s", i,
                 blacksValueText(game, i, analysis.bestValue, analysis.exact, best));
    }
    sendNodeStats(out, start);
    sendWaiting(engine, out);
}

// The checks before any command: a line too long for any command, and a NUL byte,
// which would cut the line where C strings end.
static int refusesLongLine(const std::string& line, FILE* out) {
    if (line.size() <= MAX_NBOARD_LINE_BYTES) return 0;
    refuse(out, "a line longer than %d bytes", (int)MAX_NBOARD_LINE_BYTES);
    return 1;
}

static int refusesNulByte(const std::string& line, FILE* out) {
    size_t at = line.find('\0');
    if (at == std::string::npos) return 0;
    refuse(out, "a NUL byte at %d of the line", (int)at + 1);
    return 1;
}

int answerNboardLine(NboardEngine* engine, const std::string& line, FILE* out) {
    if (refusesLongLine(line, out) || refusesNulByte(line, out)) return 1;
    std::string text(skipSpaces(line.c_str()));
    while (!text.empty() && isspace((unsigned char)text.back())) text.pop_back();
    char command[WORD_SIZE];
    const char* arguments = firstWord(text.c_str(), command);
    if (!command[0]) return 1;
    if (!strcmp(command, "quit")) return refusesArguments("quit", arguments, out);
    if (!strcmp(command, "nboard"))
        answerVersion(*engine, arguments, out);
    else if (!strcmp(command, "set"))
        answerSet(engine, arguments, out);
    else if (!strcmp(command, "move"))
        answerMove(engine, arguments, out);
    else if (!strcmp(command, "ping"))
        answerPing(arguments, out);
    else if (!strcmp(command, "go"))
        answerGo(*engine, arguments, out);
    else if (!strcmp(command, "hint"))
        answerHint(*engine, arguments, out);
    else if (!strcmp(command, "learn"))
        answerLearn(*engine, arguments, out);
    else if (!strcmp(command, "analyze"))
        answerAnalyze(*engine, arguments, out);
    else
        refuse(out, "unknown command '%s'", shownText(command).text);
    return 1;
}

int nboardLineSearches(const std::string& line) {
    char command[WORD_SIZE];
    firstWord(skipSpaces(line.c_str()), command);
    return !strcmp(command, "go") || !strcmp(command, "hint") || !strcmp(command, "analyze");
}
