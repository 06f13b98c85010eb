// The driver's report: one line per check, failures counted.
#pragma once

#include <windows.h>

extern int checkFailures;
// Records the outcome; prints every failure, and passes when verbose.
int expect(int ok, const char* format, ...);
void note(const char* format, ...);
double secondsSince(DWORD startTicks);
