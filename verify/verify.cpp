/*
 * Runs the reference engine and the fast engine on the same positions and counts where they agree.
 * A random game is played out and loaded into the global board, then the checks work on that board
 * one after another, switching engines through useReferenceEngine and reading results from globals
 * such as bestMove and rootDepth. A failed check writes verifyFailure, which is printed before the
 * next check can overwrite it. Since the engines share these globals, each result is copied out
 * before the other engine runs.
 */
#include "verify/verify.h"

#include <stdio.h>
#include <string.h>

#include "endgame/solve.h"
#include "engine/computer.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "fast/bitboard.h"
#include "fast/fast_eval.h"
#include "fast/fast_solve.h"
#include "fast/search_context.h"
#include "rules/board.h"
#include "rules/clock.h"
#include "rules/notation.h"
#include "rules/position_load.h"

char verifyFailure[VERIFY_TEXT_SIZE];

// A linear congruential step that returns the state without its low 16 bits, since the low bits of
// such a generator repeat after short periods. State 1 becomes 1103527590 and gives 16838.
unsigned nextRandom(unsigned* state) {
    *state = *state * 1103515245u + 12345u;
    return *state >> 16;
}

// Lists the squares in ascending order, so that a given random draw picks the same move on the
// same board. The array needs room for every legal move; the callers give it 64.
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

// Plays random legal moves from the standard start, handing the turn over when a side is blocked
// and stopping early when both are. The side to move at the end may itself be blocked; the result
// is then 0 and the caller draws again.
int randomGamePosition(unsigned* state, int discs) {
    Position position;
    setStandardStart(position.cells);
    int color = BLACK;
    while (discsOn(position.cells) < discs) {
        int legal[64];
        int n = legalSquares(position.cells, color, legal);
        if (n == 0) {
            if (legalSquares(position.cells, opponentOf(color), legal) == 0) break;
            color = opponentOf(color);
            continue;
        }
        placeDisc(position.cells, legal[nextRandom(state) % n], color);
        color = opponentOf(color);
    }
    position.sideToMove = color;
    loadPositionForComputer(position);
    gameState.endgameMode = 0;
    gameState.gameOver = 0;
    return !sideHasNoMove(SIDE_COMPUTER);
}

static void computerBits(Bits* computer, Bits* human) {
    loadMoverBits(board, colorOfSide(SIDE_COMPUTER), computer, human);
}

// Puts the text of the current game position before the message, so a check that moves discs must
// restore the board before calling this. Formats may use fewer than four numbers; the rest are
// ignored. The 0 lets a check return the call directly.
static int fail(const char* format, int a, int b, int c, int d) {
    Position position = computerPosition();
    char text[POSITION_TEXT_SIZE];
    int length = snprintf(verifyFailure, VERIFY_TEXT_SIZE, "%s: ", positionText(position, text));
    snprintf(verifyFailure + length, VERIFY_TEXT_SIZE - length, format, a, b, c, d);
    return 0;
}

int agreeOnEvaluation() {
    int endgameMode = gameState.endgameMode;
    // Both evaluations are compared with endgame mode off; the flag is put back before the first
    // return.
    gameState.endgameMode = 0;
    Bits computer, human;
    computerBits(&computer, &human);
    int reference = evaluatePosition(), fast = fastEvaluate(computer, human);
    gameState.endgameMode = endgameMode;
    if (reference != fast) return fail("evaluation %d, fast %d", reference, fast, 0, 0);
    Bits stable = lineStableDiscs(computer, human);
    for (int bit = 0; bit < 64; bit++) {
        int square = squareOfBit(bit);
        if (board[square] == EMPTY) continue;
        int fastStable = (stable >> bit) & 1;
        if (isStableDisc(square) != fastStable)
            return fail("square %d stable %d, fast %d", square, isStableDisc(square), fastStable,
                        0);
    }
    return 1;
}

struct RootRecord {
    int result, depth, score, move;
};

// Copies the root globals at once, because the next search overwrites them.
static RootRecord rootRecord(int result) {
    RootRecord record = {result, rootDepth, bestScore, bestMove};
    return record;
}

int agreeOnRootSearch(int depth) {
    Board before;
    memcpy(before, board, sizeof(Board));
    int color = colorOfSide(SIDE_COMPUTER);
    int chosenEngine = useReferenceEngine;
    // Cleared before each search, so that one which sets no move cannot appear to agree through
    // the other's leftover.
    bestMove = 0;
    RootRecord reference = rootRecord(searchRoot(depth, color));
    bestMove = 0;
    useReferenceEngine = 0;
    RootRecord fast = rootRecord(searchRootWithChosenEngine(depth, color));
    useReferenceEngine = chosenEngine;
    // One comparison after both searches catches a board left changed by either.
    if (memcmp(before, board, sizeof(Board))) return fail("board changed by a search", 0, 0, 0, 0);
    if (reference.result != fast.result || reference.depth != fast.depth)
        return fail("depth %d: result %d, fast %d", depth, reference.result, fast.result, 0);
    if (reference.score != fast.score || reference.move != fast.move)
        return fail("depth %d: move %d score %d, fast move %d", depth, reference.move,
                    reference.score, fast.move);
    return 1;
}

