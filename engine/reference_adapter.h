// The reference engine works on the game's globals, as the game defines it: the board,
// the computer's color in the settings, the endgame mode and the root record. This is
// the one place where a position value is put on them for it and its answer read back.
// Each call puts the game's globals back as it found them, so that to its callers the
// reference too is a function of a position.
#pragma once

#include "rules/notation.h"

// What the reference's root search (searchRoot) found.
struct ReferenceRoot {
    int result;      // searchRoot's result
    int depth;       // rootDepth afterwards
    int score;       // bestScore: BEST_SCORE_UNSET when the mover has no square
    int move;        // bestMove: 0 when the mover has no square
    long long nodes; // of the midgame search and the solver together
};
// The root search at the odd depth in the endgame mode given, for the side to move as
// the computer.
ReferenceRoot referenceRoot(const Position& position, int depth, int endgameMode);

// The heuristic evaluation (evaluatePosition, endgame mode off) for the side to move as
// the computer, and on each square whether isStableDisc finds its disc stable (0 on
// the empty squares).
struct ReferenceEvaluation {
    int score;
    Board stable;
};
ReferenceEvaluation referenceEvaluation(const Position& position);
// scoreEndgameLeaf with the side to move as the computer: its final disc difference
// under best play, the other side to move.
int referenceLeafScore(const Position& position);
// The value for the side to move (as the computer) of its move (a square or PASS_MOVE)
// in a root search of the depth, fail-soft in alpha..beta: the child searched one ply
// below the root, so that the root's bookkeeping never fires.
int referenceMoveValue(const Position& position, int move, int depth, int endgameMode, int alpha,
                       int beta);
