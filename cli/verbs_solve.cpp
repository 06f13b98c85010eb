// The verb solve: the exact final disc difference of a position under perfect play,
// by the endgame solver, and the exact score of every move.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/command.h"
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
            "usage: dovrel-cli solve POSITION [--all] [--reference] [--threads N]\n"
            "       dovrel-cli solve --obf FILE [--threads N]\n"
            "Prints the exact final disc difference for the side to move under perfect play\n"
            "(the empty squares go to the side ahead) and the lowest square among the best "
            "moves.\n"
            "At most %d empty squares; with --reference at most %d, and the four centre\n"
            "squares must hold discs.\n"
            "  --all         also every legal move with its exact score, best first, as\n"
            "                'moves: a2:+38 ...'\n"
            "  --reference   the reference solver instead of the fast engine (same scores)\n"
            "  --threads N   threads of the fast solver (1..%d; default every hardware "
            "thread)\n"
            "  --obf FILE    solves every line of the file (a position, optionally ';' and "
            "its\n"
            "                scored moves) with the lowest best square, each from an empty "
            "table:\n"
            "                'N: SCORE MOVE NODES SECONDS' per line N of the file, then "
            "problems:,\n"
            "                disagree: (lines whose moves give another best score), nodes: "
            "and time:\n"
            "A side without a legal move passes: the score is still its own, and move: reads "
            "'pass'.\n"
            "A finished game prints its final score and 'move: none'.\n"
            "nodes: and time: count every solve that the verb made.\n",
            FAST_SOLVER_MAX_EMPTIES, MAX_SOLVER_EMPTIES, MAX_SEARCH_THREADS);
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

// Every legal move of the side to move with its exact score, in square order; gives
// their number.
static int scoreEveryMove(const Position& position, MoveScore* moves, long long* nodes) {
    int color = position.sideToMove;
    int count = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        if (!isLegalForColor(position.cells, square, color)) continue;
        Board after;
        memcpy(after, position.cells, sizeof(Board));
        placeDisc(after, square, color);
        moves[count].square = square;
        moves[count].score = -solveForColor(after, opponentOf(color), nodes);
        count++;
    }
    return count;
}

// Best first, lower square first among equal scores.
static void sortBestFirst(MoveScore* moves, int count) {
    sortRanked(moves, count, [](const MoveScore& m) { return m.score; });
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

// One line of an OBF file: the position, and the best score its moves give (when
// it lists any).
struct ObfLine {
    int number;
    Position position;
    int listedBest;
    int hasListedBest;
};

// The checks of a line that every solve needs; 0 after the error line.
static int checkObfLine(const char* path, const ProblemLine& line, ObfLine* parsed) {
    parsed->number = line.number;
    parsed->position = line.problem.position;
    parsed->hasListedBest = line.hasMoves;
    parsed->listedBest = line.hasMoves ? bestListedScore(line.problem) : 0;
    int empties = countEmpties(parsed->position);
    if (empties > solvableEmpties())
        return refuseInput("%s:%d: %d empty squares, the solver takes at most %d", shown(path).text,
                           parsed->number, empties, solvableEmpties()),
               0;
    return 1;
}

// Every line of the file, checked before any is solved; 0 after the error line.
static int readObfFile(const char* path, std::vector<ObfLine>* lines) {
    FILE* file = openInputFile(path);
    if (!file) return 0;
    ProblemFile reader = problemFileOf(file, 0);
    ProblemLine line;
    char error[ERROR_TEXT_SIZE];
    ProblemLineOutcome outcome;
    int ok = 1;
    while (ok && (outcome = readProblemFileLine(&reader, &line, error)) != PROBLEM_FILE_END) {
        ObfLine parsed;
        ok = outcome == PROBLEM_LINE_READ && checkObfLine(path, line, &parsed);
        if (ok) lines->push_back(parsed);
        if (outcome != PROBLEM_LINE_READ) refuseInput("%s:%d: %s", shown(path).text, line.number, error);
    }
    fclose(file);
    return ok;
}

// The root's move as the problem line gives it: a square, or pass or none.
static void moveWord(const Position& position, int square, char* word) {
    if (square)
        squareName(square, word);
    else
        strcpy(word, noMoveWord(position));
}

static int solveObfFile(const char* path) {
    double begun = secondsNow();
    std::vector<ObfLine> lines;
    if (!readObfFile(path, &lines)) return EXIT_BAD_INPUT;
    long long allNodes = 0;
    double allSeconds = 0;
    int disagree = 0;
    for (const ObfLine& line : lines) {
        Bits own, opp;
        loadMoverBits(line.position.cells, line.position.sideToMove, &own, &opp);
        fastEngine().clearSolveTable(); // all that a solve reads
        double start = secondsNow();
        SearchResult solved = solveExactly(own, opp);
        double seconds = secondsNow() - start;
        char word[8];
        moveWord(line.position, solved.move, word);
        fprintf(toolOut, "%d: %+d %s %lld %.3f\n", line.number, solved.value, word, solved.nodes,
                seconds);
        fflush(toolOut);
        disagree += line.hasListedBest && line.listedBest != solved.value;
        allNodes += solved.nodes;
        allSeconds += seconds;
    }
    fprintf(toolOut, "problems: %d\ndisagree: %d\nnodes: %lld\ntime: %.3f\nwall: %.3f\n",
            (int)lines.size(), disagree, allNodes, allSeconds, secondsNow() - begun);
    return 0;
}

int runSolve(int argc, char** argv) {
    int listAllMoves = 0, threads = 0;
    const char* obf = 0;
    useReferenceSolver = 0;
    const OptionSpec options[] = {
        flagOption("--all", &listAllMoves),
        flagOption("--reference", &useReferenceSolver),
        numberOption("--threads", "N", 1, toolLimits.threads, &threads),
        textOption("--obf", "FILE", &obf),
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
    if (obf) return solveObfFile(obf);
    if (!requireSolvable(position)) return EXIT_BAD_INPUT;

    long long nodes = 0;
    double start = secondsNow();
    int score = solveForColor(position.cells, position.sideToMove, &nodes);
    MoveScore moves[64];
    int count = scoreEveryMove(position, moves, &nodes);
    sortBestFirst(moves, count);
    double elapsed = secondsNow() - start;

    fprintf(toolOut, "score: %+d\n", score);
    if (count == 0) {
        const char* word = noMoveWord(position);
        fprintf(toolOut, "move: %s\n", word);
        if (listAllMoves) fprintf(toolOut, "moves: %s\n", word);
    } else {
        printSquareLine("move", moves[0].square);
        if (listAllMoves) printMoveList(moves, count);
    }
    fprintf(toolOut, "nodes: %lld\ntime: %.3f\n", nodes, elapsed);
    return 0;
}
