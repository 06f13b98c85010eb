/*
 * Reports that no child process can be run, and reads peak memory as the largest working set in
 * whole MiB, rounded down.
 */
#include "verify/bench_system.h"

// psapi.h needs the types of windows.h before it.
#include <windows.h>

#include <psapi.h>

int childProcessesAvailable() { return 0; }

int runInStoppedChild(int, void (*)(void*), void*, int, char*) { return 0; }

long peakResidentMiB() {
    PROCESS_MEMORY_COUNTERS counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return 0;
    return (long)(counters.PeakWorkingSetSize / (1024 * 1024));
}
