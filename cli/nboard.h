// The engine side of the NBoard protocol, version 2: an analysis GUI sends one
// command a line and reads the answers, here on plain streams so that a test can
// hold the whole exchange in memory.
//
// The session's engine keeps the game (its start and its moves) and the level, as a
// value its protocol loop owns. It plays the computer of the game: the move of
// chooseComputerMove at the level, the early move drawn from the clock, endgame mode
// from the level's switch on. Values are in discs (disc_value.h): for the side to move,
// but those of "analyze" for black, as the GUI draws its graph. Bad input gets one line "status error: ..." (the GUI shows status
// lines) and the engine reads on; a refused "set game" or "move" leaves it without a
// position until the next "set game", any other bad line changes nothing.
#pragma once

#include <stdio.h>

#include <string>

#include "rules/game_record.h"

const char* const NBOARD_NAME = "Dovrel";
const char* const NBOARD_ANALYST_NAME = "Dovrel-Analyst";

// What the engine knows between the GUI's lines: the game (its start and its moves),
// the level and the highest level the GUI's depth may ask for.
struct NboardEngine {
    GameRecord game;
    int level;
    int maxLevel;
    // 0 after a refused "set game" or "move": the GUI goes on from a game that the
    // engine does not know, so it plays no move from an old one until the next "set game".
    int hasPosition;
    // 1: the analyst (fast/analyst_search.h) plays, hints and analyses instead of the computer,
    // searching the GUI's depth itself.
    int analyst;
    int analystDepth;
    int analystMaxDepth; // the GUI's depth taken no higher
};

// The state of a new session: the standard start, level 4, and levels up to maxLevel.
NboardEngine newNboardEngine(int maxLevel);
// No line of a GUI comes near this (a game of 60 moves takes a few hundred bytes): a
// longer line is refused whole.
const size_t MAX_NBOARD_LINE_BYTES = 1 << 20;

// Answers one command line (its line end may be left on) on out; 0 after "quit", else 1.
// A line longer than MAX_NBOARD_LINE_BYTES (it may come cut to one byte more) gets one
// status line.
int answerNboardLine(NboardEngine* engine, const std::string& line, FILE* out);
// 1 when the line asks for a search (go, hint, analyze), which another line stops.
int nboardLineSearches(const std::string& line);
// Answers every line of in until "quit" or the end of input, with the GUI's depth taken
// no higher than maxLevel; returns the exit status, 0. A search runs on a thread of its
// own while the lines are read on: one that arrives (not blank: white space alone, as
// the command reader takes it, is blank) stops it, its findings unsent, and is answered
// next. Of a line longer than MAX_NBOARD_LINE_BYTES no more is held in memory.
// With analystMaxDepth above 0 the analyst answers go, hint and analyze, its depth taken no
// higher than that.
int runNboardSession(FILE* in, FILE* out, int maxLevel, int analystMaxDepth);
