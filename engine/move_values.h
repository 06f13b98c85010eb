// The values of the computer's root moves one at a time, as its search sees them:
// for the hints of an analysis GUI and the analysis of a game. Each value is that of
// a full-window search of the move at the root depth, through the fast engine or,
// with useReferenceEngine, the reference one: heuristic, or in endgame mode the
// exact final disc difference. The computer holds colorOfSide(SIDE_COMPUTER).
#pragma once

#include "rules/game_record.h"

// 1: the values below come from the reference search, for the tests that compare the
// engines; 0, the default: from the fast engine.
extern int useReferenceEngine;

const int MAX_ROOT_MOVES = 64; // more than any position's legal squares

struct RootValue {
    int move; // a square, or PASS_MOVE
    int value;
};

// Sets endgame mode as the computer's move at the level would in a game played at
// that level (on from the level's switch, off before it: a GUI may step back in a
// game) and returns the depth of that move's search.
int planComputerSearch(int level);
// The same for a position value: loads it with the computer holding the side to move
// (loadPositionForComputer) and plans the level's search there.
struct LevelPlan {
    int depth; // of the level's search
    int exact; // 1 when its values are exact final disc differences (endgame mode)
};
LevelPlan loadPositionAtLevel(const Position& position, int level);
// The computer's value of its move (a square or PASS_MOVE) at the depth, fail-soft
// in alpha..beta. The board is left as it was.
int computerMoveValue(int move, int depth, int alpha, int beta);
// Told each exact value as soon as it is known: the move, the root depth of the search
// that found it, and 1 when the value is the exact final disc difference.
struct RootValueFound {
    void (*report)(const RootValue& move, int depth, int exact, void* context);
    void* context;
};
// The count best moves of the computer at the depth, best first and the lower square
// first among equal values, each with its exact value; returns how many there are
// (none when the game is over or a stop request cut the search short, PASS_MOVE alone
// when the computer has to pass). The moves are searched in passes of growing depth,
// each ordering the next; a move outside the best so far is only proven below them.
// found, if given, hears of every exact value of every pass as it comes.
int bestComputerMoves(int depth, int count, RootValue* moves, const RootValueFound* found = 0);
// The final disc difference for the computer of a finished game, the empty squares
// to the side ahead.
int finishedGameValue();
