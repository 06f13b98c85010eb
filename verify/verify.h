// Side-by-side checks of the fast engine against the reference engine on position
// values: each check asks both about the same position and gives 1 when they agree
// in every respect, else 0 with a description in verifyFailure.
#pragma once

#include "rules/notation.h"

const int VERIFY_TEXT_SIZE = 512;
extern char verifyFailure[VERIFY_TEXT_SIZE];

// A position from a random game with the given number of discs (or fewer, when the
// game ends first); the random state advances. 1 when the side to move has a legal
// move there.
int randomGamePosition(unsigned* state, int discs, Position* position);
// Random games with both engines: the next pseudo-random number.
unsigned nextRandom(unsigned* state);

// The checks, each with the side to move as the computer.
// evaluatePosition against the fast evaluation, and isStableDisc on every disc.
int agreeOnEvaluation(const Position& position);
// The root search at the odd depth in the endgame mode: the root's value, its depth,
// the best move and its score.
int agreeOnRootSearch(const Position& position, int depth, int endgameMode);
// scoreEndgameLeaf against the fast solver.
int agreeOnExactSolve(const Position& position);
// The computer's move at the level from the endgame mode, the clock's milliseconds
// VERIFY_MILLISECONDS: the square, the depth, the mode after it and the score.
const int VERIFY_MILLISECONDS = 500;
int agreeOnComputerMove(const Position& position, int level, int endgameMode);
// A whole game at the level, the human's moves and the clock drawn from the seed: the
// same move sequence with either engine.
int agreeOnWholeGame(int level, unsigned seed, int computerPlaysBlack);

// The checks of the verification, each counted on its own.
enum CheckKind {
    CHECK_EVALUATION,
    CHECK_DEPTH_1,
    CHECK_DEPTH_3,
    CHECK_DEPTH_5,
    CHECK_DEPTH_7,
    CHECK_SOLVE,
    CHECK_LEVEL_1,
    CHECK_LEVEL_2,
    CHECK_LEVEL_3,
    CHECK_LEVEL_4,
    CHECK_LEVEL_5,
    CHECK_ENDGAME_MODE,
    CHECK_GAME,
    CHECK_KINDS
};
extern const char* const CHECK_NAMES[CHECK_KINDS];

struct VerifyTally {
    long long agreed[CHECK_KINDS];
    long long differed[CHECK_KINDS];
    int deepPending; // a deep check is due at the next position cheap enough for it
};

const int DEFAULT_DEEP_EVERY = 4;
const int DEFAULT_SOLVE_EMPTIES = 14;
// The reference's depth-7 and level-5 searches grow to seconds on a few positions;
// those whose depth-5 search took this many nodes or more pass the deep check on.
const long long DEEP_CHECK_NODE_LIMIT = 20000;

// One position of the verification, drawn from the random state: a random game to 5
// to 63 discs, the computer to move. Checked on every position: the evaluation,
// the root search at depths 1, 3 and 5, the computer's move at one of the levels 1
// to 3 in turn, and with at most solveEmpties empties the exact solve and the
// computer's move at level 1 or 2 in endgame mode. On every deepEvery-th position
// (or the next one cheap enough) in turn the root search at depth 7, the computer's
// move at level 4 and at level 5. Disagreements are counted and described on stderr.
void verifyNextPosition(unsigned* state, long long index, int deepEvery, int solveEmpties,
                        VerifyTally* tally);
// Whole games at the levels 1 to WHOLE_GAME_LEVELS in turn, each color for the
// computer in turn.
const int WHOLE_GAME_LEVELS = 5;
void verifyWholeGames(unsigned seed, int games, VerifyTally* tally);
