/*
 * Checks that the fast engine gives the same answers as the reference, from a single evaluation up
 * to whole games. Each agreement check asks both engines the same question and returns 1, or goes
 * through fail, which leaves the explanation in verifyFailure and returns 0. tallyCheck counts the
 * answer and prints that text, so it has to follow its check before another one runs. The
 * positions and games come from a seeded generator whose state the caller holds, so the same seed
 * and settings repeat the same run.
 */
#include "verify/verify.h"

#include <stdio.h>
#include <string.h>

#include "engine/computer.h"
#include "engine/reference_adapter.h"
#include "fast/bitboard.h"
#include "fast/fast_eval.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/notation.h"

// Meaningful only right after a check has returned 0: agreement does not clear it, and the next
// disagreement overwrites it.
char verifyFailure[VERIFY_TEXT_SIZE];

// A linear congruential step that relies on unsigned wraparound. The upper bits are returned
// because the low bits of such a generator repeat after short periods. From state 1 the new state
// is 1103527590 and the result 16838.
unsigned nextRandom(unsigned* state) {
    *state = *state * 1103515245u + 12345u;
    return *state >> 16;
}

// Lists the squares in ascending order into an array with room for 64. Random moves are picked by
// index from this list, so another scan order would change the games that a seed produces.
static int legalSquares(const Board& cells, int color, int* squares) {
    int n = 0;
    for (int s = FIRST_SQUARE; s <= LAST_SQUARE; s++)
        if (isLegalForColor(cells, s, color)) squares[n++] = s;
    return n;
}

static int discsOn(const Board& cells) {
    DiscCount count = countDiscs(cells);
    return count.black + count.white;
}

// Plays random legal moves until the board holds the wanted number of discs. Returns 0 when the
// side to move has no move there, either because the game ended early or because the target was
// reached just before a pass; callers then draw again.
int randomGamePosition(unsigned* state, int discs, Position* position) {
    setStandardStart(position->cells);
    int color = BLACK;
    while (discsOn(position->cells) < discs) {
        int legal[64];
        int n = legalSquares(position->cells, color, legal);
        // Handling the pass here also keeps the remainder below from dividing by zero. The second
        // call uses the list only as scratch space, and a board where neither side can move ends
        // the loop short of the target.
        if (n == 0) {
            if (legalSquares(position->cells, opponentOf(color), legal) == 0) break;
            color = opponentOf(color);
            continue;
        }
        placeDisc(position->cells, legal[nextRandom(state) % n], color);
        color = opponentOf(color);
    }
    position->sideToMove = color;
    return colorHasMove(position->cells, color);
}

static void moverBits(const Position& position, Bits* own, Bits* opp) {
    loadMoverBits(position.cells, position.sideToMove, own, opp);
}

// Returns 0 so that a check can return the call directly. All four numbers are passed whatever the
// format uses; printf ignores the surplus, so a format may hold up to four %d and nothing else.
static int fail(const Position& position, const char* format, int a, int b, int c, int d) {
    char text[POSITION_TEXT_SIZE];
    int length = snprintf(verifyFailure, VERIFY_TEXT_SIZE, "%s: ", positionText(position, text));
    snprintf(verifyFailure + length, VERIFY_TEXT_SIZE - length, format, a, b, c, d);
    return 0;
}

int agreeOnEvaluation(const Position& position) {
    Bits own, opp;
    moverBits(position, &own, &opp);
    ReferenceEvaluation reference = referenceEvaluation(position);
    int fast = fastEvaluate(own, opp);
    if (reference.score != fast)
        return fail(position, "evaluation %d, fast %d", reference.score, fast, 0, 0);
    Bits stable = lineStableDiscs(own, opp);
    for (int bit = 0; bit < 64; bit++) {
        // The fast engine numbers squares by bit, the board by its own index, so each bit is
        // translated before the two are compared. Discs of both colors are checked, empty squares
        // are not.
        int square = squareOfBit(bit);
        if (position.cells[square] == EMPTY) continue;
        int fastStable = (stable >> bit) & 1;
        if (reference.stable[square] != fastStable)
            return fail(position, "square %d stable %d, fast %d", square, reference.stable[square],
                        fastStable, 0);
    }
    return 1;
}

