#include "rules/clock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/time.h>
#endif

int pinnedMilliseconds = CLOCK_NOT_PINNED;

int localMilliseconds() {
    if (pinnedMilliseconds != CLOCK_NOT_PINNED) return pinnedMilliseconds;
#ifdef _WIN32
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wMilliseconds;
#else
    // The sub-second part of the time is the same in every time zone.
    timeval now;
    gettimeofday(&now, nullptr);
    return (int)(now.tv_usec / 1000);
#endif
}

int givenOrLocalMilliseconds(int given) {
    return given != CLOCK_NOT_PINNED ? given : localMilliseconds();
}
