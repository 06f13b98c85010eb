// The analyst (fast/analyst_search.h) on position values and game records, and its
// values as the tool and the GUIs print them.
#pragma once

#include "fast/analyst_search.h"
#include "rules/game_record.h"
#include "rules/notation.h"

const int ANALYST_VALUE_TEXT_SIZE = 16;

// The analyst's search of the position for the side to move.
AnalystResult analystSearchOfPosition(const Position& position, int depth);
// "12" when exact, else the discs with one decimal ("3.5"); returns text.
const char* analystValueText(int units, int exact, char* text);

// The position before a record's move, through the analyst at a depth: the move played
// and the analyst's choice there, each valued for the side to move (the move played
// by the position after it searched a ply less deep, as a hint values it).
struct AnalystMoveAnalysis {
    int played;          // a square or PASS_MOVE
    int choice;          // the analyst's square, PASS_MOVE where the mover has none
    AnalystResult best;  // the position's value, that of the choice
    AnalystResult value; // the value of the move played
    long long nodes;     // of both searches
};

// The record's move index (from 0) analysed at the depth; stopped in best or value
// when the context's stop request cut it short.
AnalystMoveAnalysis analystAnalysisOfRecordMove(const GameRecord& record, int index, int depth);
// The position after count moves of the record, for its side to move.
AnalystResult analystRecordPositionValue(const GameRecord& record, int count, int depth);
