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
#include "fast/full_lines.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace DOVREL_COPY {

// Both ways along a line of steps of step: safe when either ray reaches the edge (the
// steps of full_lines.h, on both lanes at once).
inline __m128i pairSeesEitherEdge(__m128i set, int step, Bits lowEdge, Bits lowMask, Bits highEdge,
                                  Bits highMask) {
    MaskPair pair = (MaskPair)set;
    return (__m128i)(seesEdgeDownward(pair, highEdge, step, highMask) |
                     seesEdgeUpward(pair, lowEdge, step, lowMask));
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
    __m128i falling =
        (__m128i)fullFallingLines((MaskPair)_mm_unpacklo_epi64(occupied, rowsReversed(occupied)));
    __m128i risingMirrored = rowsReversed(falling);
    falling = _mm_unpacklo_epi64(falling, falling);
    __m128i rising = _mm_unpackhi_epi64(risingMirrored, risingMirrored);
    __m128i safe =
        _mm_or_si128(pairFullRows(occupied),
                     pairSeesEitherEdge(discs, 1, FILE_A, NOT_FILE_A, FILE_H, NOT_FILE_H));
    safe =
        _mm_and_si128(safe, _mm_or_si128(pairFullColumns(occupied),
                                         pairSeesEitherEdge(discs, 8, RANK_1, ALL, RANK_8, ALL)));
    safe = _mm_and_si128(
        safe, _mm_or_si128(falling, pairSeesEitherEdge(discs, 9, FILE_A | RANK_1, NOT_FILE_A,
                                                       FILE_H | RANK_8, NOT_FILE_H)));
    safe = _mm_and_si128(
        safe, _mm_or_si128(rising, pairSeesEitherEdge(discs, 7, FILE_H | RANK_1, NOT_FILE_H,
                                                      FILE_A | RANK_8, NOT_FILE_A)));
    safe = _mm_and_si128(safe, discs);
    safe = _mm_or_si128(safe, _mm_unpackhi_epi64(safe, safe));
    return lowLane(_mm_or_si128(safe, _mm_and_si128(occupied, bothLanes(CORNER_BITS))));
}

} // namespace DOVREL_COPY

#pragma GCC diagnostic pop
