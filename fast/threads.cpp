#include "fast/threads.h"

#include <stdio.h>
#include <string.h>

#if defined(__linux__)
#include <sched.h>
#endif

int cpusOfQuota(const char* cpuMax) {
    long long quota, period;
    if (sscanf(cpuMax, "%lld %lld", &quota, &period) != 2 || quota <= 0 || period <= 0) return 0;
    long long cpus = (quota + period - 1) / period;
    return cpus < MAX_SEARCH_THREADS ? (int)cpus : MAX_SEARCH_THREADS;
}

#if defined(__linux__)
static int readSmallFile(const char* path, char* text, int size) {
    FILE* file = fopen(path, "r");
    if (!file) return 0;
    size_t n = fread(text, 1, size - 1, file);
    fclose(file);
    text[n] = 0;
    return n > 0;
}

// The quota of the process's own cgroup (version 2), else of the root one.
static int quotaCpus() {
    char text[4096], path[4200];
    if (readSmallFile("/proc/self/cgroup", text, sizeof text)) {
        char* line = strstr(text, "0::/");
        if (line) {
            char* end = strchr(line, '\n');
            if (end) *end = 0;
            snprintf(path, sizeof path, "/sys/fs/cgroup%s/cpu.max", line + 3);
            char limit[128];
            if (readSmallFile(path, limit, sizeof limit)) return cpusOfQuota(limit);
        }
    }
    char limit[128];
    if (readSmallFile("/sys/fs/cgroup/cpu.max", limit, sizeof limit)) return cpusOfQuota(limit);
    char quota[64], period[64];
    if (readSmallFile("/sys/fs/cgroup/cpu/cpu.cfs_quota_us", quota, sizeof quota) &&
        readSmallFile("/sys/fs/cgroup/cpu/cpu.cfs_period_us", period, sizeof period)) {
        snprintf(limit, sizeof limit, "%s %s", quota, period);
        return cpusOfQuota(limit);
    }
    return 0;
}

static int affinityCpus() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}
#endif

int processorsAvailable() {
    unsigned hardware = std::thread::hardware_concurrency();
    int count = hardware ? (int)hardware : 1;
#if defined(__linux__)
    int affinity = affinityCpus(), quota = quotaCpus();
    if (affinity > 0 && affinity < count) count = affinity;
    if (quota > 0 && quota < count) count = quota;
#endif
    return count;
}

void ThreadPool::startThreads(int count) {
    for (; started < count; started++)
        threads[started] = std::thread(&ThreadPool::helperLoop, this, started, round.load());
}

// seen: the round before the thread's first.
void ThreadPool::helperLoop(int index, unsigned seen) {
    for (;;) {
        unsigned now = 0;
        roundStarts.until([&] { return (now = round.load()) != seen; });
        seen = now;
        if (index >= (int)(now % ROUND_STEP)) continue; // not in this round
        work(index, context);
        if (unfinished.fetch_sub(1) == 1) roundEnds.wakeAll();
    }
}

void ThreadPool::run(int count, ThreadWork job, void* jobContext) {
    if (count > MAX_SEARCH_THREADS) count = MAX_SEARCH_THREADS;
    if (count <= 1) return job(0, jobContext);
    startThreads(count);
    work = job;
    context = jobContext;
    unfinished.store(count - 1);
    unsigned number = round.load() / ROUND_STEP + 1;
    round.store(number * ROUND_STEP + (unsigned)count);
    roundStarts.wakeAll();
    job(0, jobContext);
    roundEnds.until([&] { return unfinished.load() == 0; });
}
