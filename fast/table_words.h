// The words of the fast engine's tables, which the threads of one search share without
// locks: each word is read or written once, whole, while another thread may be at it.
// An entry is three such words (the mover's discs bound to the rest by a check, the
// other side's discs, the data), so a reader may see words of different writes: the
// check binds all three, and an entry whose words do not belong together matches no
// position.
#pragma once

#include <stdint.h>

inline uint64_t readTableWord(const uint64_t* word) {
    return __atomic_load_n(word, __ATOMIC_RELAXED);
}
inline void writeTableWord(uint64_t* word, uint64_t value) {
    __atomic_store_n(word, value, __ATOMIC_RELAXED);
}

// A bijection of 64-bit words that scatters every bit over all of them.
inline uint64_t scatterBits(uint64_t x) {
    x ^= x >> 31;
    x *= 0x7FB5D329728EA185ULL;
    x ^= x >> 27;
    x *= 0x81DADEF4BC2DD44DULL;
    x ^= x >> 33;
    return x;
}

// The first word of an entry: the mover's discs XOR a mix of the other side's discs
// and the data. For one mover and one data word the mix differs for every other side,
// so no entry torn between two positions that share the mover's discs matches either;
// any other torn entry matches only by a 64-bit coincidence.
inline uint64_t entryCheck(uint64_t own, uint64_t opp, uint64_t data) {
    return own ^ scatterBits(opp ^ scatterBits(data));
}
