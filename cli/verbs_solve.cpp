// The verb solve: the exact final disc difference of a position under perfect play,
// by the endgame solver, and the exact score of every move.
#include <stdio.h>
#include <string.h>

#include "cli/args.h"
#include "cli/verbs.h"
#include "endgame/solve.h"
#include "fast/fast_solve.h"

static const char* const SOLVE_HELP =
    "usage: dovrel-cli solve POSITION [--all]\n"
    "Prints the exact final disc difference for the side to move under perfect play\n"
    "(the empty squares go to the side ahead) and the lowest square among the best moves.\n"
    "At most 32 empty squares, and the four centre squares must hold discs.\n"
    "  --all   also every legal move with its exact score, best first, as 'moves: a2:+38 ...'\n"
    "  --reference   the reference solver instead of the fast engine (same scores)\n"
    "A side without a legal move passes: the score is still its own, and move: reads 'pass'.\n"
    "A finished game prints its final score and 'move: none'.\n"
    "nodes: and time: count every solve that the verb made.\n";

static const int CENTRE_SQUARES[4] = {40, 41, 49, 50}; // d4 e4 d5 e5, never in the empty list

static int useReferenceSolver = 0; // --reference: the reference solver, else the fast one

struct SolveRequest {
    Position position;
    int listAllMoves;
};

struct MoveScore {
    int square;
    int score;
};

static SolveRequest parseSolveArguments(int argc, char** argv) {
    PositionText text = {"", 0};
    SolveRequest request;
    request.listAllMoves = 0;
    for (int i = 0; i < argc; i++) {
        if (!strcmp(argv[i], "--all"))
            request.listAllMoves = 1;
        else if (!strcmp(argv[i], "--reference"))
            useReferenceSolver = 1;
        else if (isOption(argv[i]))
            failInput("solve: unknown option '%s'", argv[i]);
        else
            addPositionPart(&text, argv[i]);
    }
    request.position = requirePosition(text);
    return request;
}

static void requireSolvable(const Position& position) {
    int empties = countEmpties(position);
    if (empties > MAX_SOLVER_EMPTIES)
        failInput("solve: %d empty squares, the solver takes at most %d", empties,
                  MAX_SOLVER_EMPTIES);
    for (int i = 0; i < 4; i++)
        if (position.cells[CENTRE_SQUARES[i]] == EMPTY)
            failInput("solve: the centre squares d4, e4, d5 and e5 must hold discs");
}

// The exact score of the cells for the game colour to move.
static int solveForColour(const Board& cells, int colour) {
    if (useReferenceSolver) return solveBoardExactly(cells, colour);
    Bits own, opp;
    loadMoverBits(cells, colour, &own, &opp);
    return fastSolve(own, opp, -SOLVE_WINDOW, SOLVE_WINDOW);
}

// Every legal move of the side to move with its exact score, in square order; gives
// their number.
static int scoreEveryMove(const Position& position, MoveScore* moves) {
    int colour = position.sideToMove;
    int count = 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; square++) {
        memcpy(board, position.cells, sizeof(Board));
        if (!isLegalForColor(square, colour)) continue;
        board[square] = colour;
        flipFrom(square);
        moves[count].square = square;
        moves[count].score = -solveForColour(board, opponentOf(colour));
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
    fputs("moves:", stdout);
    for (int i = 0; i < count; i++) {
        char name[3];
        printf(" %s:%+d", squareName(moves[i].square, name), moves[i].score);
    }
    putchar('\n');
}

int runSolve(int argc, char** argv) {
    for (int i = 0; i < argc; i++)
        if (isHelpOption(argv[i])) return fputs(SOLVE_HELP, stdout), 0;
    SolveRequest request = parseSolveArguments(argc, argv);
    const Position& position = request.position;
    requireSolvable(position);

    solveNodes = 0;
    fastSolveNodes = 0;
    double start = secondsNow();
    int score = solveForColour(position.cells, position.sideToMove);
    MoveScore moves[64];
    int count = scoreEveryMove(position, moves);
    sortBestFirst(moves, count);
    double elapsed = secondsNow() - start;

    printf("score: %+d\n", score);
    if (count == 0) {
        const char* word = noMoveWord(position);
        printf("move: %s\n", word);
        if (request.listAllMoves) printf("moves: %s\n", word);
    } else {
        printSquareLine("move", moves[0].square);
        if (request.listAllMoves) printMoveList(moves, count);
    }
    printf("nodes: %lld\ntime: %.3f\n", useReferenceSolver ? solveNodes : fastSolveNodes, elapsed);
    return 0;
}
