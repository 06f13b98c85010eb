#include "tests/test_support.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rules/clock.h"
#include "rules/notation.h"

void resetGame() {
    settings.computerPlaysBlack = 0;
    settings.level = DEFAULT_LEVEL;
    gameState.gameOver = 0;
    gameState.endgameMode = 0;
    pinnedMilliseconds = CLOCK_NOT_PINNED;
    for (int i = 0; i < BOARD_CELLS; i++) board[i] = EMPTY;
}

void setBoard(const char* squares) {
    Position position;
    char error[ERROR_TEXT_SIZE];
    if (!parsePosition((std::string(squares) + " X").c_str(), &position, error))
        ADD_FAILURE() << "setBoard: " << error;
    memcpy(board, position.cells, sizeof(Board));
}

std::string boardText() {
    Position position;
    memcpy(position.cells, board, sizeof(Board));
    position.sideToMove = BLACK;
    char text[POSITION_TEXT_SIZE];
    return std::string(positionText(position, text), POSITION_SQUARES);
}

int sq(const char* name) { return parseSquareName(name); }

static std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

ToolResult runTool(const std::string& arguments, const std::string& input) {
    char dir[] = "/tmp/dovrel-cli-test-XXXXXX";
    if (!mkdtemp(dir)) return {-1, "", "mkdtemp failed"};
    std::string base = dir;
    std::ofstream(base + "/in") << input;
    std::string command = std::string(DOVREL_CLI_PATH) + " " + arguments + " <" + base + "/in >" +
                          base + "/out 2>" + base + "/err";
    int raw = system(command.c_str());
    ToolResult result = {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(base + "/out"),
                         readFile(base + "/err")};
    std::string cleanup = "rm -rf " + base;
    if (system(cleanup.c_str()) != 0) result.err += "\n(cleanup failed)";
    return result;
}

int playRandomGame(unsigned seed, int discs) {
    unsigned state = seed * 2654435761u + 1;
    newGame();
    int color = BLACK;
    for (;;) {
        DiscCount count = countDiscs();
        if (count.black + count.white >= discs) return color;
        int legal[64], n = 0;
        for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
            if (isLegalForColor(s, color)) legal[n++] = s;
        if (n == 0) {
            int other = opponentOf(color);
            int otherCanMove = 0;
            for (int s = FIRST_SQUARE; s <= LAST_SQUARE && !otherCanMove; s++)
                otherCanMove = isLegalForColor(s, other);
            if (!otherCanMove) return color;
            color = other;
            continue;
        }
        state = state * 1103515245u + 12345u;
        int square = legal[(state >> 16) % n];
        board[square] = color;
        flipFrom(square);
        color = opponentOf(color);
    }
}
