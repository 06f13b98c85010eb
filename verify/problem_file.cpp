#include "verify/problem_file.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>

ProblemFile problemFileOf(FILE* file, int movesRequired) {
    ProblemFile reader = {file, movesRequired, 0};
    return reader;
}

static int isBlankLine(const char* line) {
    for (; *line; line++)
        if (!isspace((unsigned char)*line)) return 0;
    return 1;
}

// A line without ';' is a position alone, its line end left out.
static int parseLine(const char* text, int movesRequired, ProblemLine* line, char* error) {
    line->hasMoves = movesRequired || strchr(text, ';');
    if (line->hasMoves) return parseProblemLine(text, &line->problem, error);
    std::string position = text;
    while (!position.empty() && (position.back() == '\n' || position.back() == '\r'))
        position.pop_back();
    line->problem.moveCount = 0;
    return parsePosition(position.c_str(), &line->problem.position, error);
}

ProblemLineOutcome readProblemFileLine(ProblemFile* reader, ProblemLine* line, char* error) {
    char text[PROBLEM_LINE_SIZE];
    while (fgets(text, sizeof(text), reader->file)) {
        line->number = ++reader->lineNumber;
        if (!strchr(text, '\n') && !feof(reader->file)) {
            snprintf(error, ERROR_TEXT_SIZE, "longer than %d bytes", PROBLEM_LINE_SIZE - 2);
            return PROBLEM_LINE_TOO_LONG;
        }
        if (isBlankLine(text)) continue;
        return parseLine(text, reader->movesRequired, line, error) ? PROBLEM_LINE_READ
                                                                   : PROBLEM_LINE_BAD;
    }
    return PROBLEM_FILE_END;
}

int bestListedScore(const Problem& problem) {
    int best = problem.moves[0].score;
    for (int i = 1; i < problem.moveCount; i++)
        if (problem.moves[i].score > best) best = problem.moves[i].score;
    return best;
}