int agreeOnExactSolve() {
    Bits computer, human;
    computerBits(&computer, &human);
    int reference = scoreEndgameLeaf();
    // The solver is asked from the human's side and its value negated to match the reference's
    // sign: -6 for the human compares as 6. The window is symmetric, so negation keeps its bounds.
    int fast = -exactValueWithin(human, computer, -SOLVE_WINDOW, SOLVE_WINDOW);
    if (reference != fast) return fail("exact %d, fast %d", reference, fast, 0, 0);
    return 1;
}

struct MoveOutcome {
    int square;
    Board after;
    GameState state;
    int depth;
    RootRecord record;
};

// Clears the root globals first, so that a move chosen without a root search leaves zeros and not
// an earlier search's values. Ends with the fast engine selected, whichever was selected before.
static MoveOutcome playComputerMove(int reference) {
    useReferenceEngine = reference;
    MoveOutcome outcome;
    rootDepth = 0;
    bestScore = 0;
    bestMove = 0;
    outcome.square = chooseComputerMove();
    memcpy(outcome.after, board, sizeof(Board));
    outcome.state = gameState;
    outcome.depth = lastSearchDepth;
    outcome.record = rootRecord(0);
    useReferenceEngine = 0;
    return outcome;
}

int agreeOnComputerMove(int level, int endgameMode) {
    Position before = computerPosition();
    GameState state = gameState;
    int pinned = pinnedMilliseconds;
    settings.level = level;
    gameState.endgameMode = endgameMode;
    // Both engines must see the same clock, so an unpinned one is held at 500 while they run; a
    // value already pinned is kept.
    if (pinnedMilliseconds == CLOCK_NOT_PINNED) pinnedMilliseconds = 500;
    MoveOutcome reference = playComputerMove(1);
    // The reference's move has changed the board and perhaps the endgame flag, so both are set
    // again before the fast engine starts.
    loadPositionForComputer(before);
    gameState.endgameMode = endgameMode;
    MoveOutcome fast = playComputerMove(0);
    int same =
        reference.square == fast.square && !memcmp(reference.after, fast.after, sizeof(Board)) &&
        reference.state.endgameMode == fast.state.endgameMode && reference.depth == fast.depth;
    int sameRecord = reference.record.depth == fast.record.depth &&
                     reference.record.score == fast.record.score &&
                     reference.record.move == fast.record.move;
    // Restored before any failure is reported, so that the message shows the position the moves
    // were chosen from.
    loadPositionForComputer(before);
    gameState = state;
    pinnedMilliseconds = pinned;
    if (!same)
        return fail("level %d endgame %d: move %d, fast %d", level, endgameMode, reference.square,
                    fast.square);
    if (!sameRecord)
        return fail("level %d endgame %d: score %d, fast %d", level, endgameMode,
                    reference.record.score, fast.record.score);
    return 1;
}

// The human's move in a whole game: the game's board after it, the computer to move.
static void playHumanMove(int square) {
    Position position = computerPosition();
    placeDisc(position.cells, square, colorOfSide(SIDE_HUMAN));
    loadPositionForComputer(position);
}

// The squares of one game, computer and human alike, in order; 0 marks a pass.
struct WholeGameMoves {
    // From a four-disc start there are at most 60 placements, with at most one pass before each
    // because two blocked sides end the game, so 120 entries at most.
    int moves[128];
    int count;
};

static WholeGameMoves playWholeGame(int level, unsigned seed, int computerPlaysBlack, int reference) {
    WholeGameMoves record;
    record.count = 0;
    settings.level = level;
    settings.computerPlaysBlack = computerPlaysBlack;
    gameState.endgameMode = 0;
    gameState.gameOver = 0;
    newGame();
    // Both engines' games start from the same seed, so they draw the same clock values and human
    // moves for as long as the computer's moves agree.
    unsigned state = seed;
    int computerToMove = 0;
    for (;;) {
        int side = computerToMove ? SIDE_COMPUTER : SIDE_HUMAN;
        if (sideHasNoMove(side)) {
            if (sideHasNoMove(1 - side)) break;
            // A pass takes an entry too, which keeps the two records in step.
            record.moves[record.count++] = 0;
            computerToMove = !computerToMove;
            continue;
        }
        int square;
        if (computerToMove) {
            pinnedMilliseconds = (int)(nextRandom(&state) % 1000);
            useReferenceEngine = reference;
            // This also puts the computer's disc on the board, so only the human's move needs
            // placing here.
            square = chooseComputerMove();
            useReferenceEngine = 0;
        } else {
            int legal[64];
            int n = legalSquares(board, colorOfSide(SIDE_HUMAN), legal);
            square = legal[nextRandom(&state) % n];
            playHumanMove(square);
        }
        record.moves[record.count++] = square;
        computerToMove = !computerToMove;
    }
    return record;
}

