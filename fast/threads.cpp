/*
 * Counts the processors the process may use and runs a job on a pool of helper threads. The count
 * starts from the hardware's and is lowered by the affinity and, on Linux, by the cgroup quota; a
 * 0 from either means no limit is known. A run publishes its job through one atomic word, takes
 * index 0 itself and waits until the last helper has counted itself out. The job fields are plain,
 * so they are written before that word and read after it.
 */
#include "fast/threads.h"

#include <stdio.h>
#include <string.h>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

// Rounding up turns a quota of 150000 per 100000 into two CPUs. The word "max" fails the number
// scan and version 1's -1 fails the sign test, so both give 0.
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

// The path of the process's cgroup in the hierarchy whose line in /proc/self/cgroup
// starts with the prefix ("0::" for version 2, or names the cpu controller in
// version 1), into path; 0 when there is none.
static int cgroupPath(const char* lines, const char* prefix, char* path, int size) {
    for (const char* line = lines; *line;) {
        const char* end = strchr(line, '\n');
        int length = end ? (int)(end - line) : (int)strlen(line);
        const char* at = strstr(line, prefix);
        // strstr may run on into later lines, so a match counts only when it begins inside this
        // one.
        if (at && at < line + length) {
            const char* start = at + strlen(prefix);
            int n = (int)(line + length - start);
            if (n <= 0 || n >= size) return 0;
            memcpy(path, start, n);
            path[n] = 0;
            return 1;
        }
        line += length + (end ? 1 : 0);
    }
    return 0;
}

static int quotaAt(const char* directory) {
    char path[600], limit[128];
    snprintf(path, sizeof path, "%s/cpu.max", directory); // version 2
    if (readSmallFile(path, limit, sizeof limit)) return cpusOfQuota(limit);
    char quota[64], period[64];
    snprintf(path, sizeof path, "%s/cpu.cfs_quota_us", directory); // version 1
    if (!readSmallFile(path, quota, sizeof quota)) return 0;
    snprintf(path, sizeof path, "%s/cpu.cfs_period_us", directory);
    if (!readSmallFile(path, period, sizeof period)) return 0;
    // Joined as "QUOTA PERIOD", the two files read like cpu.max; a newline left in either is just
    // white space to the scan.
    snprintf(limit, sizeof limit, "%s %s", quota, period);
    return cpusOfQuota(limit);
}

// The CPU quota of the process's own cgroup, else of the hierarchy's root (as a
// container sees it).
static int quotaCpus() {
    char lines[4096], own[400], directory[500];
    if (readSmallFile("/proc/self/cgroup", lines, sizeof lines)) {
        if (cgroupPath(lines, "0::", own, sizeof own)) {
            snprintf(directory, sizeof directory, "/sys/fs/cgroup%s", own);
            if (int cpus = quotaAt(directory)) return cpus;
        }
        if (cgroupPath(lines, ":cpu,cpuacct:", own, sizeof own) ||
            cgroupPath(lines, ":cpu:", own, sizeof own)) {
            snprintf(directory, sizeof directory, "/sys/fs/cgroup/cpu%s", own);
            if (int cpus = quotaAt(directory)) return cpus;
        }
    }
    if (int cpus = quotaAt("/sys/fs/cgroup")) return cpus;
    return quotaAt("/sys/fs/cgroup/cpu");
}

static int affinityCpus() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}
#elif defined(_WIN32)
// The processors of the process's affinity mask (in its processor group).
static int affinityCpus() {
    DWORD_PTR process, system;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return 0;
    return __builtin_popcountll((unsigned long long)process);
}
#endif

int processorsAvailable() {
    unsigned hardware = std::thread::hardware_concurrency();
    int count = hardware ? (int)hardware : 1;
#if defined(__linux__)
    int affinity = affinityCpus(), quota = quotaCpus();
    if (affinity > 0 && affinity < count) count = affinity;
    if (quota > 0 && quota < count) count = quota;
#elif defined(_WIN32)
    int affinity = affinityCpus();
    if (affinity > 0 && affinity < count) count = affinity;
#endif
    return count;
}

// The round is read here, before run stores the new one, so a new helper sees the coming round as
// a change. If the helper read it itself, it could find the new number already there and sleep
// through its first job.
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
        // The word 772 is run 3 with 4 threads (3 * 256 + 4), so helpers 4 and up skip it without
        // touching the job or the counter.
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
    // The number grows even when the count stays the same, so the word differs from the last one
    // and the helpers notice.
    unsigned number = round.load() / ROUND_STEP + 1;
    round.store(number * ROUND_STEP + (unsigned)count);
    roundStarts.wakeAll();
    job(0, jobContext);
    // Helpers may use jobContext until they count themselves out, so the caller must not get it
    // back earlier.
    roundEnds.until([&] { return unfinished.load() == 0; });
}
