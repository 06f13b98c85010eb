// The verb solve: the exact final disc difference of a position under perfect play,
// by the endgame solver, and the exact score of every move.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/progress.h"
#include "cli/verbs.h"
#include "common/ranking.h"
#include "endgame/solve.h"
#include "engine/computer.h"
#include "fast/bitboard.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "fast/threads.h"
#include "verify/problem_file.h"

static int printSolveHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli solve POSITION [--all] [--reference] [--threads N] [--quiet]\n"
            "       dovrel-cli solve --obf FILE [--threads N] [--quiet]\n"
            "Prints the exact final disc difference for the side to move under perfect play\n"
            "(the empty squares go to the side ahead) and the lowest square among the best\n"
            "moves, from one solve of the position. At most %d empty squares; with --reference\n"
            "at most %d, and the four centre squares must hold discs.\n"
            "  --all         also every legal move with its exact score, best first, as\n"
            "                'moves: a2:+38 ...' (each move solved)\n"
            "  --reference   the reference solver instead of the fast engine (same scores)\n"
            "  --obf FILE    solves every line of the file (a position, optionally ';' and its\n"
            "                scored moves, its best score alone such as '+18;', or nothing; a\n"
            "                '%%' word begins a comment) with the lowest best square, each from\n"
            "                an empty table: 'N: SCORE MOVE NODES SECONDS' per line N of the\n"
            "                file, then problems:, disagree: (lines whose best score is not the\n"
            "                solve's), nodes: and time:. Every line (at most %d bytes) is\n"
            "                checked before the first is solved.\n",
            FAST_SOLVER_MAX_EMPTIES, MAX_SOLVER_EMPTIES, PROBLEM_LINE_SIZE - 2);
    printThreadsOption("the fast solver");
    printQuietOption();
    fputs("A side without a legal move passes: the score is still its own, and move: reads\n"
          "'pass'. A finished game prints its final score and 'move: none'.\n"
          "nodes: and time: count every solve that the verb made; scored: the positions that\n"
          "the fast solver's ordering searches scored (not among the nodes), then both together.\n",
          toolOut);
    return 0;
}

static int useReferenceSolver = 0; // --reference: the reference solver, else the fast one

// The most empties the chosen solver takes.
static int solvableEmpties() {
    return useReferenceSolver ? toolLimits.solveEmpties : toolLimits.fastSolveEmpties;
}

struct MoveScore {
    int square;
    int score;
};

static int requireSolvable(const Position& position) {
    int empties = countEmpties(position);
    // The fast solver takes any board; the reference one needs the centre filled.
    if (empties <= solvableEmpties()) return !useReferenceSolver || requireCentreDiscs(position);
    refuseInput("position: %d empty squares, the solver takes at most %d", empties,
                solvableEmpties());
    return 0;
}

// The exact score of the cells for the game color to move; its nodes are added to *nodes.
static int solveForColor(const Board& cells, int color, long long* nodes) {
    ExactScore exact = exactScoreOf(cells, color, useReferenceSolver);
    *nodes += exact.nodes;
    return exact.score;
}

// What a solve of the position found: its score, and its moves best first (all of them,
// or the lowest best square alone); no move where the side passes or the game is over.
struct RootSolve {
    int score;
    int moveCount;
    MoveScore moves[POSITION_SQUARES];
    long long nodes;
};

// The position after the color's move on the square.
static void boardAfterMove(const Board& cells, int square, int color, Board& after) {
    memcpy(after, cells, sizeof(Board));
    placeDisc(after, square, color);
}

// Every legal move with its exact score, best first and lower square first among
// equals; the score is the best move's, so the root itself is solved only where the
// side has no move.
static RootSolve solveEveryMove(const Position& position) {
    RootSolve root = {0, 0, {}, 0};
    int color = position.sideToMove;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (!isLegalForColor(position.cells, square, color)) continue;
        Board after;
        boardAfterMove(position.cells, square, color, after);
        root.moves[root.moveCount++] = {square,
                                        -solveForColor(after, opponentOf(color), &root.nodes)};
    }
    sortRanked(root.moves, root.moveCount, [](const MoveScore& m) { return m.score; });
    root.score =
        root.moveCount ? root.moves[0].score : solveForColor(position.cells, color, &root.nodes);
    return root;
}

// The score and the lowest of the best squares alone, from one solve of the root, as
// the fast solver solves a problem file's lines.
static RootSolve solveRoot(const Position& position) {
    Bits own, opp;
    loadMoverBits(position.cells, position.sideToMove, &own, &opp);
    SearchResult solved = solveExactly(own, opp);
    RootSolve root = {solved.value, 0, {}, solved.nodes};
    if (solved.move) root.moves[root.moveCount++] = {solved.move, solved.value};
    return root;
}

// No move of its own: the side passes when the opponent can move, else the game is over.
static const char* noMoveWord(const Position& position) {
    return colorHasMove(position.cells, opponentOf(position.sideToMove)) ? "pass" : "none";
}

static void printMoveList(const MoveScore* moves, int count) {
    fputs("moves:", toolOut);
    for (int i = 0; i < count; i++) {
        char name[3];
        fprintf(toolOut, " %s:%+d", squareName(moves[i].square, name), moves[i].score);
    }
    fputc('\n', toolOut);
}

// The root's move as the problem line gives it: a square, or pass or none.
static void moveWord(const Position& position, int square, char* word) {
    if (square)
        squareName(square, word);
    else
        strcpy(word, noMoveWord(position));
}

// The checks of a line that every solve needs; 0 after the error line.
static int checkObfLine(const char* path, const ProblemLine& line) {
    int empties = countEmpties(line.problem.position);
    if (empties <= solvableEmpties()) return 1;
    refuseInput("%s:%d: %d empty squares, the solver takes at most %d", shown(path).text,
                line.number, empties, solvableEmpties());
    return 0;
}

