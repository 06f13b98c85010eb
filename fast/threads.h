// The threads of the search context: created when a search first needs them, kept
// for the rest of the process and parked on a condition variable between searches,
// after a short wait (a search often follows the last one at once).
#pragma once

#include <atomic>
#include <chrono>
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

inline long long clockNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A waiting thread's patience, measured in time rather than in looks: it pauses for a
// few microseconds, then gives up the processor at every look, and once that has
// lasted a while it should sleep. Work between the threads of a search comes within
// microseconds, sooner than a sleeping thread wakes (far sooner on Windows, and under
// Wine, whose waits and wakes go through its server), so a thread that may soon have
// work spins. But a thread that was descheduled while it waited finds its patience
// spent when it runs again: where threads outnumber the processors, the waiting ones
// soon sleep and leave the processors to the ones that work.
// Where it is given lookedAt, the thread writes there the time of its latest looks,
// for others to see whether it is running.
class Patience {
  public:
    explicit Patience(std::atomic<long long>* lookedAt = 0) : start(clockNanoseconds()), lookedAt(lookedAt) {
        look(start);
    }
    // One more look at what the thread waits for: 0 when its patience has run out.
    int keepWaiting() {
        if (yielding) {
            std::this_thread::yield();
            return look(clockNanoseconds()) - start < SLEEP_AFTER_NS;
        }
        spinPause();
        if (++looks % LOOKS_PER_CLOCK) return 1;
        long long waited = look(clockNanoseconds()) - start;
        if (waited >= YIELD_AFTER_NS) yielding = 1;
        return waited < SLEEP_AFTER_NS;
    }

  private:
    static const int LOOKS_PER_CLOCK = 16;
#ifdef _WIN32
    static const long long YIELD_AFTER_NS = 10000, SLEEP_AFTER_NS = 1000000;
#else
    static const long long YIELD_AFTER_NS = 2000, SLEEP_AFTER_NS = 200000;
#endif
    long long look(long long now) {
        if (lookedAt) lookedAt->store(now, std::memory_order_relaxed);
        return now;
    }
    long long start;
    std::atomic<long long>* lookedAt;
    int looks = 0;
    int yielding = 0;
};

// Waits until the condition holds or the patience runs out; 1 when it holds.
template <class Condition> int waitAWhile(Condition condition, Patience& patience) {
    while (!condition())
        if (!patience.keepWaiting()) return condition();
    return 1;
}

// A lock held for a few instructions, taken by threads that would rather spin than
// sleep: a sleep and a wake cost far more than the wait. A thread that finds it held
// for long (its holder descheduled) gives up the processor at every look.
class SpinLock {
  public:
    void lock() {
        int looks = 0;
        while (held.exchange(1, std::memory_order_acquire))
            while (held.load(std::memory_order_relaxed)) {
                if (++looks < PAUSES_BEFORE_YIELD)
                    spinPause();
                else
                    std::this_thread::yield();
            }
    }
    void unlock() { held.store(0, std::memory_order_release); }

  private:
    static const int PAUSES_BEFORE_YIELD = 128;
    std::atomic<int> held{0};
};

// One thread's sleep until a condition holds; a thread that makes the condition true
// calls wakeAll afterwards (cheap when nobody sleeps).
class Nap {
  public:
    template <class Condition> void sleepUntil(Condition condition) {
        std::unique_lock<std::mutex> guard(lock);
        sleepers.fetch_add(1);
        while (!condition()) woken.wait(guard);
        sleepers.fetch_sub(1);
    }
    // Waits while patience lasts, then sleeps.
    template <class Condition> void until(Condition condition) {
        Patience patience;
        if (!waitAWhile(condition, patience)) sleepUntil(condition);
    }
    void wakeAll() {
        if (sleepers.load() == 0) return;
        std::lock_guard<std::mutex> guard(lock);
        woken.notify_all();
    }

  private:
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