int agreeOnWholeGame(int level, unsigned seed, int computerPlaysBlack) {
    int pinned = pinnedMilliseconds;
    WholeGameMoves reference = playWholeGame(level, seed, computerPlaysBlack, 1);
    WholeGameMoves fast = playWholeGame(level, seed, computerPlaysBlack, 0);
    pinnedMilliseconds = pinned;
    // The first difference is the one that counts, since later moves come from different boards.
    // The index starts at 0 and includes passes. The position in the message is the end of the
    // fast engine's game, not the board where the games parted.
    for (int i = 0; i < reference.count && i < fast.count; i++)
        if (reference.moves[i] != fast.moves[i])
            return fail("game level %d seed %d: move %d is %d", level, (int)seed, i,
                        reference.moves[i]);
    if (reference.count != fast.count)
        return fail("game level %d seed %d: %d moves, fast %d", level, (int)seed, reference.count,
                    fast.count);
    return 1;
}

// Indexed by CheckKind, so the order must follow the enum.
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
    // The remainder runs from 0 to 58, giving 5 to 63 discs. Positions where the computer cannot
    // move are drawn again.
    while (!randomGamePosition(state, 5 + (int)(nextRandom(state) % 59))) {
    }
    // Deep checks that fall due on costly positions add up here and are worked off later, at most
    // one a position.
    if (deepEvery > 0 && index % deepEvery == 0) tally->deepPending++;
    DiscCount discs = countDiscs();
    int empties = 64 - discs.black - discs.white;
    tallyCheck(tally, CHECK_EVALUATION, agreeOnEvaluation());
    tallyCheck(tally, CHECK_DEPTH_1, agreeOnRootSearch(1));
    tallyCheck(tally, CHECK_DEPTH_3, agreeOnRootSearch(3));
    // Zeroed here so that the searches at depths 1 and 3 do not count towards the node limit
    // below.
    searchNodes = 0;
    tallyCheck(tally, CHECK_DEPTH_5, agreeOnRootSearch(5));
    int level = 1 + (int)(index % 3);
    // Relies on the level kinds being consecutive in the enum: index 4 gives level 2 and
    // CHECK_LEVEL_2.
    tallyCheck(tally, CHECK_LEVEL_1 + level - 1, agreeOnComputerMove(level, 0));
    if (empties <= solveEmpties) {
        tallyCheck(tally, CHECK_SOLVE, agreeOnExactSolve());
        tallyCheck(tally, CHECK_ENDGAME_MODE, agreeOnComputerMove(1 + (int)(index % 2), 1));
    }
    if (tally->deepPending > 0 && searchNodes < DEEP_CHECK_NODE_LIMIT) {
        tally->deepPending--;
        // The number of deep checks already made chooses the next kind: 0 gives depth 7, 1 level
        // 4, 2 level 5, 3 depth 7 again. Disagreements are counted too, so a failure does not hold
        // up the turn.
        long long deepChecks = tally->agreed[CHECK_DEPTH_7] + tally->differed[CHECK_DEPTH_7] +
                               tally->agreed[CHECK_LEVEL_4] + tally->differed[CHECK_LEVEL_4] +
                               tally->agreed[CHECK_LEVEL_5] + tally->differed[CHECK_LEVEL_5];
        if (deepChecks % 3 == 0)
            tallyCheck(tally, CHECK_DEPTH_7, agreeOnRootSearch(7));
        else if (deepChecks % 3 == 1)
            tallyCheck(tally, CHECK_LEVEL_4, agreeOnComputerMove(4, 0));
        else
            tallyCheck(tally, CHECK_LEVEL_5, agreeOnComputerMove(5, 0));
    }
}

// The level changes with every game and the color after each round of levels: game 7 is level 3
// with the computer black. Ten games cover every pairing, each from its own seed.
void verifyWholeGames(unsigned seed, int games, VerifyTally* tally) {
    for (int g = 0; g < games; g++)
        tallyCheck(tally, CHECK_GAME,
                   agreeOnWholeGame(1 + g % WHOLE_GAME_LEVELS, seed + (unsigned)g,
                                    (g / WHOLE_GAME_LEVELS) % 2));
}
