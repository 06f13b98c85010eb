// The millisecond part (0..999) of the local time: the one place where the core
// asks the platform for anything. Tests pin it to a chosen value.
#pragma once

const int CLOCK_NOT_PINNED = -1;
extern int pinnedMilliseconds; // CLOCK_NOT_PINNED, or the value to report

int localMilliseconds();
// The milliseconds a caller gives (a tool's option), or the clock's when it gives
// CLOCK_NOT_PINNED.
int givenOrLocalMilliseconds(int given);
