// What every verb of dovrel-cli shares: one parser over the verb's table of options,
// one style of error message, the position argument and the "key: value" lines.
#pragma once

#include <stdio.h>

#include <string>

#include "verify/seconds.h"
#include "rules/notation.h"
#include "rules/printable.h"

const int EXIT_BAD_INPUT = 2;

enum OptionKind {
    FLAG_OPTION,   // --reference: sets its number to 1
    NUMBER_OPTION, // --depth D: a whole number in lo..hi
    TEXT_OPTION    // --data DIR: any text
};

// One row of a verb's option table. The parser writes only the options given, so the
// verb sets the defaults before it parses.
struct OptionSpec {
    const char* name; // "--depth"
    OptionKind kind;
    const char* valueName; // "D", as in "missing --depth D"; 0 for a flag
    int lo, hi;            // the range of a number
    int required;          // 1: the verb cannot run without it
    int* number;           // FLAG_OPTION and NUMBER_OPTION
    const char** text;     // TEXT_OPTION
};

// The rows of an option table.
inline OptionSpec flagOption(const char* name, int* flag) {
    return OptionSpec{name, FLAG_OPTION, 0, 0, 0, 0, flag, 0};
}
inline OptionSpec numberOption(const char* name, const char* valueName, int lo, int hi,
                               int* number) {
    return OptionSpec{name, NUMBER_OPTION, valueName, lo, hi, 0, number, 0};
}
inline OptionSpec requiredNumberOption(const char* name, const char* valueName, int lo, int hi,
                                       int* number) {
    return OptionSpec{name, NUMBER_OPTION, valueName, lo, hi, 1, number, 0};
}
inline OptionSpec textOption(const char* name, const char* valueName, const char** text) {
    return OptionSpec{name, TEXT_OPTION, valueName, 0, 0, 0, 0, text};
}

const int MAX_POSITIONALS = 2;
const int MAX_VERB_OPTIONS = 16;

// A verb's name and options, made by verbSpec.
struct VerbSpec {
    const char* name;          // "search": in the help pointer of messages
    const OptionSpec* options; // the verb's table
    int optionCount;
    int maxPositionals; // more arguments that are no option are refused
};

// The verb with its option table, or with none.
template <int N>
VerbSpec verbSpec(const char* name, const OptionSpec (&options)[N], int maxPositionals) {
    static_assert(N <= MAX_VERB_OPTIONS, "a verb has at most MAX_VERB_OPTIONS options");
    return VerbSpec{name, options, N, maxPositionals};
}
inline VerbSpec verbSpec(const char* name, int maxPositionals) {
    return VerbSpec{name, 0, 0, maxPositionals};
}

// The arguments of the verb that are no option, in their order (POSITION, or its
// squares and its side as two).
struct Positionals {
    const char* values[MAX_POSITIONALS];
    int count;
};

enum ParseOutcome { ARGUMENTS_READ, HELP_ASKED, ARGUMENTS_REFUSED };

// Reads the arguments after the verb by its table. -h or --help anywhere asks for the
// verb's help (which the verb prints); an unknown option, a missing or bad value, a
// positional too many or a missing required option is refused with one error line.
ParseOutcome parseVerbArguments(const VerbSpec& verb, int argc, char** argv,
                                Positionals* positionals);
// The same for a verb that takes POSITION (one argument, or the squares and the side as
// two): ARGUMENTS_READ only when the position is valid too.
ParseOutcome parsePositionVerb(const VerbSpec& verb, int argc, char** argv, Position* position);
// The position from the positionals that parseVerbArguments read, as above.
ParseOutcome readPositionArguments(const VerbSpec& verb, const Positionals& positionals,
                                   Position* position);

// One line "dovrel-cli: MESSAGE" on toolErr; gives the exit status 2.
int refuseInput(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with "(see dovrel-cli VERB --help)" after the message, for a command line
// that misuses the verb ("" for the tool itself: "(see dovrel-cli --help)").
int refuseUsage(const char* verb, const char* format, ...) __attribute__((format(printf, 2, 3)));

// An argument as it may stand in a message (escaped, shortened): shown(arg).text, valid
// to the end of the statement.
struct ShownText {
    char text[PRINTABLE_TEXT_SIZE];
};
ShownText shown(const char* text);

// 1 when d4, e4, d5 and e5 hold discs; else 0 after the error line that every verb that
// may solve gives.
int requireCentreDiscs(const Position& position);

// The regular file at path opened for reading; else 0 after the error line.
FILE* openInputFile(const char* path);
// The whole regular file at path, as its bytes (line ends and all), into text; else 0
// after the error line, also when it holds more than limit bytes (what names the kind
// of file in that line: "a file of games").
int readInputFile(const char* path, const char* what, long long limit, std::string* text);

void printSquareLine(const char* key, int square);
