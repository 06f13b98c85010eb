// The lines of a text read whole from a file, as files from any system end them: CR,
// LF and CR LF each end a line. A NUL byte is part of its line, never its end: the
// readers look for it and refuse the line by name.
#pragma once

#include <stddef.h>
#include <stdio.h>

#include <string>

struct TextLine {
    const char* begin; // not NUL-terminated
    size_t length;     // without the line end
    int number;        // from 1
};

struct TextLines {
    const char* text;
    size_t size;
    size_t at;
    int number;
};

const size_t BYTE_ORDER_MARK_SIZE = 3; // EF BB BF, the UTF-8 byte-order mark

// The lines of text..text+size, the UTF-8 byte-order mark at its start skipped.
void startTextLines(TextLines* lines, const char* text, size_t size);
// 1 and the next line; 0 after the last. A text that ends without a line end still
// ends its last line.
int nextTextLine(TextLines* lines, TextLine* line);
// Where the first NUL byte stands among the first length bytes of text (from 1), or 0.
size_t nulBytePosition(const char* text, size_t length);
// 1 when the text starts with the UTF-8 byte-order mark.
int startsWithByteOrderMark(const char* text, size_t size);

// The same for the lines of a stream as they come: a line is answered as soon as its
// end arrives, never waiting for the byte after a CR.
struct StreamLines {
    FILE* file;
    int number;            // of the line read last
    int afterCarriageReturn;
};

StreamLines streamLinesOf(FILE* file);
// 1 and the next line (without its end, the byte-order mark before the first line left
// out) into line, of which at most keep bytes are kept and one more when the line is
// longer; 0 at the end of the stream.
int nextStreamLine(StreamLines* lines, std::string* line, size_t keep);
