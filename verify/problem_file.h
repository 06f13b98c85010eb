// The one reader of problem files (FForum and OBF: a position a line, optionally followed
// by ';' and its scored moves or its best score alone), used by the tool's solve --obf
// and bench, the training program, the benchmarks and the tests. Blank lines and comment
// lines (the first character that is not white space a '%') are skipped, and a '%' at
// the start of a word begins a comment to the end of its line; every other line is a
// problem or an error, a line holding a NUL byte among them.
#pragma once

#include <stdio.h>

#include "rules/notation.h"
#include "rules/text_lines.h"

const int PROBLEM_LINE_SIZE = 1024; // the longest line read is PROBLEM_LINE_SIZE - 2 bytes

struct ProblemLine {
    int number;      // the line's number in the file, from 1
    Problem problem; // at least one scored move where they are required
};

enum ProblemLineOutcome {
    PROBLEM_LINE_READ,
    PROBLEM_FILE_END,
    PROBLEM_LINE_TOO_LONG, // error: "longer than N bytes"
    PROBLEM_LINE_BAD,      // error: why the line is no problem
};

struct ProblemFile {
    StreamLines lines; // CR, LF and CR LF each end a line
    int movesRequired; // 1: a line without scored moves is refused
    int lineNumber;    // of the line read last
};

// A reader of the open file from where it stands; it never closes it.
ProblemFile problemFileOf(FILE* file, int movesRequired);
// The next line that is not blank, into line; on an error the line's number is in
// line->number and the reason in error (ERROR_TEXT_SIZE bytes).
ProblemLineOutcome readProblemFileLine(ProblemFile* reader, ProblemLine* line, char* error);