// The root search by both engines; the reference's nodes go to referenceNodes.
static int agreeOnRoot(const Position& position, int depth, int endgameMode,
                       long long* referenceNodes) {
    RootSearch reference = searchPositionRoot(position, depth, endgameMode, REFERENCE_ENGINE);
    RootSearch fast = searchPositionRoot(position, depth, endgameMode, FAST_ENGINE);
    *referenceNodes = reference.nodes;
    // The node count is stored before any comparison, so the caller has it after a disagreement
    // too. When the message shows two equal results, it was the depths reached that differed.
    if (reference.value != fast.value || reference.depth != fast.depth)
        return fail(position, "depth %d: result %d, fast %d", depth, reference.value, fast.value,
                    0);
    if (reference.score != fast.score || reference.move != fast.move)
        return fail(position, "depth %d: move %d score %d, fast move %d", depth, reference.move,
                    reference.score, fast.move);
    return 1;
}

int agreeOnRootSearch(const Position& position, int depth, int endgameMode) {
    long long referenceNodes;
    return agreeOnRoot(position, depth, endgameMode, &referenceNodes);
}

int agreeOnExactSolve(const Position& position) {
    Bits own, opp;
    moverBits(position, &own, &opp);
    int reference = referenceLeafScore(position);
    // Swapping the two sides and negating the value belong together: they bring the solver's
    // result to the reference's sign. The window is symmetric, so the negation leaves its bounds
    // unchanged.
    int fast = -exactValueWithin(opp, own, -SOLVE_WINDOW, SOLVE_WINDOW);
    if (reference != fast) return fail(position, "exact %d, fast %d", reference, fast, 0, 0);
    return 1;
}

static ComputerMove computerMoveBy(const Position& position, int level, int endgameMode,
                                   int milliseconds, EngineChoice engine) {
    MoveRequest request = {position, level, endgameMode, milliseconds, engine};
    return decideComputerMove(request);
}

int agreeOnComputerMove(const Position& position, int level, int endgameMode) {
    ComputerMove reference =
        computerMoveBy(position, level, endgameMode, VERIFY_MILLISECONDS, REFERENCE_ENGINE);
    ComputerMove fast =
        computerMoveBy(position, level, endgameMode, VERIFY_MILLISECONDS, FAST_ENGINE);
    // The message prints only the squares; if they are equal, the depth or the endgame mode
    // differed.
    if (reference.square != fast.square || reference.depth != fast.depth ||
        reference.endgameMode != fast.endgameMode)
        return fail(position, "level %d endgame %d: move %d, fast %d", level, endgameMode,
                    reference.square, fast.square);
    if (reference.score != fast.score)
        return fail(position, "level %d endgame %d: score %d, fast %d", level, endgameMode,
                    reference.score, fast.score);
    return 1;
}

// The squares of one game, computer and human alike, in order; 0 marks a pass.
struct WholeGameMoves {
    // A pass is recorded only when the other side can move, so each placement has at most one pass
    // before it. With 64 squares, 128 entries hold any game.
    int moves[128];
    int count;
};

// Each turn that is not a pass takes exactly one random number, for the clock value or for the
// human's move. Two engines given the same seed therefore meet identical conditions until their
// moves first differ.
static WholeGameMoves playWholeGame(int level, unsigned seed, int computerPlaysBlack,
                                    EngineChoice engine) {
    WholeGameMoves record;
    record.count = 0;
    Position position;
    setNewGame(position.cells, computerPlaysBlack);
    int computerColor = computerPlaysBlack ? BLACK : WHITE;
    position.sideToMove = opponentOf(computerColor); // the human moves first
    int endgameMode = 0;
    unsigned state = seed;
    for (;;) {
        int color = position.sideToMove;
        if (!colorHasMove(position.cells, color)) {
            if (!colorHasMove(position.cells, opponentOf(color))) break;
            record.moves[record.count++] = 0;
            position.sideToMove = opponentOf(color);
            continue;
        }
        int square;
        if (color == computerColor) {
            int milliseconds = (int)(nextRandom(&state) % 1000);
            ComputerMove move = computerMoveBy(position, level, endgameMode, milliseconds, engine);
            // The mode returned by one move is the input of the next, so an engine's switch to the
            // endgame carries through the game.
            endgameMode = move.endgameMode;
            square = move.square;
        } else {
            int legal[64];
            int n = legalSquares(position.cells, color, legal);
            square = legal[nextRandom(&state) % n];
        }
        placeDisc(position.cells, square, color);
        record.moves[record.count++] = square;
        position.sideToMove = opponentOf(color);
    }
    return record;
}

