// The words of the fast engine's tables, which the threads of one search share without
// locks: each word is read or written once, whole, while another thread may be at it.
#pragma once

#include <stdint.h>

inline uint64_t readTableWord(const uint64_t* word) {
    return __atomic_load_n(word, __ATOMIC_RELAXED);
}
inline void writeTableWord(uint64_t* word, uint64_t value) {
    __atomic_store_n(word, value, __ATOMIC_RELAXED);
}
