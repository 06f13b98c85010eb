// The analyst (fast/analyst_search.h) on a position value, and its values as the tool
// and the GUIs print them.
#pragma once

#include "fast/analyst_search.h"
#include "rules/notation.h"

const int ANALYST_VALUE_TEXT_SIZE = 16;

// The analyst's search of the position for the side to move.
AnalystResult analystSearchOfPosition(const Position& position, int depth);
// "12" when exact, else the discs with one decimal ("3.5"); returns text.
const char* analystValueText(int units, int exact, char* text);
