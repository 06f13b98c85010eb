// Game records as players exchange them: the move list in the players' notation
// ("f5d6c3d3c4...", a pass written PA) from the standard start, and the GGF record
// of the Othello servers and GUIs, whose board field BO[...] may hold any start.
//
// Every record is checked move by move as it is read: a record that is stored is a
// legal game. Records replay on boards of their own and never touch the game's board.
#pragma once

#include "rules/notation.h"

const int PASS_MOVE = 0;          // a pass among a record's moves
const int MAX_RECORD_MOVES = 128; // 60 discs and the passes between them fit
const int GGF_TEXT_SIZE = 1536;   // a written GGF record of MAX_RECORD_MOVES moves fits
const int MOVE_LIST_TEXT_SIZE = 2 * MAX_RECORD_MOVES + 1;

struct GameRecord {
    Position start; // the board before the first move and the side to move on it
    int moveCount;
    int moves[MAX_RECORD_MOVES]; // squares, PASS_MOVE for a pass
};

// The standard start with black to move and no moves yet.
void startStandardRecord(GameRecord* record);
// A record starting from the position, with no moves yet.
void startRecordAt(GameRecord* record, const Position& position);

// The side to move after the first count moves (passes count as moves).
int sideToMoveAfter(const GameRecord& record, int count);
// The position after the first count moves, in position.
void replayRecord(const GameRecord& record, int count, Position* position);
// 1 when neither color has a legal square on the position's board.
int gameIsOver(const Position& position);

// Appends the move (a square or PASS_MOVE) when it is legal after the record's last
// move: a pass only when the side to move has no square and the game goes on. Else 0,
// the record unchanged and a message in error (ERROR_TEXT_SIZE).
int appendRecordMove(GameRecord* record, int move, char* error);

// "black" or "white".
const char* colorName(int color);
// Writes the move as a record names it, "e3" or "PA", into name (3 chars); returns it.
const char* recordMoveName(int move, char* name);
// 1 and the move in *move when the first two characters of text are a square such
// as "f5" or a pass "PA" (either case), else 0.
int parseRecordMove(const char* text, int* move);

// A move list from the standard start: moves of two characters, white space allowed
// between them. A pass may be written PA or left out where the side to move has no
// square; the record holds it either way.
int parseMoveList(const char* text, GameRecord* record, char* error);
// The moves as "f5d6c3...", passes as PA (size at least MOVE_LIST_TEXT_SIZE).
void writeMoveList(const GameRecord& record, char* text, int size);

// One GGF game "(;GM[Othello]...BO[8 squares side]B[f5]W[d6]...;)": the board and the
// moves (a move may carry "/eval/time", which is dropped) are read, the other fields
// are skipped. Squares in BO are * or X black, O white, - or . empty; the side is * or O.
int parseGgf(const char* text, GameRecord* record, char* error);
// The same for the game at *text, which then points past its ";)": a file of games is
// read one after the other.
int parseNextGgf(const char** text, GameRecord* record, char* error);
// 1 when anything but white space follows.
int ggfTextHasMore(const char* text);
// The record as one GGF game (size at least GGF_TEXT_SIZE).
void writeGgf(const GameRecord& record, char* text, int size);
