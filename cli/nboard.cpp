#include "cli/nboard.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "cli/game_analysis.h"
#include "cli/seconds.h"
#include "engine/computer.h"
#include "engine/move_values.h"
#include "engine/search.h"
#include "rules/game_record.h"
#include "rules/position_load.h"
#include "rules/printable.h"

const int NBOARD_VERSION = 2;
const int MAX_NBOARD_DEPTH = 60; // no line of the game is longer
const int MAX_HINT_MOVES = MAX_ROOT_MOVES;
const int WORD_SIZE = 24;
const long LARGEST_NUMBER = 2000000000L; // pings and contempt: whole numbers of an int

static GameRecord nboardGame;
static int nboardLevel;
static int nboardMaxLevel;
static int nboardReady;

void resetNboardEngine(int maxLevel) {
    startStandardRecord(&nboardGame);
    nboardMaxLevel = maxLevel;
    nboardLevel = DEFAULT_LEVEL < maxLevel ? DEFAULT_LEVEL : maxLevel;
    nboardReady = 1;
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

static const char* skipSpace(const char* p) {
    while (isspace((unsigned char)*p)) p++;
    return p;
}

// Copies the first word of text into word (cut to WORD_SIZE) and returns what follows
// it, white space skipped.
static const char* firstWord(const char* text, char* word) {
    int length = 0;
    for (; *text && !isspace((unsigned char)*text); text++)
        if (length < WORD_SIZE - 1) word[length++] = *text;
    word[length] = 0;
    return skipSpace(text);
}

// 1 when text is one whole number within lo..hi.
static int parseWholeNumber(const char* text, long lo, long hi, long* value) {
    char* end;
    long parsed = strtol(text, &end, 10);
    if (end == text || *skipSpace(end) || parsed < lo || parsed > hi) return 0;
    *value = parsed;
    return 1;
}

// The level whose depth 2L - 1 lies nearest to the depth; of two as near, the deeper.
static int levelForDepth(int depth) {
    int level = depth / 2 + 1;
    return level > nboardMaxLevel ? nboardMaxLevel : level;
}

// The game's last position, on a board of its own.
static Position lastGamePosition() {
    Position position;
    replayRecord(nboardGame, nboardGame.moveCount, &position);
    return position;
}

static int nboardGameIsOver() { return gameIsOver(lastGamePosition()); }

// The game's last position on the game board, its side to move as the computer.
static Position loadGamePosition() {
    Position position = lastGamePosition();
    loadPositionForComputer(position);
    return position;
}

static void answerVersion(const char* arguments, FILE* out) {
    long version;
    if (!parseWholeNumber(arguments, 1, LARGEST_NUMBER, &version))
        return refuse(out, "nboard: expected the protocol version, got '%s'",
                      shownText(arguments).text);
    sendLine(out, "set myname %s", NBOARD_NAME);
    if (version != NBOARD_VERSION)
        sendLine(out, "status %s speaks protocol version %d, not %ld", NBOARD_NAME, NBOARD_VERSION,
                 version);
}

static void answerSet(const char* arguments, FILE* out) {
    char name[WORD_SIZE];
    const char* value = firstWord(arguments, name);
    long number;
    if (!strcmp(name, "depth")) {
        if (!parseWholeNumber(value, 1, MAX_NBOARD_DEPTH, &number))
            return refuse(out, "set depth: expected a whole number from 1 to %d, got '%s'",
                          MAX_NBOARD_DEPTH, shownText(value).text);
        nboardLevel = levelForDepth((int)number);
    } else if (!strcmp(name, "contempt")) {
        // Draws are scored 0 by the engine whatever the GUI asks.
        if (!parseWholeNumber(value, -LARGEST_NUMBER, LARGEST_NUMBER, &number))
            return refuse(out, "set contempt: expected a whole number, got '%s'",
                          shownText(value).text);
    } else if (!strcmp(name, "game")) {
        GameRecord game;
        char error[ERROR_TEXT_SIZE];
        if (!parseGgf(value, &game, error)) return refuse(out, "set game: %s", error);
        nboardGame = game;
    } else {
        refuse(out, "set: unknown setting '%s'", shownText(name).text);
    }
}

// 1 when the text from begin to end is a number, or blank where blank is allowed.
static int isNumberField(const char* begin, const char* end, int blankAllowed) {
    if (begin == end) return blankAllowed;
    char field[WORD_SIZE];
    int length = (int)(end - begin);
    if (length >= WORD_SIZE) return 0;
    memcpy(field, begin, length);
    field[length] = 0;
    char* stop;
    strtod(field, &stop);
    return stop != field && *stop == 0;
}

// "move F5", "move F5/eval/time" with the eval blank or left out with the time.
static int parseMoveArgument(const char* text, int* move) {
    if (!parseRecordMove(text, move)) return 0;
    const char* p = text + 2;
    if (!*p) return 1;
    if (*p != '/') return 0;
    const char* eval = p + 1;
    const char* evalEnd = eval + strcspn(eval, "/");
    if (!isNumberField(eval, evalEnd, 1)) return 0;
    if (!*evalEnd) return 1;
    const char* time = evalEnd + 1;
    return isNumberField(time, time + strlen(time), 0);
}

static void answerMove(const char* arguments, FILE* out) {
    int move;
    if (!parseMoveArgument(arguments, &move))
        return refuse(out, "move: expected a square such as f5 or PA, got '%s'",
                      shownText(arguments).text);
    char error[ERROR_TEXT_SIZE];
    if (!appendRecordMove(&nboardGame, move, error)) refuse(out, "move: %s", error);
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

static int refusesFinishedGame(const char* command, FILE* out) {
    if (!nboardGameIsOver()) return 0;
    refuse(out, "%s: the game is over", command);
    return 1;
}

static void sendThinking(FILE* out) {
    sendLine(out, "status %s is thinking at level %d", NBOARD_NAME, nboardLevel);
    clearEngineNodes();
}

static void sendNodeStats(FILE* out, double start) {
    sendLine(out, "nodestats %lld %.2f", chosenEngineNodes(), secondsNow() - start);
}

static void answerGo(const char* arguments, FILE* out) {
    if (refusesArguments("go", arguments, out) || refusesFinishedGame("go", out)) return;
    sendThinking(out);
    double start = secondsNow();
    Position position = lastGamePosition();
    if (!colorHasMove(position.cells, position.sideToMove)) {
        sendNodeStats(out, start);
        return sendLine(out, "=== PA");
    }
    ComputerMove move = playComputerMoveOn(position, nboardLevel,
                                           planDepthFor(position, nboardLevel).enterEndgame);
    double seconds = secondsNow() - start;
    sendNodeStats(out, start);
    char name[3];
    // The value is a disc difference only where the search solves the game.
    if (move.endgameMode && move.depth != DEPTH_RANDOM_MOVE)
        sendLine(out, "=== %s/%d/%.2f", squareName(move.square, name), move.score, seconds);
    else
        sendLine(out, "=== %s//%.2f", squareName(move.square, name), seconds);
}

static void answerHint(const char* arguments, FILE* out) {
    long count;
    if (!parseWholeNumber(arguments, 1, MAX_HINT_MOVES, &count))
        return refuse(out, "hint: expected a number of moves from 1 to %d, got '%s'",
                      MAX_HINT_MOVES, shownText(arguments).text);
    if (refusesFinishedGame("hint", out)) return;
    sendThinking(out);
    double start = secondsNow();
    loadGamePosition();
    int depth = planComputerSearch(nboardLevel);
    RootValue moves[MAX_ROOT_MOVES];
    int n = bestComputerMoves(depth, (int)count, moves);
    for (int i = 0; i < n; i++) {
        char name[3];
        if (gameState.endgameMode)
            sendLine(out, "search %s %d 0 100%%", recordMoveName(moves[i].move, name),
                     moves[i].value);
        else
            sendLine(out, "search %s %d 0 %d", recordMoveName(moves[i].move, name), moves[i].value,
                     depth);
    }
    sendNodeStats(out, start);
}

// Nothing is learned: the engine has no book. The GUI waits for the answer.
static void answerLearn(const char* arguments, FILE* out) {
    if (!refusesArguments("learn", arguments, out)) sendLine(out, "learned");
}

// Each position from the last back to the start: its value for the side to move, and
// what was played there against the computer's choice.
static void answerAnalyze(const char* arguments, FILE* out) {
    if (refusesArguments("analyze", arguments, out)) return;
    sendLine(out, "status %s is analyzing the game at level %d", NBOARD_NAME, nboardLevel);
    clearEngineNodes();
    double start = secondsNow();
    int exact;
    int last = nboardGame.moveCount;
    sendLine(out, "analysis %d %d", last,
             recordPositionValue(nboardGame, last, nboardLevel, &exact));
    for (int i = last - 1; i >= 0; i--) {
        MoveAnalysis analysis;
        analyzeRecordMove(nboardGame, i, nboardLevel, &analysis);
        char played[3], choice[3];
        recordMoveName(analysis.played, played);
        recordMoveName(analysis.choice, choice);
        if (analysis.random)
            sendLine(out, "status move %d: %s %d, %s %s drawn from the clock", i + 1, played,
                     analysis.playedValue, NBOARD_NAME, choice);
        else
            sendLine(out, "status move %d: %s %d, %s %s %d", i + 1, played, analysis.playedValue,
                     NBOARD_NAME, choice, analysis.bestValue);
        sendLine(out, "analysis %d %d", i, analysis.bestValue);
    }
    sendNodeStats(out, start);
}

void answerNboardLine(const char* line, FILE* out) {
    if (!nboardReady) resetNboardEngine(MAX_LEVEL);
    std::string text(skipSpace(line));
    while (!text.empty() && isspace((unsigned char)text.back())) text.pop_back();
    char command[WORD_SIZE];
    const char* arguments = firstWord(text.c_str(), command);
    if (!command[0]) return;
    if (!strcmp(command, "nboard"))
        answerVersion(arguments, out);
    else if (!strcmp(command, "set"))
        answerSet(arguments, out);
    else if (!strcmp(command, "move"))
        answerMove(arguments, out);
    else if (!strcmp(command, "ping"))
        answerPing(arguments, out);
    else if (!strcmp(command, "go"))
        answerGo(arguments, out);
    else if (!strcmp(command, "hint"))
        answerHint(arguments, out);
    else if (!strcmp(command, "learn"))
        answerLearn(arguments, out);
    else if (!strcmp(command, "analyze"))
        answerAnalyze(arguments, out);
    else
        refuse(out, "unknown command '%s'", shownText(command).text);
}

int runNboardSession(FILE* in, FILE* out, int maxLevel) {
    resetNboardEngine(maxLevel);
    // Lines of any length, read a character at a time (Windows has no getline).
    std::string line;
    for (int c; (c = getc(in)) != EOF;) {
        line += (char)c;
        if (c != '\n') continue;
        answerNboardLine(line.c_str(), out);
        line.clear();
    }
    if (!line.empty()) answerNboardLine(line.c_str(), out);
    return 0;
}
