// The verb play: a game against the computer in the terminal, run by the same turn
// sequence as the window, with hooks that print instead of drawing.
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/verbs.h"
#include "rules/board.h"
#include "rules/computer_move.h"
#include "rules/game_record.h"
#include "rules/position_load.h"
#include "rules/text_lines.h"
#include "rules/texts.h"
#include "rules/turn.h"

const int PLAY_LINE_SIZE = 256;
const int FIXED_OPENING_SQUARE = 31; // d3, on the board of a new game when the computer is black

static int printPlayHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli play [--level L] [--computer-black | --moves LIST]\n"
            "A game against the computer in the terminal. Type a square such as d3 to move.\n"
            "When the game ends (or the input), its move list and GGF record are printed.\n"
            "  --level L          the computer's level, %d..%d (default %d)\n"
            "  --computer-black   the computer holds black and has opened with d3\n"
            "  --moves LIST       start after the moves of LIST, such as f5d6c3 (a pass as PA),\n"
            "                     you holding the side to move\n",
            MIN_LEVEL, MAX_LEVEL, DEFAULT_LEVEL);
    return 0;
}

static void printCommandsHelp() {
    fprintf(toolOut,
            "commands: a square such as d3 | new | level N (%d..%d) | black (swap the colors) | "
            "help | quit\n",
            MIN_LEVEL, toolLimits.level);
}

static const char DISC_SYMBOL[3] = {'X', 'O', '.'};

static void printBoard() {
    fputs("   a b c d e f g h\n", toolOut);
    for (int row = 0; row < 8; row++) {
        fprintf(toolOut, " %d", row + 1);
        for (int column = 0; column < 8; column++)
            fprintf(toolOut, " %c", DISC_SYMBOL[board[squareAt(row, column)]]);
        fputc('\n', toolOut);
    }
}

static void printScore() {
    DiscCount count = countDiscs();
    // Like the score box: white's count, a colon, black's count.
    fprintf(toolOut, "O %02d : %02d X\n", count.white, count.black);
}

static void printPrompt() {
    if (!gameState.gameOver) fprintf(toolOut, "%s\n", TEXT_PROMPT);
    fflush(toolOut);
}

// The game as it is played, for its record at the end. It is listed as moves while it
// runs from the standard start; a swap of the colors starts it again from the board.
static GameRecord playedGame;
static int playedGameListed;
static int playedGameShown; // 1 once its record has been printed

static void startPlayedGame(const GameRecord& record, int listed) {
    playedGame = record;
    playedGameListed = listed;
    playedGameShown = 0;
}

// A new game's record: the standard start, and the computer's fixed opening when it is black.
static void startNewPlayedGame() {
    GameRecord record;
    startStandardRecord(&record);
    char error[ERROR_TEXT_SIZE];
    if (settings.computerPlaysBlack) appendRecordMove(&record, FIXED_OPENING_SQUARE, error);
    startPlayedGame(record, 1);
}

// After a swap of the colors the side to move is the human's new color.
static void restartPlayedGameFromBoard() {
    Position position = computerPosition();
    position.sideToMove = colorOfSide(SIDE_HUMAN);
    GameRecord record;
    startRecordAt(&record, position);
    startPlayedGame(record, 0);
}

static void notePlayedMove(int move) {
    char error[ERROR_TEXT_SIZE];
    appendRecordMove(&playedGame, move, error);
}

static void printPlayedGame() {
    char text[GGF_TEXT_SIZE];
    if (playedGameListed) {
        writeMoveList(playedGame, text, sizeof text);
        fprintf(toolOut, "moves: %s\n", text);
    }
    writeGgf(playedGame, text, sizeof text);
    fprintf(toolOut, "ggf: %s\n", text);
    playedGameShown = 1;
}

// The hooks of the turn sequence.
static void moveBeep() {}

static void animateMove(int square) {
    notePlayedMove(square);
    char name[3];
    fprintf(toolOut, "%c %s\n", DISC_SYMBOL[board[square]], squareName(square, name));
    printBoard();
}

static void invalidateScore() { printScore(); }

static void showThinking(int mode) {
    if (mode == THINKING_SHOW) fprintf(toolOut, "%s\n", TEXT_THINKING);
    fflush(toolOut);
}

static void showPassNotice() {
    notePlayedMove(PASS_MOVE);
    fprintf(toolOut, "%s %s\n", TEXT_PASS, TEXT_PASS_MESSAGE);
}

static void declareGameOver() {
    gameState.gameOver = 1;
    DiscCount count = countDiscs();
    fprintf(toolOut, "%s\n", resultText(count.black, count.white));
    printPlayedGame();
}

static void invalidateWindow() {
    printBoard();
    printScore();
}

static const TurnHooks TERMINAL_HOOKS = {moveBeep,         animateMove,       invalidateScore,
                                         showThinking,     showPassNotice,    declareGameOver,
                                         invalidateWindow, chooseComputerMove};

