// The verb play: a game against the computer in the terminal, run by the same turn
// sequence as the window, with hooks that print instead of drawing.
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "cli/args.h"
#include "cli/verbs.h"
#include "rules/board.h"
#include "rules/hooks.h"
#include "rules/texts.h"
#include "rules/turn.h"

static const char* const PLAY_HELP =
    "usage: dovrel-cli play [--level L] [--computer-black]\n"
    "A game against the computer in the terminal. Type a square such as d3 to move.\n"
    "  --level L          the computer's level, 1..8 (default 4)\n"
    "  --computer-black   the computer holds black and has opened with d3\n";

static const char* const COMMANDS_HELP = "commands: a square such as d3 | new | level N (1..8) | "
                                         "black (swap the colours) | help | quit\n";

static const char DISC_SYMBOL[3] = {'X', 'O', '.'};

static void printBoard() {
    puts("   a b c d e f g h");
    for (int row = 0; row < 8; row++) {
        printf(" %d", row + 1);
        for (int column = 0; column < 8; column++)
            printf(" %c", DISC_SYMBOL[board[squareAt(row, column)]]);
        putchar('\n');
    }
}

static void printScore() {
    DiscCount count = countDiscs();
    // Like the score box: white's count, a colon, black's count.
    printf("O %02d : %02d X\n", count.white, count.black);
}

static void printPrompt() {
    if (!gameState.gameOver) printf("%s\n", TEXT_PROMPT);
    fflush(stdout);
}

// The hooks of the turn sequence.
void moveBeep() {}

void animateMove(int square) {
    char name[3];
    printf("%c %s\n", DISC_SYMBOL[board[square]], squareName(square, name));
    printBoard();
}

void invalidateScore() { printScore(); }

void showThinking(int mode) {
    if (mode == THINKING_SHOW) printf("%s\n", TEXT_THINKING);
    fflush(stdout);
}

void showPassNotice() { printf("%s %s\n", TEXT_PASS, TEXT_PASS_MESSAGE); }

void declareGameOver() {
    gameState.gameOver = 1;
    DiscCount count = countDiscs();
    printf("%s\n", resultText(count.black, count.white));
}

void invalidateWindow() {
    printBoard();
    printScore();
}

// One typed line: a square or a command. Returns 0 when the game should end.
static int handleLine(char* line) {
    char* end = line + strlen(line);
    while (end > line && isspace((unsigned char)end[-1])) *--end = 0;
    while (isspace((unsigned char)*line)) line++;
    if (!*line) return 1;
    if (!strcmp(line, "quit")) return 0;
    if (!strcmp(line, "help")) {
        fputs(COMMANDS_HELP, stdout);
    } else if (!strcmp(line, "new")) {
        restartGame();
    } else if (!strcmp(line, "black")) {
        settings.computerPlaysBlack ^= 1;
        printf("the computer now holds %s\n", settings.computerPlaysBlack ? "black" : "white");
    } else if (!strncmp(line, "level", 5) && isspace((unsigned char)line[5])) {
        char* tail;
        long level = strtol(line + 6, &tail, 10);
        if (*tail || level < MIN_LEVEL || level > MAX_LEVEL)
            printf("level: expected a number from 1 to 8\n");
        else
            printf("level %ld\n", (long)(settings.level = (int)level));
    } else if (int square = parseSquareName(line)) {
        if (!isLegalForSide(square, SIDE_HUMAN)) {
            printf("%s: not a legal move\n", line);
        } else {
            playHumanTurn(square);
        }
    } else {
        printf("unknown command '%s' (type help)\n", line);
    }
    printPrompt();
    return 1;
}

int runPlay(int argc, char** argv) {
    for (int i = 0; i < argc; i++) {
        if (isHelpOption(argv[i])) return fputs(PLAY_HELP, stdout), 0;
        if (!strcmp(argv[i], "--level"))
            settings.level =
                parseIntValue("--level", optionValue(argc, argv, &i), MIN_LEVEL, MAX_LEVEL);
        else if (!strcmp(argv[i], "--computer-black"))
            settings.computerPlaysBlack = 1;
        else
            failInput("play: unknown argument '%s'", argv[i]);
    }
    fputs(COMMANDS_HELP, stdout);
    restartGame();
    printPrompt();
    char line[256];
    while (fgets(line, sizeof line, stdin))
        if (!handleLine(line)) break;
    return 0;
}
