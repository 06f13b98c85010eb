// The analysis of a game record at a level: at each position the move played, the
// move the computer chooses there, and their values for the side to move.
#pragma once

#include "rules/game_record.h"

struct MoveAnalysis {
    int played;      // the record's move: a square or PASS_MOVE
    int choice;      // the computer's move: a square, or PASS_MOVE when it has to pass
    int random;      // 1 when the computer draws its move from the clock here
    int exact;       // 1 when the values are exact final disc differences
    int depth;       // the depth of the computer's search here
    int bestValue;   // the value of the position: that of its best move
    int playedValue; // the value of the move played
};

// The position before the record's move index (from 0), analysed at the level: the
// choice is the computer's, the clock's milliseconds those given for the move drawn
// from it.
void analyzeRecordMove(const GameRecord& record, int index, int level, int milliseconds,
                       MoveAnalysis* analysis);
// The value for the side to move of the position after count moves at the level, and
// in *exact whether it is exact (a finished game always is).
int recordPositionValue(const GameRecord& record, int count, int level, int* exact);
