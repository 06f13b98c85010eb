// The millisecond part (0..999) of the local time: the one place where the core
// asks the platform for anything. Tests pin it to a chosen value.
#pragma once

const int CLOCK_NOT_PINNED = -1;
extern int pinnedMilliseconds; // CLOCK_NOT_PINNED, or the value to report

int localMilliseconds();
