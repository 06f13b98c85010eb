/*
 * Steady-clock seconds: only the difference of two calls means anything.
 */
#include "verify/seconds.h"

#include <chrono>

double secondsNow() {
    std::chrono::duration<double> since = std::chrono::steady_clock::now().time_since_epoch();
    return since.count();
}
