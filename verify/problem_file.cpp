/*
 * Takes lines from a stream one at a time and turns the first that is not blank into a position,
 * with scored moves where it has them. The length and NUL checks come before the parsers, which
 * take C strings.
 */
#include "verify/problem_file.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>

ProblemFile problemFileOf(FILE* file, int movesRequired) {
    ProblemFile reader = {streamLinesOf(file), movesRequired, 0};
    return reader;
}

static int isBlankLine(const char* line) {
    for (; *line; line++)
        if (!isspace((unsigned char)*line)) return 0;
    return 1;
}

// A line without ';' is a position alone.
static int parseLine(const char* text, int movesRequired, ProblemLine* line, char* error) {
    line->hasMoves = movesRequired || strchr(text, ';');
    // A line with ';' goes to the problem parser even when moves are optional, so a bad move list
    // is an error and not ignored.
    if (line->hasMoves) return parseProblemLine(text, &line->problem, error);
    // Clears the count a reused line may still hold from an earlier problem.
    line->problem.moveCount = 0;
    return parsePosition(text, &line->problem.position, error);
}

ProblemLineOutcome readProblemFileLine(ProblemFile* reader, ProblemLine* line, char* error) {
    const size_t longest = PROBLEM_LINE_SIZE - 2;
    std::string text;
    while (nextStreamLine(&reader->lines, &text, longest)) {
        // Set before the checks below, so that a refused line has its number too.
        line->number = reader->lineNumber = reader->lines.number;
        if (text.size() > longest) {
            snprintf(error, ERROR_TEXT_SIZE, "longer than %d bytes", (int)longest);
            return PROBLEM_LINE_TOO_LONG;
        }
        // A NUL byte would end the text where C strings end.
        size_t nul = nulBytePosition(text.data(), text.size());
        if (nul) {
            snprintf(error, ERROR_TEXT_SIZE, "a NUL byte at %d", (int)nul);
            return PROBLEM_LINE_BAD;
        }
        if (isBlankLine(text.c_str())) continue;
        return parseLine(text.c_str(), reader->movesRequired, line, error) ? PROBLEM_LINE_READ
                                                                           : PROBLEM_LINE_BAD;
    }
    return PROBLEM_FILE_END;
}

// Needs at least one move. Starting from the first score and not from 0 keeps all-negative lists
// right: -6 and -2 give -2.
int bestListedScore(const Problem& problem) {
    int best = problem.moves[0].score;
    for (int i = 1; i < problem.moveCount; i++)
        if (problem.moves[i].score > best) best = problem.moves[i].score;
    return best;
}
