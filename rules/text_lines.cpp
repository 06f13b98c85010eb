/*
 * Splits text into numbered lines, either from memory or from a stream. The memory reader looks
 * ahead to take CR LF as one end and points into the caller's text, which must outlive the lines.
 * The stream reader cannot look ahead without blocking, so it carries a flag from one call to the
 * next.
 */
#include "rules/text_lines.h"

#include <string.h>

int startsWithByteOrderMark(const char* text, size_t size) {
    return size >= BYTE_ORDER_MARK_SIZE && memcmp(text, "\xEF\xBB\xBF", BYTE_ORDER_MARK_SIZE) == 0;
}

void startTextLines(TextLines* lines, const char* text, size_t size) {
    lines->text = text;
    lines->size = size;
    lines->at = startsWithByteOrderMark(text, size) ? BYTE_ORDER_MARK_SIZE : 0;
    lines->number = 0;
}

int nextTextLine(TextLines* lines, TextLine* line) {
    if (lines->at >= lines->size) return 0;
    size_t start = lines->at, end = start;
    while (end < lines->size && lines->text[end] != '\n' && lines->text[end] != '\r') end++;
    size_t next = end;
    // For "a\r\nb" the first line has length 1 and the next starts at offset 3; a lone CR or LF
    // advances by one.
    if (next < lines->size) next += lines->text[next] == '\r' && next + 1 < lines->size &&
                                            lines->text[next + 1] == '\n'
                                        ? 2
                                        : 1;
    lines->at = next;
    line->begin = lines->text + start;
    line->length = end - start;
    line->number = ++lines->number;
    return 1;
}

size_t nulBytePosition(const char* text, size_t length) {
    const void* nul = memchr(text, 0, length);
    return nul ? (size_t)((const char*)nul - text) + 1 : 0;
}

StreamLines streamLinesOf(FILE* file) {
    StreamLines lines = {file, 0, 0};
    return lines;
}

int nextStreamLine(StreamLines* lines, std::string* line, size_t keep) {
    line->clear();
    int c = getc(lines->file);
    // This LF belongs to the CR that ended the previous line; without the skip, CR LF would yield
    // an extra empty line.
    if (c == '\n' && lines->afterCarriageReturn) c = getc(lines->file);
    lines->afterCarriageReturn = 0;
    if (c == EOF) return 0;
    // Bytes beyond keep + 1 are still consumed, so the next call starts at a new line.
    for (; c != EOF && c != '\n' && c != '\r'; c = getc(lines->file))
        if (line->size() <= keep) *line += (char)c;
    lines->afterCarriageReturn = c == '\r';
    if (++lines->number == 1 && startsWithByteOrderMark(line->data(), line->size()))
        line->erase(0, BYTE_ORDER_MARK_SIZE);
    return 1;
}
