// The threads of one search: the search starts them, each runs its share of the work,
// and all are joined before the search returns; no thread outlives a search.
#pragma once

const int MAX_SEARCH_THREADS = 64;

// The threads a search may use; 0 (the default) means every hardware thread.
extern int searchThreads;

// The number of hardware threads (at least 1).
int hardwareThreads();
// searchThreads made concrete: 1..MAX_SEARCH_THREADS.
int threadsForSearch();
// Calls work(index, context) for index 0..count-1, each on a thread of its own (index
// 0 on the caller's), and returns when every call has returned.
void runOnThreads(int count, void (*work)(int index, void* context), void* context);
