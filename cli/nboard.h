// The engine side of the NBoard protocol, version 2: an analysis GUI sends one
// command a line and reads the answers, here on plain streams so that a test can
// hold the whole exchange in memory.
//
// The engine keeps the game (its start and its moves) and the level. It plays the
// computer of the game: the move of chooseComputerMove at the level, the early move
// drawn from the clock, endgame mode from the level's switch on. Values are in discs
// (disc_value.h). Bad input gets one line "status error: ..." (the GUI shows status
// lines) and the engine reads on; a refused "set game" or "move" leaves it without a
// position until the next "set game", any other bad line changes nothing.
#pragma once

#include <stdio.h>

#include <string>

const char* const NBOARD_NAME = "Dovrel";

// Back to the state of a new session: the standard start, level 4, and levels up to
// maxLevel.
void resetNboardEngine(int maxLevel);
// Answers one command line (its line end may be left on) on out; 0 after "quit", else 1.
int answerNboardLine(const std::string& line, FILE* out);
// 1 when the line asks for a search (go, hint, analyze), which another line stops.
int nboardLineSearches(const std::string& line);
// Answers every line of in until "quit" or the end of input, with the GUI's depth taken
// no higher than maxLevel; returns the exit status, 0. A search runs on a thread of its
// own while the lines are read on: one that arrives (not blank) stops it, its findings
// unsent, and is answered next.
int runNboardSession(FILE* in, FILE* out, int maxLevel);
