#include "fast/threads.h"

#include <thread>

int searchThreads = 0;

int hardwareThreads() {
    unsigned count = std::thread::hardware_concurrency();
    return count ? (int)count : 1;
}

int threadsForSearch() {
    int count = searchThreads > 0 ? searchThreads : hardwareThreads();
    return count < MAX_SEARCH_THREADS ? count : MAX_SEARCH_THREADS;
}

void runOnThreads(int count, void (*work)(int index, void* context), void* context) {
    if (count > MAX_SEARCH_THREADS) count = MAX_SEARCH_THREADS;
    std::thread others[MAX_SEARCH_THREADS];
    for (int i = 1; i < count; i++) others[i] = std::thread(work, i, context);
    work(0, context);
    for (int i = 1; i < count; i++) others[i].join();
}