int agreeOnWholeGame(int level, unsigned seed, int computerPlaysBlack) {
    WholeGameMoves reference = playWholeGame(level, seed, computerPlaysBlack, REFERENCE_ENGINE);
    WholeGameMoves fast = playWholeGame(level, seed, computerPlaysBlack, FAST_ENGINE);
    Position start;
    setNewGame(start.cells, computerPlaysBlack);
    start.sideToMove = computerPlaysBlack ? WHITE : BLACK;
    // Only the first difference tells anything, since the games part there. The failure text shows
    // the starting position; level, seed and computer color are what replay the game, and the move
    // index counts from 0, passes included.
    for (int i = 0; i < reference.count && i < fast.count; i++)
        if (reference.moves[i] != fast.moves[i])
            return fail(start, "game level %d seed %d: move %d is %d", level, (int)seed, i,
                        reference.moves[i]);
    if (reference.count != fast.count)
        return fail(start, "game level %d seed %d: %d moves, fast %d", level, (int)seed,
                    reference.count, fast.count);
    return 1;
}

// Indexed by check kind, so the order must follow the CHECK_ constants.
const char* const CHECK_NAMES[CHECK_KINDS] = {
    "evaluation", "depth 1", "depth 3", "depth 5", "depth 7",      "exact solve", "level 1",
    "level 2",    "level 3", "level 4", "level 5", "endgame mode", "whole game"};

static void tallyCheck(VerifyTally* tally, int kind, int agreed) {
    if (agreed) {
        tally->agreed[kind]++;
    } else {
        tally->differed[kind]++;
        fprintf(stderr, "disagreement (%s): %s\n", CHECK_NAMES[kind], verifyFailure);
    }
}

void verifyNextPosition(unsigned* state, long long index, int deepEvery, int solveEmpties,
                        VerifyTally* tally) {
    Position position;
    // Draws a target of 5 to 63 discs and retries until the side to move has a move. The state
    // advances with every attempt, so a retry plays a different game.
    while (!randomGamePosition(state, 5 + (int)(nextRandom(state) % 59), &position)) {
    }
    // A deep check is owed here and paid below, at the first position whose depth 5 search was
    // cheap enough. Debts can pile up over costly positions, and each position pays at most one. A
    // deepEvery of 0 turns them off.
    if (deepEvery > 0 && index % deepEvery == 0) tally->deepPending++;
    int empties = countEmpties(position);
    tallyCheck(tally, CHECK_EVALUATION, agreeOnEvaluation(position));
    tallyCheck(tally, CHECK_DEPTH_1, agreeOnRootSearch(position, 1, 0));
    tallyCheck(tally, CHECK_DEPTH_3, agreeOnRootSearch(position, 3, 0));
    long long depth5Nodes;
    tallyCheck(tally, CHECK_DEPTH_5, agreeOnRoot(position, 5, 0, &depth5Nodes));
    // Indexes 0, 1, 2, 3 give levels 1, 2, 3, 1. The kind is computed from the level, so the level
    // constants must be consecutive.
    int level = 1 + (int)(index % 3);
    tallyCheck(tally, CHECK_LEVEL_1 + level - 1, agreeOnComputerMove(position, level, 0));
    if (empties <= solveEmpties) {
        tallyCheck(tally, CHECK_SOLVE, agreeOnExactSolve(position));
        tallyCheck(tally, CHECK_ENDGAME_MODE,
                   agreeOnComputerMove(position, 1 + (int)(index % 2), 1));
    }
    if (tally->deepPending > 0 && depth5Nodes < DEEP_CHECK_NODE_LIMIT) {
        tally->deepPending--;
        // Counting disagreements as well keeps the rotation moving after a failure: 0 done runs
        // depth 7, 1 level 4, 2 level 5, 3 depth 7 again.
        long long deepChecks = tally->agreed[CHECK_DEPTH_7] + tally->differed[CHECK_DEPTH_7] +
                               tally->agreed[CHECK_LEVEL_4] + tally->differed[CHECK_LEVEL_4] +
                               tally->agreed[CHECK_LEVEL_5] + tally->differed[CHECK_LEVEL_5];
        if (deepChecks % 3 == 0)
            tallyCheck(tally, CHECK_DEPTH_7, agreeOnRootSearch(position, 7, 0));
        else if (deepChecks % 3 == 1)
            tallyCheck(tally, CHECK_LEVEL_4, agreeOnComputerMove(position, 4, 0));
        else
            tallyCheck(tally, CHECK_LEVEL_5, agreeOnComputerMove(position, 5, 0));
    }
}

// Runs through all levels with the computer as white, then again as black, and so on. Each game
// has its own seed, so one that disagrees can be replayed alone.
void verifyWholeGames(unsigned seed, int games, VerifyTally* tally) {
    for (int g = 0; g < games; g++)
        tallyCheck(tally, CHECK_GAME,
                   agreeOnWholeGame(1 + g % WHOLE_GAME_LEVELS, seed + (unsigned)g,
                                    (g / WHOLE_GAME_LEVELS) % 2));
}
