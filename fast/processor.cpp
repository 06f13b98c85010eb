#include "fast/processor.h"

static int processorHasPopcount() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init(); // may run before the run-time library has set the flags
    return __builtin_cpu_supports("popcnt") ? 1 : 0;
#else
    return 0;
#endif
}

// The 256-bit vectors, with the bit manipulation sets and the count that every such
// processor has as well (the run-time library also checks that the system saves the
// vector registers).
#ifdef DOVREL_HAS_AVX2_COPY
static int processorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                   __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")
               ? 1
               : 0;
}
#endif

static int everyProcessor() { return 1; }

struct CopyOnOffer {
    const EngineCopy* copy;
    int (*runsHere)();
};

static const CopyOnOffer COPIES[] = {
#ifdef DOVREL_HAS_AVX2_COPY
    {&avx2::engineCopy, processorHasAvx2},
#endif
#ifdef DOVREL_HAS_POPCOUNT_COPY
    {&popcount::engineCopy, processorHasPopcount},
#endif
    {&anyCpu::engineCopy, everyProcessor},
};

const int COPY_COUNT = sizeof(COPIES) / sizeof(COPIES[0]);

int engineCopyCount() { return COPY_COUNT; }

const EngineCopy* engineCopyAt(int index) { return COPIES[index].copy; }

int engineCopyRunsHere(int index) { return COPIES[index].runsHere(); }

int engineCopyForThisProcessor() {
    for (int i = 0; i < COPY_COUNT - 1; i++)
        if (COPIES[i].runsHere()) return i;
    return COPY_COUNT - 1;
}
