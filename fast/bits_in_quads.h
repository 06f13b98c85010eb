// A move's flips and the legal squares with four directions side by side in one
// 256-bit register: the forms of the copy of the hot code for processors with those
// registers (see copies.h). The functions carry the instruction set themselves, so
// that every translation unit may compile them and a test may hold them against the
// 64-bit forms where the processor runs them; only that copy calls them in the search.
// The 32-bit build's copy takes its flips and legal squares from here too, its masks
// entering the registers by halves (laneOf): with clang's code, four rays at once cost
// less than the pairs of bits_in_pairs.h, even in the eight vector registers of 32-bit code.
#pragma once

#include <stdint.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "fast/bits_in_pairs.h"
#include "fast/copies.h"

#define DOVREL_QUADS __attribute__((target("avx2")))

// For each square its rays toward higher bits (east, south, south-east, south-west) and
// toward lower bits (west, north, north-east, north-west), from the neighbour out to
// the edge.
struct alignas(32) RayQuadTable {
    uint64_t upward[64][4];
    uint64_t downward[64][4];
};
extern const RayQuadTable RAY_QUADS;

namespace DOVREL_COPY {

// Each lane's value ORed into one mask.
DOVREL_QUADS inline uint64_t lanesOred(__m256i x) {
    __m128i half = _mm_or_si128(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
    half = _mm_or_si128(half, _mm_unpackhi_epi64(half, half));
#if defined(__x86_64__)
    return (uint64_t)_mm_cvtsi128_si64(half);
#else
    return lowLane(half);
#endif
}

// The discs of opp that a move of own on the bit turns (0 when the move is illegal).
// Toward higher bits, the first square of a ray that is not the opponent's is its
// lowest such bit; toward lower bits the stops are smeared down the ray by its own
// step, so the squares above the highest stop are left and that stop is the one stop
// with no smeared stop a step above it.
DOVREL_QUADS inline uint64_t flipsByQuads(uint64_t own, uint64_t opp, int bit) {
    const __m256i STEPS = _mm256_set_epi64x(9, 7, 8, 1); // west, north, north-east, north-west
#if defined(__i386__) // the masks by halves, as in legalMovesByQuadsFromHalves
    __m256i ownLanes = _mm256_broadcastq_epi64(laneOf(own)), oppLanes = _mm256_broadcastq_epi64(laneOf(opp));
#else
    __m256i ownLanes = _mm256_set1_epi64x((long long)own), oppLanes = _mm256_set1_epi64x((long long)opp);
#endif
    __m256i zero = _mm256_setzero_si256();
    __m256i up = _mm256_load_si256((const __m256i*)RAY_QUADS.upward[bit]);
    __m256i stops = _mm256_andnot_si256(oppLanes, up);
    __m256i first = _mm256_and_si256(stops, _mm256_sub_epi64(zero, stops));
    __m256i open = _mm256_cmpeq_epi64(_mm256_and_si256(first, ownLanes), zero);
    __m256i below = _mm256_add_epi64(first, _mm256_set1_epi64x(-1));
    __m256i flips = _mm256_andnot_si256(open, _mm256_and_si256(below, up));
    __m256i down = _mm256_load_si256((const __m256i*)RAY_QUADS.downward[bit]);
    stops = _mm256_andnot_si256(oppLanes, down);
    __m256i smeared = _mm256_or_si256(stops, _mm256_srlv_epi64(stops, STEPS));
    smeared = _mm256_or_si256(smeared, _mm256_srlv_epi64(smeared, _mm256_add_epi64(STEPS, STEPS)));
    smeared = _mm256_or_si256(smeared, _mm256_srlv_epi64(smeared, _mm256_slli_epi64(STEPS, 2)));
    first = _mm256_andnot_si256(_mm256_srlv_epi64(smeared, STEPS), stops);
    open = _mm256_cmpeq_epi64(_mm256_and_si256(first, ownLanes), zero);
    flips = _mm256_or_si256(flips, _mm256_andnot_si256(open, _mm256_andnot_si256(smeared, down)));
    return lanesOred(flips);
}

// The mover's legal squares: the lines of the opponent's discs (mask: those that may
// lie inside a line of each lane's direction) next to the mover's, east, south,
// south-east and south-west in one register and the opposite four in the same shifts
// the other way, each line by steps doubled twice over (Kogge-Stone).
DOVREL_QUADS __attribute__((always_inline)) inline uint64_t legalMovesOfLanes(__m256i ownLanes, __m256i mask) {
    const __m256i STEPS = _mm256_set_epi64x(7, 9, 8, 1);
    __m256i twice = _mm256_add_epi64(STEPS, STEPS);
    __m256i high = _mm256_and_si256(mask, _mm256_sllv_epi64(ownLanes, STEPS));
    __m256i low = _mm256_and_si256(mask, _mm256_srlv_epi64(ownLanes, STEPS));
    high = _mm256_or_si256(high, _mm256_and_si256(mask, _mm256_sllv_epi64(high, STEPS)));
    low = _mm256_or_si256(low, _mm256_and_si256(mask, _mm256_srlv_epi64(low, STEPS)));
    __m256i highPairs = _mm256_and_si256(mask, _mm256_sllv_epi64(mask, STEPS));
    __m256i lowPairs = _mm256_and_si256(mask, _mm256_srlv_epi64(mask, STEPS));
    high = _mm256_or_si256(high, _mm256_and_si256(highPairs, _mm256_sllv_epi64(high, twice)));
    low = _mm256_or_si256(low, _mm256_and_si256(lowPairs, _mm256_srlv_epi64(low, twice)));
    high = _mm256_or_si256(high, _mm256_and_si256(highPairs, _mm256_sllv_epi64(high, twice)));
    low = _mm256_or_si256(low, _mm256_and_si256(lowPairs, _mm256_srlv_epi64(low, twice)));
    __m256i moves = _mm256_or_si256(_mm256_sllv_epi64(high, STEPS), _mm256_srlv_epi64(low, STEPS));
    return lanesOred(moves);
}

// The opponent's discs on the edge files stop every line but the vertical ones.
const long long INNER_FILES_MASK = 0x7E7E7E7E7E7E7E7ELL;

// Both masks broadcast: a register built lane by lane from general registers takes
// several inserts.
DOVREL_QUADS inline uint64_t legalMovesByQuads(uint64_t own, uint64_t opp) {
    const __m256i INNER_BUT_SOUTH = _mm256_set_epi64x(INNER_FILES_MASK, INNER_FILES_MASK, -1LL, INNER_FILES_MASK);
    __m256i mask = _mm256_and_si256(_mm256_set1_epi64x((long long)opp), INNER_BUT_SOUTH);
    return legalMovesOfLanes(_mm256_set1_epi64x((long long)own), mask) & ~(own | opp);
}

// The ends of the lines of legalMovesOfLanes for the mover in the low lane of ownLane
// against the opponent in the low lane of oppLane, occupied squares among them; the
// opponent's discs on the edge files stop every line but the vertical ones.
DOVREL_QUADS __attribute__((always_inline)) inline uint64_t linesOfLowLanes(__m128i ownLane,
                                                                            __m128i oppLane) {
    const __m256i INNER_BUT_SOUTH =
        _mm256_set_epi64x(0x7E7E7E7E7E7E7E7ELL, 0x7E7E7E7E7E7E7E7ELL, -1LL, 0x7E7E7E7E7E7E7E7ELL);
    __m256i mask = _mm256_and_si256(_mm256_broadcastq_epi64(oppLane), INNER_BUT_SOUTH);
    return legalMovesOfLanes(_mm256_broadcastq_epi64(ownLane), mask);
}

// The same with the masks entering the registers by halves (laneOf), as the 32-bit
// build's must: a 64-bit load of a mask held in two 32-bit registers would wait for
// their two stores.
DOVREL_QUADS inline uint64_t legalMovesByQuadsFromHalves(uint64_t own, uint64_t opp) {
    return linesOfLowLanes(laneOf(own), laneOf(opp)) & ~(own | opp);
}

} // namespace DOVREL_COPY

#endif
