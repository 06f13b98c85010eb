/*
 * Reads the monotonic clock; only differences between two readings carry meaning.
 */
#include "cli/seconds.h"

#include <time.h>

double secondsNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}
