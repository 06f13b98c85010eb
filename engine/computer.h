// The computer's move: the depth schedule of the eight levels, the switch into
// endgame mode, the early random move, the root search and the move played.
#pragma once

#include "rules/computer_move.h"
#include "rules/notation.h"

const int RANDOM_MOVE_DISCS_LOW = 6; // with 6 or 7 discs the move is drawn from the clock
const int RANDOM_MOVE_DISCS_HIGH = 7;
const int DEPTH_RANDOM_MOVE = 0; // lastSearchDepth after a drawn move

struct DepthPlan {
    int depth;        // odd, 1..15
    int enterEndgame; // 1 when endgame mode is switched on for this move
};

// The depth schedule: for the level (1..8) and the number of discs on the board.
DepthPlan planDepth(int level, int discs);
// The same for the discs of the position.
DepthPlan planDepthFor(const Position& position, int level);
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

// The nodes of the engine that useReferenceEngine chooses, its midgame search and its
// exact solver together, since the counters were last cleared; every caller that
// reports nodes counts them here.
long long chosenEngineNodes();
void clearEngineNodes();

// What the computer's move on a position value played and found.
struct ComputerMove {
    int square;
    int depth;       // DEPTH_RANDOM_MOVE when the move was drawn from the clock
    int endgameMode; // the mode after the move
    int score;       // the best root move's score; not for a drawn move
    long long nodes; // the chosen engine's nodes of this move alone
};
// Loads the position with the computer to move (loadPositionForComputer) and plays
// the computer's move at the level from the given endgame mode, as a game would; the
// game's board then holds the position after the move.
ComputerMove playComputerMoveOn(const Position& position, int level, int endgameMode);

// What the root search of a position value found.
struct RootSearch {
    int move;        // the best root move; 0 when the mover has to pass
    int score;       // its score
    long long nodes; // the chosen engine's nodes of this search alone
};
// The root search of the chosen engine at the odd depth in the middle game, the side to
// move as the computer.
RootSearch searchPositionRoot(const Position& position, int depth);

// The exact final disc difference for the color to move on the cells, by the reference
// solver (reference 1) or the fast one, with the nodes of this solve alone.
struct ExactScore {
    int score;
    long long nodes;
};
ExactScore exactScoreOf(const Board& cells, int color, int reference);
