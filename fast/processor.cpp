#include "fast/processor.h"

int processorHasPopcount() {
#if defined(DOVREL_HAS_POPCOUNT_COPY) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init(); // may run before the run-time library has set the flags
    return __builtin_cpu_supports("popcnt") ? 1 : 0;
#else
    return 0;
#endif
}

int usePopcountCopy = processorHasPopcount();
