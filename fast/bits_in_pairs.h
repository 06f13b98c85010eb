// A move's flips with two rays side by side in one SSE2 register, without a branch or
// a bit scan: the 32-bit build's form, where a 64-bit scan takes a branch between the
// halves and each ray's test a move out of the vector registers. The 64-bit build
// compiles it too, so that its tests hold it against the 64-bit form.
#pragma once

#include <immintrin.h>
#include <stdint.h>

#include "fast/bits_by_halves.h"
#include "fast/copies.h"

// The pairs of masks below pass between inlined helpers only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace DOVREL_COPY {

// Two masks, one per lane, with the operators of a mask: a register's value as it
// goes through the same steps as one mask (full_lines.h).
typedef uint64_t MaskPair __attribute__((vector_size(16)));

// A mask into the low lane and out of it through its 32-bit halves: on the 32-bit
// build a mask lives in two registers or two words, and a 64-bit load of two 32-bit
// stores waits for them to leave the store queue.
inline __m128i laneOf(uint64_t x) {
    return _mm_unpacklo_epi32(_mm_cvtsi32_si128((int)lowHalf(x)), _mm_cvtsi32_si128((int)highHalf(x)));
}
inline __m128i pairOf(uint64_t low, uint64_t high) {
    return _mm_unpacklo_epi64(laneOf(low), laneOf(high));
}
inline uint64_t lowLane(__m128i x) {
    return (uint64_t)(uint32_t)_mm_cvtsi128_si32(x) |
           (uint64_t)(uint32_t)_mm_cvtsi128_si32(_mm_shuffle_epi32(x, _MM_SHUFFLE(1, 1, 1, 1))) << 32;
}

inline __m128i bothLanes(uint64_t x) {
    __m128i lane = laneOf(x);
    return _mm_unpacklo_epi64(lane, lane);
}
inline __m128i swappedLanes(__m128i x) { return _mm_shuffle_epi32(x, _MM_SHUFFLE(1, 0, 3, 2)); }

// Each lane all ones where the lane's value, one bit or none, is none: x - 1 borrows
// into the top bit only from 0.
inline __m128i lanesWithoutBit(__m128i singleBits) {
    __m128i borrowed = _mm_add_epi64(singleBits, _mm_set1_epi32(-1));
    return _mm_shuffle_epi32(_mm_srai_epi32(borrowed, 31), _MM_SHUFFLE(3, 3, 1, 1));
}

// Two rays that run toward higher bits: the first square that is not the opponent's
// is the lowest bit of the stops; the discs below it turn when it is the mover's.
inline __m128i pairFlipsUpward(__m128i rays, __m128i own, __m128i opp) {
    __m128i stops = _mm_andnot_si128(opp, rays);
    __m128i first = _mm_and_si128(stops, _mm_sub_epi64(_mm_setzero_si128(), stops));
    __m128i below = _mm_add_epi64(first, _mm_set1_epi32(-1));
    __m128i closed = _mm_and_si128(first, own);
    return _mm_andnot_si128(lanesWithoutBit(closed), _mm_and_si128(below, rays));
}

// Two rays that run toward lower bits: the first stop is the highest; every bit from
// it down is smeared in, and the ray's squares above it turn when it is the mover's.
inline __m128i pairFlipsDownward(__m128i rays, __m128i own, __m128i opp) {
    __m128i down = _mm_andnot_si128(opp, rays);
    down = _mm_or_si128(down, _mm_srli_epi64(down, 1));
    down = _mm_or_si128(down, _mm_srli_epi64(down, 2));
    down = _mm_or_si128(down, _mm_srli_epi64(down, 4));
    down = _mm_or_si128(down, _mm_srli_epi64(down, 8));
    down = _mm_or_si128(down, _mm_srli_epi64(down, 16));
    down = _mm_or_si128(down, _mm_srli_epi64(down, 32));
    __m128i first = _mm_andnot_si128(_mm_srli_epi64(down, 1), down);
    __m128i closed = _mm_and_si128(first, own);
    return _mm_andnot_si128(lanesWithoutBit(closed), _mm_andnot_si128(down, rays));
}

// The discs of opp that a move of own turns, from the square's eight rays in the
// order east, west, south, north, south-east, south-west, north-east, north-west
// (16-byte aligned).
// Each lane the flips (ownPair and oppPair hold the discs in both lanes).
inline __m128i flipLanesByPairs(__m128i ownPair, __m128i oppPair, const uint64_t* rays) {
    __m128i eastWest = _mm_load_si128((const __m128i*)rays);
    __m128i southNorth = _mm_load_si128((const __m128i*)(rays + 2));
    __m128i flips = pairFlipsUpward(_mm_unpacklo_epi64(eastWest, southNorth), ownPair, oppPair);
    flips = _mm_or_si128(flips, pairFlipsDownward(_mm_unpackhi_epi64(eastWest, southNorth),
                                                  ownPair, oppPair));
    flips = _mm_or_si128(flips, pairFlipsUpward(_mm_load_si128((const __m128i*)(rays + 4)),
                                                ownPair, oppPair));
    flips = _mm_or_si128(flips, pairFlipsDownward(_mm_load_si128((const __m128i*)(rays + 6)),
                                                  ownPair, oppPair));
    return _mm_or_si128(flips, swappedLanes(flips));
}