// What the solves of a file's lines came to.
struct ObfTotals {
    int problems;
    int disagree; // lines whose best score, given or by their moves, is not the solve's
    long long nodes;
    long long scored;
    double seconds;
    ProgressDisplay* progress; // the lines solved of those in the file
};

// The line solved from an empty table, its line printed and added to the totals.
static void solveObfLine(const ProblemLine& line, ObfTotals* totals) {
    const Position& position = line.problem.position;
    Bits own, opp;
    loadMoverBits(position.cells, position.sideToMove, &own, &opp);
    fastEngine().clearSolveTable(); // all that a solve reads
    double start = secondsNow();
    SearchResult solved = solveExactly(own, opp);
    double seconds = secondsNow() - start;
    char word[8];
    moveWord(position, solved.move, word);
    wipeProgressLine();
    fprintf(toolOut, "%d: %+d %s %lld %.3f\n", line.number, solved.value, word, solved.nodes,
            seconds);
    fflush(toolOut);
    totals->problems++;
    totals->progress->setDone(totals->problems);
    totals->disagree += line.problem.hasBestScore && line.problem.bestScore != solved.value;
    totals->nodes += solved.nodes;
    totals->scored += solved.scored;
    totals->seconds += seconds;
}

// Every line of the file from its start, one at a time: each checked, counted in *lines
// and, with totals, solved; 0 after the error line. Nothing of a line outlives it, so
// that a file of any length costs the memory of one line.
static int walkObfFile(const char* path, FILE* file, ObfTotals* totals, int* lines) {
    rewind(file);
    ProblemFile reader = problemFileOf(file, 0);
    ProblemLine line;
    char error[ERROR_TEXT_SIZE];
    for (ProblemLineOutcome outcome;
         (outcome = readProblemFileLine(&reader, &line, error)) != PROBLEM_FILE_END;) {
        if (outcome != PROBLEM_LINE_READ)
            return refuseInput("%s:%d: %s", shown(path).text, line.number, error), 0;
        if (!checkObfLine(path, line)) return 0;
        ++*lines;
        if (totals) solveObfLine(line, totals);
    }
    return 1;
}

// Every line is checked before any is solved, so that a bad file prints its error line
// alone; then the file is read again and solved line by line.
static int solveObfFile(const char* path, int quiet) {
    double begun = secondsNow();
    FILE* file = openInputFile(path);
    if (!file) return EXIT_BAD_INPUT;
    int lines = 0, solvedLines = 0;
    ObfTotals totals = {0, 0, 0, 0, 0, 0};
    int solved = walkObfFile(path, file, 0, &lines);
    if (solved) {
        ProgressDisplay progress(quiet, "lines", lines);
        totals.progress = &progress;
        solved = walkObfFile(path, file, &totals, &solvedLines);
    }
    fclose(file);
    if (!solved) return EXIT_BAD_INPUT;
    fprintf(toolOut, "problems: %d\ndisagree: %d\nnodes: %lld\n", totals.problems, totals.disagree,
            totals.nodes);
    printScoredForOrdering(totals.scored, totals.nodes);
    fprintf(toolOut, "time: %.3f\nwall: %.3f\n", totals.seconds, secondsNow() - begun);
    return 0;
}

int runSolve(int argc, char** argv) {
    int listAllMoves = 0, threads = 0, quiet = 0;
    const char* obf = 0;
    useReferenceSolver = 0;
    const OptionSpec options[] = {
        flagOption("--all", &listAllMoves),
        flagOption("--reference", &useReferenceSolver),
        numberOption("--threads", "N", 1, toolLimits.threads, &threads),
        textOption("--obf", "FILE", &obf),
        flagOption("--quiet", &quiet),
    };
    VerbSpec verb = verbSpec("solve", options, 2);
    Position position;
    Positionals positionals;
    ParseOutcome outcome = parseVerbArguments(verb, argc, argv, &positionals);
    if (outcome == ARGUMENTS_READ && obf &&
        (positionals.count || listAllMoves || useReferenceSolver))
        return refuseInput("--obf: takes no POSITION, --all or --reference");
    if (outcome == ARGUMENTS_READ && !obf)
        outcome = readPositionArguments(verb, positionals, &position);
    if (outcome != ARGUMENTS_READ) return outcome == HELP_ASKED ? printSolveHelp() : EXIT_BAD_INPUT;
    fastEngine().setThreads(commandThreads(threads));
    if (obf) return solveObfFile(obf, quiet);
    if (!requireSolvable(position)) return EXIT_BAD_INPUT;

    fastEngine().clearSolveTable(); // a verb's nodes do not depend on what ran before
    long long scoredBefore = fastEngine().counters().scoredPositions;
    double start = secondsNow();
    RootSolve root;
    {
        ProgressDisplay progress(quiet);
        // The reference solver gives a score alone: its best move is found among all.
        root = listAllMoves || useReferenceSolver ? solveEveryMove(position) : solveRoot(position);
    }
    double elapsed = secondsNow() - start;

    fprintf(toolOut, "score: %+d\n", root.score);
    if (root.moveCount == 0) {
        const char* word = noMoveWord(position);
        fprintf(toolOut, "move: %s\n", word);
        if (listAllMoves) fprintf(toolOut, "moves: %s\n", word);
    } else {
        printSquareLine("move", root.moves[0].square);
        if (listAllMoves) printMoveList(root.moves, root.moveCount);
    }
    fprintf(toolOut, "nodes: %lld\n", root.nodes);
    printScoredForOrdering(fastEngine().counters().scoredPositions - scoredBefore, root.nodes);
    fprintf(toolOut, "time: %.3f\n", elapsed);
    return 0;
}
