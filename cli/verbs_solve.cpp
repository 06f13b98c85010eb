// The verb solve: the exact final disc difference of a position under perfect play,
// by the endgame solver, and the exact score of every move.
#include <stdio.h>
#include <string.h>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/verbs.h"
#include "endgame/solve.h"
#include "fast/fast_solve.h"

static int printSolveHelp() {
    fprintf(toolOut,
            "usage: dovrel-cli solve POSITION [--all] [--reference]\n"
            "Prints the exact final disc difference for the side to move under perfect play\n"
            "(the empty squares go to the side ahead) and the lowest square among the best "
            "moves.\n"
            "At most %d empty squares, and the four centre squares must hold discs.\n"
            "  --all         also every legal move with its exact score, best first, as\n"
            "                'moves: a2:+38 ...'\n"
            "  --reference   the reference solver instead of the fast engine (same scores)\n"
            "A side without a legal move passes: the score is still its own, and move: reads "
            "'pass'.\n"
            "A finished game prints its final score and 'move: none'.\n"
            "nodes: and time: count every solve that the verb made.\n",
            MAX_SOLVER_EMPTIES);
    return 0;
}

static int useReferenceSolver = 0; // --reference: the reference solver, else the fast one

struct MoveScore {
    int square;
    int score;
};

static int requireSolvable(const Position& position) {
    int empties = countEmpties(position);
    if (empties <= toolLimits.solveEmpties) return requireCentreDiscs(position);
    refuseInput("position: %d empty squares, the solver takes at most %d", empties,
                toolLimits.solveEmpties);
    return 0;
}

// The exact score of the cells for the game color to move.
static int solveForColor(const Board& cells, int color) {
    if (useReferenceSolver) return solveBoardExactly(cells, color);
    Bits own, opp;
    loadMoverBits(cells, color, &own, &opp);
    return fastSolve(own, opp, -SOLVE_WINDOW, SOLVE_WINDOW);
}

// Every legal move of the side to move with its exact score, in square order; gives
// their number.
static int scoreEveryMove(const Position& position, MoveScore* moves) {
    int color = position.sideToMove;
    int count = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        memcpy(board, position.cells, sizeof(Board));
        if (!isLegalForColor(square, color)) continue;
        board[square] = color;
        flipFrom(square);
        moves[count].square = square;
        moves[count].score = -solveForColor(board, opponentOf(color));
        count++;
    }
    return count;
}

// Best first, lower square first among equal scores (a stable insertion sort).
static void sortBestFirst(MoveScore* moves, int count) {
    for (int i = 1; i < count; i++) {
        MoveScore move = moves[i];
        int j = i;
        for (; j > 0 && moves[j - 1].score < move.score; j--) moves[j] = moves[j - 1];
        moves[j] = move;
    }
}

// No move of its own: the side passes when the opponent can move, else the game is over.
static const char* noMoveWord(const Position& position) {
    memcpy(board, position.cells, sizeof(Board));
    int opponent = opponentOf(position.sideToMove);
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++)
        if (isLegalForColor(square, opponent)) return "pass";
    return "none";
}

static void printMoveList(const MoveScore* moves, int count) {
    fputs("moves:", toolOut);
    for (int i = 0; i < count; i++) {
        char name[3];
        fprintf(toolOut, " %s:%+d", squareName(moves[i].square, name), moves[i].score);
    }
    fputc('\n', toolOut);
}

int runSolve(int argc, char** argv) {
    int listAllMoves = 0;
    useReferenceSolver = 0;
    const OptionSpec options[] = {
        flagOption("--all", &listAllMoves),
        flagOption("--reference", &useReferenceSolver),
    };
    Position position;
    ParseOutcome outcome = parsePositionVerb(verbSpec("solve", options, 2), argc, argv, &position);
    if (outcome != ARGUMENTS_READ) return outcome == HELP_ASKED ? printSolveHelp() : EXIT_BAD_INPUT;
    if (!requireSolvable(position)) return EXIT_BAD_INPUT;

    solveNodes = 0;
    fastSolveNodes = 0;
    double start = secondsNow();
    int score = solveForColor(position.cells, position.sideToMove);
    MoveScore moves[64];
    int count = scoreEveryMove(position, moves);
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
    fprintf(toolOut, "nodes: %lld\ntime: %.3f\n", useReferenceSolver ? solveNodes : fastSolveNodes,
            elapsed);
    return 0;
}
