// The threads of the search context: created when a search first needs them, kept
// for the rest of the process and parked on a condition variable between searches,
// after a short spin (a search often follows the last one at once).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

const int MAX_SEARCH_THREADS = 64;

// The processors that the process may run on: its affinity and its CPU quota where
// the system tells them (at least 1).
int processorsAvailable();
// The CPUs that a cgroup's cpu.max text ("QUOTA PERIOD" or "max PERIOD") allows,
// rounded up; 0 when it sets no limit or cannot be read.
int cpusOfQuota(const char* cpuMax);

// One pause of a thread that spins, kind to the other hardware thread of its core.
inline void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Spins until the condition holds, giving up the processor now and then, for waits
// that are short because work comes soon: a helper waiting for the next split point of
// a running search. A sleep and a wake there would cost more than the wait (far more
// on Windows, where they go through the system, and under Wine through its server).
template <class Condition> void spinUntil(Condition condition) {
    const int PAUSES_PER_YIELD = 1024;
    for (int spin = 1; !condition(); spin++) {
        spinPause();
        if (spin % PAUSES_PER_YIELD == 0) std::this_thread::yield();
    }
}

// A lock held for a few instructions, taken by threads that would rather spin than
// sleep: a sleep and a wake cost far more than the wait.
class SpinLock {
  public:
    void lock() {
        while (held.exchange(1, std::memory_order_acquire))
            spinUntil([this] { return !held.load(std::memory_order_relaxed); });
    }
    void unlock() { held.store(0, std::memory_order_release); }

  private:
    std::atomic<int> held{0};
};

// Waits for a condition: spins a little, then sleeps on a condition variable until
// woken. A thread that makes the condition true calls wakeAll afterwards. For the
// waits between searches, which may last long.
class Nap {
  public:
    template <class Condition> void until(Condition condition) {
        for (int spin = 0; spin < SPINS; spin++) {
            if (condition()) return;
            spinPause();
        }
        std::unique_lock<std::mutex> guard(lock);
        sleepers.fetch_add(1);
        while (!condition()) woken.wait(guard);
        sleepers.fetch_sub(1);
    }
    void wakeAll() {
        if (sleepers.load() == 0) return;
        std::lock_guard<std::mutex> guard(lock);
        woken.notify_all();
    }

  private:
    // A few microseconds: on a busy machine a spinner only takes time from others. On
    // Windows (and under Wine, whose waits and wakes go through its server) a sleep and
    // a wake cost far more, so there a thread spins for longer before it sleeps.
#ifdef _WIN32
    static const int SPINS = 16384;
#else
    static const int SPINS = 256;
#endif
    std::mutex lock;
    std::condition_variable woken;
    std::atomic<int> sleepers{0};
};

typedef void (*ThreadWork)(int index, void* context);

// Made once and never destroyed: its threads stay parked until the process ends.
class ThreadPool {
  public:
    // Calls work(index, context) for index 0..count-1 (at most MAX_SEARCH_THREADS),
    // index 0 on the caller's thread and each other on a parked thread of its own, and
    // returns when every call has returned. One caller at a time.
    void run(int count, ThreadWork work, void* context);

  private:
    void startThreads(int count);
    void helperLoop(int index, unsigned seen);

    std::thread threads[MAX_SEARCH_THREADS];
    int started = 1; // the caller's thread is index 0
    // Each run's number and how many threads take part in it, in one word, so that a
    // thread reads both of the same run: number * ROUND_STEP + count.
    static const unsigned ROUND_STEP = 256;
    std::atomic<unsigned> round{0};
    std::atomic<int> unfinished{0};
    ThreadWork work = 0;
    void* context = 0;
    Nap roundStarts, roundEnds;
};
