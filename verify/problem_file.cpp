#include "verify/problem_file.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>

ProblemFile problemFileOf(FILE* file, int movesRequired) {
    ProblemFile reader = {streamLinesOf(file), movesRequired, 0};
    return reader;
}

const char COMMENT_MARK = '%';

// The text without its comment (from a '%' at the line's start or after white space or
// a ';' to the end) and the white space before it. A '%' inside a word stays, for the
// parser to refuse.
static void cutComment(std::string* text) {
    size_t i = 0;
    for (; i < text->size(); i++) {
        unsigned char before = i ? (unsigned char)(*text)[i - 1] : ' ';
        if ((*text)[i] == COMMENT_MARK && (isspace(before) || before == ';')) break;
    }
    if (i == text->size()) return;
    while (i > 0 && isspace((unsigned char)(*text)[i - 1])) i--;
    text->resize(i);
}

static int isBlankLine(const char* line) {
    for (; *line; line++)
        if (!isspace((unsigned char)*line)) return 0;
    return 1;
}

static int parseLine(const char* text, int movesRequired, ProblemLine* line, char* error) {
    if (!parseProblemLine(text, &line->problem, error)) return 0;
    if (movesRequired && line->problem.moveCount == 0) {
        snprintf(error, ERROR_TEXT_SIZE, "problem: no move with its score");
        return 0;
    }
    return 1;
}

ProblemLineOutcome readProblemFileLine(ProblemFile* reader, ProblemLine* line, char* error) {
    const size_t longest = PROBLEM_LINE_SIZE - 2;
    std::string text;
    while (nextStreamLine(&reader->lines, &text, longest)) {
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
        cutComment(&text);
        if (isBlankLine(text.c_str())) continue;
        return parseLine(text.c_str(), reader->movesRequired, line, error) ? PROBLEM_LINE_READ
                                                                           : PROBLEM_LINE_BAD;
    }
    return PROBLEM_FILE_END;
}
