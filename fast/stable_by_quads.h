// The evaluation's stable discs (lineStableDiscs, fast_eval.h) with the four lines of a
// square side by side in one 256-bit register: the row, the column and both diagonals
// each walked to the edge in the same doubling steps, per lane by its own step. Six
// walks (the occupied squares, then each colour, each way) instead of the 64-bit
// form's twelve. The 64-bit build's copy for processors with AVX2 (see copies.h); it
// carries the instruction set itself, so that a test may hold it against the 64-bit
// form and the reference wherever the processor runs it.
#pragma once

#include <stdint.h>

#include "fast/bitboard.h"
#include "fast/copies.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace DOVREL_COPY {

// Lane by lane: the row (step 1), the column (8), the line a1-h8 way (9) and the one
// h1-a8 way (7). Toward higher bits each lane's edge and the squares a step may leave
// from without wrapping round a side; toward lower bits the same.
struct StableQuadLines {
    __m256i steps, highEdge, highMask, lowEdge, lowMask;
};

DOVREL_QUADS inline StableQuadLines stableQuadLines() {
    const long long ALL = -1LL;
    return {
        _mm256_set_epi64x(7, 9, 8, 1),
        _mm256_set_epi64x((long long)(FILE_A | RANK_8), (long long)(FILE_H | RANK_8),
                          (long long)RANK_8, (long long)FILE_H),
        _mm256_set_epi64x((long long)NOT_FILE_A, (long long)NOT_FILE_H, ALL, (long long)NOT_FILE_H),
        _mm256_set_epi64x((long long)(FILE_H | RANK_1), (long long)(FILE_A | RANK_1),
                          (long long)RANK_1, (long long)FILE_A),
        _mm256_set_epi64x((long long)NOT_FILE_H, (long long)NOT_FILE_A, ALL,
                          (long long)NOT_FILE_A)};
}

// Each lane shifted by its count: toward the lower bits (a square takes its neighbour
// toward the higher ones) or the higher.
template <int TOWARD_LOW>
DOVREL_QUADS __attribute__((always_inline)) inline __m256i laneShift(__m256i x, __m256i counts) {
    return TOWARD_LOW ? _mm256_srlv_epi64(x, counts) : _mm256_sllv_epi64(x, counts);
}

// seesEdgeDownward (full_lines.h) in each lane by its step (TOWARD_LOW 1), or
// seesEdgeUpward (0).
template <int TOWARD_LOW>
DOVREL_QUADS __attribute__((always_inline)) inline __m256i
quadSeesEdge(__m256i set, __m256i edge, __m256i mask, __m256i steps) {
    __m256i twice = _mm256_add_epi64(steps, steps);
    __m256i run = _mm256_and_si256(laneShift<TOWARD_LOW>(set, steps), mask), seen = edge;
    seen = _mm256_or_si256(seen, _mm256_and_si256(run, laneShift<TOWARD_LOW>(seen, steps)));
    run = _mm256_and_si256(run, laneShift<TOWARD_LOW>(run, steps));
    seen = _mm256_or_si256(seen, _mm256_and_si256(run, laneShift<TOWARD_LOW>(seen, twice)));
    run = _mm256_and_si256(run, laneShift<TOWARD_LOW>(run, twice));
    return _mm256_or_si256(
        seen, _mm256_and_si256(run, laneShift<TOWARD_LOW>(seen, _mm256_add_epi64(twice, twice))));
}

// Both ways along each lane's line: safe when either ray reaches the edge.
DOVREL_QUADS __attribute__((always_inline)) inline __m256i
quadSeesEitherEdge(__m256i set, const StableQuadLines& lines) {
    return _mm256_or_si256(quadSeesEdge<1>(set, lines.highEdge, lines.highMask, lines.steps),
                           quadSeesEdge<0>(set, lines.lowEdge, lines.lowMask, lines.steps));
}

// The lanes ANDed into one mask.
DOVREL_QUADS inline uint64_t lanesAnded(__m256i x) {
    __m128i half = _mm_and_si128(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
    half = _mm_and_si128(half, _mm_unpackhi_epi64(half, half));
    return (uint64_t)_mm_cvtsi128_si64(half);
}

// The discs of the colour whose four lines are each full or run over its own discs to
// the edge on one side.
DOVREL_QUADS __attribute__((always_inline)) inline uint64_t
quadSafeDiscs(uint64_t discs, __m256i fullLines, const StableQuadLines& lines) {
    __m256i set = _mm256_set1_epi64x((long long)discs);
    __m256i safe = _mm256_or_si256(fullLines, quadSeesEitherEdge(set, lines));
    return lanesAnded(safe) & discs;
}

DOVREL_QUADS inline uint64_t lineStableDiscsByQuads(uint64_t black, uint64_t white) {
    const StableQuadLines lines = stableQuadLines();
    uint64_t occupied = black | white;
    __m256i all = _mm256_set1_epi64x((long long)occupied);
    __m256i full =
        _mm256_and_si256(quadSeesEdge<1>(all, lines.highEdge, lines.highMask, lines.steps),
                         quadSeesEdge<0>(all, lines.lowEdge, lines.lowMask, lines.steps));
    return quadSafeDiscs(black, full, lines) | quadSafeDiscs(white, full, lines) |
           (occupied & CORNER_BITS);
}

} // namespace DOVREL_COPY

#endif
