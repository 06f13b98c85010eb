// The values of the computer's root moves one at a time, as its search sees them:
// for the hints of an analysis GUI and the analysis of a game. Each value is that of
// a full-window search of the move at the root depth, through the fast engine or the
// reference one: heuristic, or in endgame mode the exact final disc difference.
#pragma once

#include "engine/computer.h"
#include "rules/game_record.h"

const int MAX_ROOT_MOVES = 64; // more than any position's legal squares

struct RootValue {
    int move; // a square, or PASS_MOVE
    int value;
};

// The root whose moves are valued.
struct ValuedRoot {
    Position position; // the computer holds the side to move
    int depth;         // of the root's search
    int exact;         // 1 in endgame mode: every value an exact final disc difference
    EngineChoice engine;
};
// The root of the computer's move at the level on the position, valued by the fast
// engine: the depth and the mode of that move's search (the mode on from the level's
// switch, off before it: a GUI may step back in a game).
ValuedRoot rootAtLevel(const Position& position, int level);
// The computer's value of its move (a square or PASS_MOVE) at the root, fail-soft in
// alpha..beta.
int computerMoveValue(const ValuedRoot& root, int move, int alpha, int beta);
// Told each exact value as soon as it is known: the move, the root depth of the search
// that found it, and 1 when the value is the exact final disc difference.
struct RootValueFound {
    void (*report)(const RootValue& move, int depth, int exact, void* context);
    void* context;
};
// The count best moves of the computer at the root, best first and the lower square
// first among equal values, each with its exact value; returns how many there are
// (none when the game is over or a stop request cut the search short, PASS_MOVE alone
// when the computer has to pass). The moves are searched in passes of growing depth,
// each ordering the next; a move outside the best so far is only proven below them.
// found, if given, hears of every exact value of every pass as it comes.
int bestComputerMoves(const ValuedRoot& root, int count, RootValue* moves,
                      const RootValueFound* found = 0);
// The final disc difference for the side to move of a finished game, the empty squares
// to the side ahead.
int finishedGameValue(const Position& position);
