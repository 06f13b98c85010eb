#include "rules/printable.h"

#include <stdio.h>
#include <string.h>

static int isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The bytes of the whole UTF-8 character at text (at most length bytes), or 0 when
// the bytes there are no valid character that a terminal shows as text.
static size_t utf8CharacterBytes(const unsigned char* text, size_t length) {
    unsigned char lead = text[0];
    size_t bytes;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        bytes = 2;
        if (lead == 0xC2) low = 0xA0; // U+0080..U+009F are control characters
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bytes = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (length < bytes || text[1] < low || text[1] > high) return 0;
    for (size_t i = 2; i < bytes; i++)
        if (!isContinuationByte(text[i])) return 0;
    return bytes;
}

// Writes the escape of one byte that cannot stand as it is; gives the bytes written.
static int writeEscape(unsigned char c, char* out) {
    const char* named = c == '\n'   ? "\\n"
                        : c == '\t' ? "\\t"
                        : c == '\r' ? "\\r"
                        : c == '\\' ? "\\\\"
                                    : 0;
    if (named) {
        memcpy(out, named, 2);
        return 2;
    }
    snprintf(out, 5, "\\x%02x", c);
    return 4;
}

const char* printableText(const char* text, size_t length, char* out) {
    const unsigned char* p = (const unsigned char*)text;
    size_t at = 0;
    char* write = out;
    for (int shown = 0; at < length; shown++) {
        if (shown == PRINTABLE_CHARACTERS) {
            memcpy(write, "...", 3);
            write += 3;
            break;
        }
        unsigned char c = p[at];
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            *write++ = (char)c;
            at++;
        } else if (size_t bytes = c >= 0x80 ? utf8CharacterBytes(p + at, length - at) : 0) {
            memcpy(write, p + at, bytes);
            write += bytes;
            at += bytes;
        } else {
            write += writeEscape(c, write);
            at++;
        }
    }
    *write = 0;
    return out;
}

const char* printableText(const char* text, char* out) {
    return printableText(text, strlen(text), out);
}

const char* printableCharacter(const char* text, char* out) {
    size_t length = strlen(text);
    size_t bytes = length ? utf8CharacterBytes((const unsigned char*)text, length) : 0;
    return printableText(text, bytes ? bytes : length ? 1 : 0, out);
}
