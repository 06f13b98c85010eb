// The evaluation's stable discs (lineStableDiscs, fast_eval.h) with the black and the
// white discs side by side in one SSE2 register: the 32-bit build's form, inline, with
// every step a vector instruction. The 64-bit form leaves GCC's 32-bit code a 64-bit
// multiply, rotations and pairs of halves stored and loaded again as a whole, which
// waits on the stores. The 64-bit build compiles it too, so that its tests hold it
// against the 64-bit form.
#pragma once

#include <emmintrin.h>
#include <stdint.h>

#include "fast/bitboard.h"
#include "fast/bits_in_pairs.h"
#include "fast/copies.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace DOVREL_COPY {

// The squares whose ray toward lower bits (steps of STEP) holds only squares of the set
// up to the edge, every edge square of that direction among them; the runs double
// (Kogge-Stone) as in raySeesEdgeThrough.
template <int STEP> inline __m128i pairSeesEdgeDownward(__m128i set, __m128i edge, __m128i mask) {
    __m128i run = _mm_and_si128(_mm_srli_epi64(set, STEP), mask), seen = edge;
    seen = _mm_or_si128(seen, _mm_and_si128(run, _mm_srli_epi64(seen, STEP)));
    run = _mm_and_si128(run, _mm_srli_epi64(run, STEP));
    seen = _mm_or_si128(seen, _mm_and_si128(run, _mm_srli_epi64(seen, 2 * STEP)));
    run = _mm_and_si128(run, _mm_srli_epi64(run, 2 * STEP));
    return _mm_or_si128(seen, _mm_and_si128(run, _mm_srli_epi64(seen, 4 * STEP)));
}

template <int STEP> inline __m128i pairSeesEdgeUpward(__m128i set, __m128i edge, __m128i mask) {
    __m128i run = _mm_and_si128(_mm_slli_epi64(set, STEP), mask), seen = edge;
    seen = _mm_or_si128(seen, _mm_and_si128(run, _mm_slli_epi64(seen, STEP)));
    run = _mm_and_si128(run, _mm_slli_epi64(run, STEP));
    seen = _mm_or_si128(seen, _mm_and_si128(run, _mm_slli_epi64(seen, 2 * STEP)));
    run = _mm_and_si128(run, _mm_slli_epi64(run, 2 * STEP));
    return _mm_or_si128(seen, _mm_and_si128(run, _mm_slli_epi64(seen, 4 * STEP)));
}

// Both ways along a line of steps of STEP: safe when either ray reaches the edge.
template <int STEP>
inline __m128i pairSeesEitherEdge(__m128i set, uint64_t lowEdge, uint64_t lowMask,
                                  uint64_t highEdge, uint64_t highMask) {
    return _mm_or_si128(pairSeesEdgeDownward<STEP>(set, bothLanes(highEdge), bothLanes(highMask)),
                        pairSeesEdgeUpward<STEP>(set, bothLanes(lowEdge), bothLanes(lowMask)));
}

// The squares on full lines a1-h8 way: both rays run over occupied squares to the edge.
inline __m128i pairFullFalling(__m128i occupied) {
    return _mm_and_si128(
        pairSeesEdgeDownward<9>(occupied, bothLanes(FILE_H | RANK_8), bothLanes(NOT_FILE_H)),
        pairSeesEdgeUpward<9>(occupied, bothLanes(FILE_A | RANK_1), bothLanes(NOT_FILE_A)));
}

// The full rows and the full columns of the occupied squares, in every lane.
inline __m128i pairFullRows(__m128i occupied) {
    __m128i x = _mm_and_si128(occupied, _mm_srli_epi64(occupied, 4));
    x = _mm_and_si128(x, _mm_srli_epi64(x, 2));
    x = _mm_and_si128(_mm_and_si128(x, _mm_srli_epi64(x, 1)), bothLanes(FILE_A));
    return _mm_sub_epi64(_mm_slli_epi64(x, 8), x); // each row's first bit times 0xFF
}

// Every row folded onto every other by rotations of a lane by 32, 16 and 8 bits.
inline __m128i pairFullColumns(__m128i occupied) {
    __m128i x = _mm_and_si128(occupied, _mm_shuffle_epi32(occupied, _MM_SHUFFLE(2, 3, 0, 1)));
    x = _mm_and_si128(x, _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(0, 3, 2, 1)),
                                             _MM_SHUFFLE(0, 3, 2, 1)));
    return _mm_and_si128(x, _mm_or_si128(_mm_srli_epi64(x, 8), _mm_slli_epi64(x, 56)));
}

// The discs of either colour whose four lines are each full or anchored on one side by
// the disc's own colour up to the edge, and the corners' discs.
inline uint64_t lineStableDiscsByPairs(uint64_t black, uint64_t white) {
    const uint64_t ALL = ~(uint64_t)0;
    __m128i discs = pairOf(black, white);
    __m128i occupied = _mm_or_si128(discs, _mm_shuffle_epi32(discs, _MM_SHUFFLE(1, 0, 3, 2)));
    // A rising line (h1-a8 way) of the board is a falling one of its mirror image.
    __m128i falling = pairFullFalling(_mm_unpacklo_epi64(occupied, rowsReversed(occupied)));
    __m128i risingMirrored = rowsReversed(falling);
    falling = _mm_unpacklo_epi64(falling, falling);
    __m128i rising = _mm_unpackhi_epi64(risingMirrored, risingMirrored);
    __m128i safe = _mm_or_si128(pairFullRows(occupied),
                                pairSeesEitherEdge<1>(discs, FILE_A, NOT_FILE_A, FILE_H, NOT_FILE_H));
    safe = _mm_and_si128(safe, _mm_or_si128(pairFullColumns(occupied),
                                            pairSeesEitherEdge<8>(discs, RANK_1, ALL, RANK_8, ALL)));
    safe = _mm_and_si128(safe, _mm_or_si128(falling, pairSeesEitherEdge<9>(discs, FILE_A | RANK_1, NOT_FILE_A,
                                                                          FILE_H | RANK_8, NOT_FILE_H)));
    safe = _mm_and_si128(safe, _mm_or_si128(rising, pairSeesEitherEdge<7>(discs, FILE_H | RANK_1, NOT_FILE_H,
                                                                         FILE_A | RANK_8, NOT_FILE_A)));
    safe = _mm_and_si128(safe, discs);
    safe = _mm_or_si128(safe, _mm_unpackhi_epi64(safe, safe));
    return lowLane(_mm_or_si128(safe, _mm_and_si128(occupied, bothLanes(CORNER_BITS))));
}

} // namespace DOVREL_COPY

#pragma GCC diagnostic pop
