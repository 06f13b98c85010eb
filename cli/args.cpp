#include "cli/args.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

void failInput(const char* format, ...) {
    va_list args;
    va_start(args, format);
    fputs("dovrel-cli: ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
    exit(EXIT_BAD_INPUT);
}

int isHelpOption(const char* arg) { return !strcmp(arg, "-h") || !strcmp(arg, "--help"); }

int isOption(const char* arg) {
    const int LONGEST_OPTION = 40;
    if (arg[0] != '-' || arg[1] != '-' || !islower((unsigned char)arg[2])) return 0;
    if (strlen(arg) > LONGEST_OPTION) return 0;
    for (const char* p = arg + 2; *p; p++)
        if (!islower((unsigned char)*p) && *p != '-') return 0;
    return 1;
}

int parseIntValue(const char* option, const char* value, int lo, int hi) {
    char* end;
    long parsed = strtol(value, &end, 10);
    if (!*value || *end || parsed < lo || parsed > hi)
        failInput("%s: expected a whole number from %d to %d, got '%s'", option, lo, hi, value);
    return (int)parsed;
}

const char* optionValue(int argc, char** argv, int* i) {
    if (*i + 1 >= argc) failInput("%s: missing value", argv[*i]);
    *i += 1;
    return argv[*i];
}

Position parsePositionArgument(const char* text) {
    Position position;
    char error[ERROR_TEXT_SIZE];
    if (!parsePosition(text, &position, error)) failInput("%s", error);
    return position;
}

void addPositionPart(PositionText* position, const char* arg) {
    if (position->parts == 2) failInput("unexpected argument '%s'", arg);
    if (position->parts == 1) strncat(position->text, " ", sizeof(position->text) - 1);
    strncat(position->text, arg, sizeof(position->text) - strlen(position->text) - 1);
    position->parts++;
}

Position requirePosition(const PositionText& position) {
    if (position.parts == 0) failInput("missing POSITION (try --help)");
    return parsePositionArgument(position.text);
}

double secondsNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

void printSquareLine(const char* key, int square) {
    char name[3];
    printf("%s: %s\n", key, squareName(square, name));
}
