// Values as analysis GUIs read them: final disc differences for the side to move.
// Exact values (where the level solves the game) are whole discs; a middle-game value
// of the evaluation is mapped to the disc difference it foretells by a map fitted on
// solved positions (README, "As an engine in an NBoard-protocol GUI"), with one
// decimal. The map rises with the value, so moves keep their order.
#pragma once

// The fitted scale: discs = 64 tanh(value / DISC_MAP_SCALE).
const double DISC_MAP_SCALE = 8530;
const int DISC_VALUE_TEXT_SIZE = 16;

// The value in discs: a middle-game finished game (the evaluation's +-999990) is +64 or
// -64, a lost or drawn game being scored alike by the game's computer.
double middleGameDiscs(int value);
// Writes the value as "12" when exact, else as "3.5", into text (DISC_VALUE_TEXT_SIZE);
// returns text.
const char* discValueText(int value, int exact, char* text);
