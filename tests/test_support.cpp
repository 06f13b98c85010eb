/*
 * Sets up the global game state for tests, runs the command-line tool in a child process and reads
 * problem files. The board helpers write the global board, which fastRootOnBoard and the rules
 * functions then read, so a test prepares the board first. Both tool runners take the same path:
 * makeRunFolder stores the input, the child runs with its streams on files in that folder, and
 * collectRun reads them and deletes the folder.
 */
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
#include "verify/problem_file.h"

void resetGame() {
    settings.computerPlaysBlack = 0;
    settings.level = DEFAULT_LEVEL;
    gameState.gameOver = 0;
    gameState.endgameMode = 0;
    // These globals outlive a test, so a time pinned by an earlier one is released here.
    pinnedMilliseconds = CLOCK_NOT_PINNED;
    for (int i = 0; i < BOARD_CELLS; i++) board[i] = EMPTY;
}

void setBoard(const char* squares) {
    Position position;
    char error[ERROR_TEXT_SIZE];
    // The notation ends with a side to move, so a fixed X is appended; only the cells are copied
    // to the board.
    if (!parsePosition((std::string(squares) + " X").c_str(), &position, error))
        ADD_FAILURE() << "setBoard: " << error;
    memcpy(board, position.cells, sizeof(Board));
}

std::string boardText() {
    Position position;
    memcpy(position.cells, board, sizeof(Board));
    position.sideToMove = BLACK;
    char text[POSITION_TEXT_SIZE];
    // The length cuts the text after the squares, dropping the side to move.
    return std::string(positionText(position, text), POSITION_SQUARES);
}

int sq(const char* name) { return parseSquareName(name); }

static std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// A fresh folder that holds the standard input of one run of the tool, and later what
// it wrote; "" when none could be made.
static std::string makeRunFolder(const std::string& input) {
    char dir[] = "/tmp/dovrel-cli-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so dir must be a writable array.
    if (!mkdtemp(dir)) return "";
    std::ofstream(std::string(dir) + "/in") << input;
    return dir;
}

// What the run wrote into the folder, which is then removed.
static ToolResult collectRun(const std::string& base, int raw) {
    // raw is a wait status, not an exit code. A child killed by a signal, or a raw of -1 because
    // none started, gives status -1. Both files are read before the folder goes.
    ToolResult result = {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(base + "/out"),
                         readFile(base + "/err")};
    std::string cleanup = "rm -rf " + base;
    if (system(cleanup.c_str()) != 0) result.err += "\n(cleanup failed)";
    return result;
}

ToolResult runTool(const std::string& arguments, const std::string& input) {
    std::string base = makeRunFolder(input);
    if (base.empty()) return {-1, "", "mkdtemp failed"};
    std::string command = std::string(DOVREL_CLI_PATH) + " " + arguments + " <" + base + "/in >" +
                          base + "/out 2>" + base + "/err";
    return collectRun(base, system(command.c_str()));
}

void execTool(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back((char*)DOVREL_CLI_PATH);
    for (const std::string& argument : arguments) argv.push_back((char*)argument.c_str());
    argv.push_back(0);
    execv(DOVREL_CLI_PATH, argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process by fork.
    _exit(127);
}

ToolResult runToolWith(const std::vector<std::string>& arguments, const std::string& input) {
    std::string base = makeRunFolder(input);
    if (base.empty()) return {-1, "", "mkdtemp failed"};
    pid_t child = fork();
    if (child == 0) {
        if (freopen((base + "/in").c_str(), "r", stdin) &&
            freopen((base + "/out").c_str(), "w", stdout) &&
            freopen((base + "/err").c_str(), "w", stderr))
            execTool(arguments);
        _exit(127);
    }
    int raw = -1;
    if (child > 0) waitpid(child, &raw, 0);
    return collectRun(base, raw);
}

int playRandomGame(unsigned seed, int discs) {
    unsigned state = seed * 2654435761u + 1;
    newGame();
    int color = BLACK;
    for (;;) {
        DiscCount count = countDiscs();
        // Tested before looking for moves, so the returned color may have to pass.
        if (count.black + count.white >= discs) return color;
        int legal[64], n = 0;
        for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
            if (isLegalForColor(s, color)) legal[n++] = s;
        if (n == 0) {
            int other = opponentOf(color);
            int otherCanMove = 0;
            for (int s = FIRST_SQUARE; s <= LAST_SQUARE && !otherCanMove; s++)
                otherCanMove = isLegalForColor(s, other);
            // Neither color can move: the game ended short of the requested discs.
            if (!otherCanMove) return color;
            color = other;
            continue;
        }
        state = state * 1103515245u + 12345u;
        // Uses the higher bits because the low bits of this generator repeat quickly. With 5 legal
        // moves, a shifted value of 12 picks index 2.
        int square = legal[(state >> 16) % n];
        board[square] = color;
        flipFrom(square);
        color = opponentOf(color);
    }
}

std::vector<Problem> readProblemFile(const char* name) {
    std::vector<Problem> problems;
    FILE* file = fopen((std::string(DOVREL_TEST_DATA) + "/" + name).c_str(), "r");
    if (!file) {
        ADD_FAILURE() << name << ": cannot read";
        return problems;
    }
    ProblemFile reader = problemFileOf(file, 1);
    ProblemLine line;
    char error[ERROR_TEXT_SIZE];
    // A bad line is reported with its number and reading goes on, so one run shows them all.
    for (ProblemLineOutcome outcome; (outcome = readProblemFileLine(&reader, &line, error)) !=
                                     PROBLEM_FILE_END;) {
        if (outcome == PROBLEM_LINE_READ)
            problems.push_back(line.problem);
        else
            ADD_FAILURE() << name << ":" << line.number << ": " << error;
    }
    fclose(file);
    return problems;
}

SearchResult fastRootOnBoard(int depth, int color) {
    SearchRequest request = {};
    loadSearchPosition(&request, board, color);
    // The mode comes from gameState, so a test wanting endgame search sets it before calling.
    request.endgameMode = gameState.endgameMode;
    request.goal = SEARCH_BEST_MOVE;
    request.depth = depth;
    return fastEngine().search(request);
}
