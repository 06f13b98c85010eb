// Text from outside the program (command-line arguments, lines of data files) as it can
// stand inside a one-line message: newlines, other control bytes, backslashes and bytes
// that begin no whole UTF-8 character are escaped (\n, \t, \\, \x1b), whole UTF-8
// characters are kept, and a long text is shortened with "...".
#pragma once

#include <stddef.h>

const int PRINTABLE_CHARACTERS = 64; // shown before the text is shortened
// Each shown character takes at most four bytes ("\x1b" or one UTF-8 character), then
// "..." and the terminator.
const int PRINTABLE_TEXT_SIZE = 4 * PRINTABLE_CHARACTERS + 4;

// Writes the first length bytes of text, made printable, into out (PRINTABLE_TEXT_SIZE
// bytes) and returns out.
const char* printableText(const char* text, size_t length, char* out);
// The same for a whole NUL-terminated text.
const char* printableText(const char* text, char* out);
// The one character at text (a whole UTF-8 character, or one escaped byte), printable.
const char* printableCharacter(const char* text, char* out);
