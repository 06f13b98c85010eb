#include "fast/table_words.h"

#include <stdlib.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__linux__)
// Fresh anonymous pages read as zero and are backed only once written, so a table
// holds memory as its entries fill it.
void* allocateTableMemory(size_t bytes) {
    void* memory = mmap(0, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return 0;
    const uintptr_t LARGE_PAGE = 1 << 21;
    uintptr_t start = (uintptr_t)memory, end = start + bytes;
    uintptr_t first = (start + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    if (end > first) madvise((void*)first, (end - first) & ~(LARGE_PAGE - 1), MADV_HUGEPAGE);
    return memory;
}

void releaseTableMemory(void* memory, size_t bytes) { munmap(memory, bytes); }
#else
// A block this large comes straight from the system, its pages zero until written.
void* allocateTableMemory(size_t bytes) { return calloc(1, bytes); }

void releaseTableMemory(void* memory, size_t) { free(memory); }
#endif