inline uint64_t flipsByPairs(uint64_t own, uint64_t opp, const uint64_t* rays) {
    return lowLane(flipLanesByPairs(bothLanes(own), bothLanes(opp), rays));
}

// Each 64-bit lane with its rows in the reverse order (the board mirrored top to
// bottom): a shift toward higher bits there is one toward lower bits on the board.
inline __m128i rowsReversed(__m128i x) {
    x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(0, 1, 2, 3)), _MM_SHUFFLE(0, 1, 2, 3));
    return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
}

// The squares beyond lines of the opponent's discs (within mask) that start next to
// the mover's, by steps toward higher bits doubled twice over (Kogge-Stone).
template <int STEP> inline __m128i pairMovesUpward(__m128i own, __m128i mask) {
    __m128i reach = _mm_and_si128(mask, _mm_slli_epi64(own, STEP));
    reach = _mm_or_si128(reach, _mm_and_si128(mask, _mm_slli_epi64(reach, STEP)));
    __m128i pair = _mm_and_si128(mask, _mm_slli_epi64(mask, STEP));
    reach = _mm_or_si128(reach, _mm_and_si128(pair, _mm_slli_epi64(reach, 2 * STEP)));
    reach = _mm_or_si128(reach, _mm_and_si128(pair, _mm_slli_epi64(reach, 2 * STEP)));
    return _mm_slli_epi64(reach, STEP);
}

// The mover's legal squares. The board and its mirror image go side by side, so each
// upward step covers a direction and its mirror: south and north, south-east and
// north-east, south-west and north-west. East runs by a carry through each line of
// the opponent's discs (a row's carry stops at its last column, which is not inner);
// west steps down on its own.
// discs holds the mover's in the low lane and the opponent's in the high one; the
// squares come in the low lane.
inline __m128i legalMovesOfPair(__m128i discs) {
    const __m128i INNER = _mm_set1_epi64x((long long)0x7E7E7E7E7E7E7E7EULL);
    __m128i mirrored = rowsReversed(discs);
    __m128i ownPair = _mm_unpacklo_epi64(discs, mirrored);
    __m128i oppPair = _mm_unpackhi_epi64(discs, mirrored);
    __m128i inner = _mm_and_si128(oppPair, INNER);
    __m128i moves = pairMovesUpward<8>(ownPair, oppPair);
    moves = _mm_or_si128(moves, pairMovesUpward<9>(ownPair, inner));
    moves = _mm_or_si128(moves, pairMovesUpward<7>(ownPair, inner));
    moves = _mm_or_si128(moves, _mm_unpackhi_epi64(rowsReversed(moves), _mm_setzero_si128()));
    __m128i east = _mm_add_epi64(_mm_and_si128(_mm_slli_epi64(ownPair, 1), inner), inner);
    __m128i reach = _mm_and_si128(inner, _mm_srli_epi64(ownPair, 1));
    reach = _mm_or_si128(reach, _mm_and_si128(inner, _mm_srli_epi64(reach, 1)));
    __m128i pair = _mm_and_si128(inner, _mm_srli_epi64(inner, 1));
    reach = _mm_or_si128(reach, _mm_and_si128(pair, _mm_srli_epi64(reach, 2)));
    reach = _mm_or_si128(reach, _mm_and_si128(pair, _mm_srli_epi64(reach, 2)));
    moves = _mm_or_si128(moves, _mm_or_si128(east, _mm_srli_epi64(reach, 1)));
    __m128i empty = _mm_andnot_si128(_mm_or_si128(discs, _mm_unpackhi_epi64(discs, discs)),
                                     _mm_set1_epi32(-1));
    return _mm_and_si128(moves, empty);
}

inline uint64_t legalMovesByPairs(uint64_t own, uint64_t opp) {
    return lowLane(legalMovesOfPair(pairOf(own, opp)));
}

// A move's flips and the opponent's legal squares after it, the position kept in a
// register from the one to the other. The opponent's discs lose the flips and the
// mover's gain them: both by one XOR.
inline __m128i positionAfterPair(__m128i ownPair, __m128i oppPair, __m128i flips, int bit) {
    __m128i next = _mm_xor_si128(_mm_unpacklo_epi64(oppPair, ownPair), flips);
    __m128i square = _mm_sll_epi64(_mm_cvtsi32_si128(1), _mm_cvtsi32_si128(bit));
    return _mm_or_si128(next, _mm_slli_si128(square, 8));
}

inline uint64_t flipsAndRepliesByPairs(uint64_t own, uint64_t opp, const uint64_t* rays, int bit,
                                       uint64_t* replies) {
    __m128i ownPair = bothLanes(own), oppPair = bothLanes(opp);
    __m128i flips = flipLanesByPairs(ownPair, oppPair, rays);
    __m128i after = positionAfterPair(ownPair, oppPair, flips, bit);
    _mm_storel_epi64((__m128i*)replies, legalMovesOfPair(after));
    return lowLane(flips);
}

} // namespace DOVREL_COPY

#pragma GCC diagnostic pop
