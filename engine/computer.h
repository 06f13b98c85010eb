// The computer's move: the depth schedule of the eight levels, the switch into
// endgame mode, the early random move, the root search and the move played.
#pragma once

#include "rules/computer_move.h"

const int RANDOM_MOVE_DISCS_LOW = 6; // with 6 or 7 discs the move is drawn from the clock
const int RANDOM_MOVE_DISCS_HIGH = 7;
const int DEPTH_RANDOM_MOVE = 0; // lastSearchDepth after a drawn move

struct DepthPlan {
    int depth;        // odd, 1..15
    int enterEndgame; // 1 when endgame mode is switched on for this move
};

// The depth schedule: for the level (1..8) and the number of discs on the board.
DepthPlan planDepth(int level, int discs);
// The square chosen from the clock's milliseconds among the computer's legal squares.
int randomComputerSquare(int milliseconds);

// 1: chooseComputerMove searches with the reference search (searchRoot); 0, the
// default: with the fast engine, which finds the same move and root record.
extern int useReferenceEngine;
// The root search of the engine that useReferenceEngine chooses, for the color at the
// odd depth: the result of searchRoot, with rootDepth, bestScore and bestMove set as
// searchRoot sets them.
int searchRootWithChosenEngine(int depth, int color);

// The depth of the last chooseComputerMove (DEPTH_RANDOM_MOVE for a drawn move).
extern int lastSearchDepth;
