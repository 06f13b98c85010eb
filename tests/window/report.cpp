/*
 * Prints each check and note as one line, flushed at once, and counts the failed checks; expect
 * hands its condition back so that callers can branch on it.
 */
#include "tests/window/report.h"

#include <stdarg.h>
#include <stdio.h>

int checkFailures;

static void printLine(const char* prefix, const char* format, va_list args) {
    printf("%s", prefix);
    vprintf(format, args);
    printf("\n");
    fflush(stdout);
}

int expect(int ok, const char* format, ...) {
    va_list args;
    va_start(args, format);
    printLine(ok ? "  ok    " : "  FAIL  ", format, args);
    va_end(args);
    if (!ok) checkFailures++;
    return ok;
}

void note(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printLine("  ..    ", format, args);
    va_end(args);
}

// The unsigned subtraction stays right when the tick counter wraps once past zero.
double secondsSince(DWORD startTicks) { return (GetTickCount() - startTicks) / 1000.0; }
