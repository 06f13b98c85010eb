// What every verb of dovrel-cli shares: reading its arguments, reporting bad input,
// and printing "key: value" lines.
#pragma once

#include "cli/notation.h"

const int EXIT_BAD_INPUT = 2;

// One line "dovrel-cli: MESSAGE" on stderr and exit status 2; nothing on stdout.
[[noreturn]] void failInput(const char* format, ...);
// 1 when the argument asks for help (-h or --help).
int isHelpOption(const char* arg);
// 1 for an option such as --depth; a position, which may begin with "--", is none.
int isOption(const char* arg);
// The integer value of an option, which must lie in lo..hi.
int parseIntValue(const char* option, const char* value, int lo, int hi);
// The value that follows option argv[*i]; advances *i.
const char* optionValue(int argc, char** argv, int* i);
// The position argument, or a failure naming what is wrong.
Position parsePositionArgument(const char* text);

// Gathers the position from the positional arguments: one argument, or the squares
// and the side as two.
struct PositionText {
    char text[256];
    int parts;
};
// Adds one positional argument; a third one is a failure.
void addPositionPart(PositionText* position, const char* arg);
// The gathered position, or a failure when none was given or it is not valid.
Position requirePosition(const PositionText& position);

// Seconds on a monotonic clock, for the time: lines.
double secondsNow();
void printSquareLine(const char* key, int square);