// One typed line: a square or a command. Returns 0 when the game should end.
static int handleLine(char* line) {
    char* end = line + strlen(line);
    while (end > line && isspace((unsigned char)end[-1])) *--end = 0;
    while (isspace((unsigned char)*line)) line++;
    if (!*line) return 1;
    if (!strcmp(line, "quit")) return 0;
    if (!strcmp(line, "help")) {
        printCommandsHelp();
    } else if (!strcmp(line, "new")) {
        restartGame(TERMINAL_HOOKS);
        startNewPlayedGame();
    } else if (!strcmp(line, "black")) {
        settings.computerPlaysBlack ^= 1;
        restartPlayedGameFromBoard();
        fprintf(toolOut, "the computer now holds %s\n",
                settings.computerPlaysBlack ? "black" : "white");
    } else if (!strncmp(line, "level", 5) && isspace((unsigned char)line[5])) {
        char* tail;
        long level = strtol(line + 6, &tail, 10);
        if (*tail || level < MIN_LEVEL || level > toolLimits.level)
            fprintf(toolOut, "level: expected a number from %d to %d\n", MIN_LEVEL,
                    toolLimits.level);
        else
            fprintf(toolOut, "level %ld\n", (long)(settings.level = (int)level));
    } else if (int square = parseSquareName(line)) {
        if (!isLegalForSide(square, SIDE_HUMAN)) {
            fprintf(toolOut, "%s: not a legal move\n", line);
        } else {
            playHumanTurn(square, TERMINAL_HOOKS);
        }
    } else {
        fprintf(toolOut, "unknown command '%s' (type help)\n", shown(line).text);
    }
    printPrompt();
    return 1;
}

// Reads one line into line (PLAY_LINE_SIZE bytes; CR, LF and CR LF end it); the rest of
// a longer line is dropped. A NUL byte would cut the line short: such a line is refused
// and reads as empty.
static int readLine(StreamLines* lines, char* line) {
    std::string text;
    if (!nextStreamLine(lines, &text, PLAY_LINE_SIZE - 1)) return 0;
    size_t nul = nulBytePosition(text.data(), text.size());
    if (nul) fprintf(toolOut, "a NUL byte at %d of the line\n", (int)nul);
    if (nul) text.clear();
    if (text.size() > (size_t)PLAY_LINE_SIZE - 1) text.resize(PLAY_LINE_SIZE - 1);
    memcpy(line, text.c_str(), text.size() + 1);
    return 1;
}

// The record of --moves, with a pass put in where the side to move has none, so that
// the human holds a side that can move. 0 after the error line when the list is bad.
static int readStartingMoves(const char* list, GameRecord* record) {
    char error[ERROR_TEXT_SIZE];
    if (!parseMoveList(list, record, error)) return refuseInput("%s", error), 0;
    appendRecordMove(record, PASS_MOVE, error); // refused where no pass is due
    return 1;
}

// The game continues after the moves: the board as they leave it, the human to move.
static void startAfterMoves(const GameRecord& record) {
    Position position;
    replayRecord(record, record.moveCount, &position);
    loadPositionForComputer(position);
    settings.computerPlaysBlack = position.sideToMove == WHITE; // the human holds it
    gameState.gameOver = 0;
    gameState.endgameMode = 0;
    startPlayedGame(record, 1);
    invalidateWindow();
    if (gameIsOver(position)) declareGameOver();
}

int runPlay(int argc, char** argv) {
    int level = DEFAULT_LEVEL, computerBlack = 0;
    const char* moves = 0;
    const OptionSpec options[] = {
        numberOption("--level", "L", MIN_LEVEL, toolLimits.level, &level),
        flagOption("--computer-black", &computerBlack),
        textOption("--moves", "LIST", &moves),
    };
    Positionals positionals;
    ParseOutcome outcome =
        parseVerbArguments(verbSpec("play", options, 0), argc, argv, &positionals);
    if (outcome != ARGUMENTS_READ) return outcome == HELP_ASKED ? printPlayHelp() : EXIT_BAD_INPUT;
    if (moves && computerBlack)
        return refuseUsage("play", "--computer-black: not with --moves, after which you hold "
                                   "the side to move");
    GameRecord start;
    if (moves && !readStartingMoves(moves, &start)) return EXIT_BAD_INPUT;
    settings.level = level;
    settings.computerPlaysBlack = computerBlack;
    printCommandsHelp();
    if (moves) {
        startAfterMoves(start);
    } else {
        restartGame(TERMINAL_HOOKS);
        startNewPlayedGame();
    }
    printPrompt();
    char line[PLAY_LINE_SIZE];
    StreamLines lines = streamLinesOf(toolIn);
    while (readLine(&lines, line))
        if (!handleLine(line)) break;
    if (!playedGameShown && playedGame.moveCount > 0) printPlayedGame();
    return 0;
}
