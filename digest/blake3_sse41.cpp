// BLAKE3 in four lanes of SSE4.1 (with SSSE3's byte shuffle).
#include "base/compiler.h"
#include "digest/blake3_compress.h"
#include "digest/blake3_lanes.h"
#include "digest/digest_support.h"

#ifdef VARNOCK_X86
#include <immintrin.h>
#endif

namespace varnock {

#ifdef VARNOCK_X86

namespace {

#define BLAKE3_LANES_CODE VARNOCK_TARGET("sse4.1,ssse3")

using Lanes = __m128i;
constexpr std::size_t Width = 4;

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Splat(std::uint32_t w) {
  return _mm_set1_epi32(static_cast<int>(w));
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Add(Lanes a, Lanes b) { return _mm_add_epi32(a, b); }
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Xor(Lanes a, Lanes b) { return _mm_xor_si128(a, b); }

// Rotations by whole bytes move bytes within each word; the others shift.
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr16(Lanes x) {
  return _mm_shuffle_epi8(x, _mm_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13));
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr8(Lanes x) {
  return _mm_shuffle_epi8(x, _mm_setr_epi8(1, 2, 3, 0, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12));
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr12(Lanes x) {
  return _mm_or_si128(_mm_srli_epi32(x, 12), _mm_slli_epi32(x, 20));
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr7(Lanes x) {
  return _mm_or_si128(_mm_srli_epi32(x, 7), _mm_slli_epi32(x, 25));
}

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes LoadWords(const std::uint32_t* w) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
}

// Four words of each of four blocks, rows to columns: r[j] holds words
// 0 to 3 of block j; m[i] gets word i of blocks 0 to 3.
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE void Transpose(Lanes* m, const Lanes (&r)[4]) {
  const Lanes t0 = _mm_unpacklo_epi32(r[0], r[1]);  // r0w0 r1w0 r0w1 r1w1
  const Lanes t1 = _mm_unpackhi_epi32(r[0], r[1]);  // r0w2 r1w2 r0w3 r1w3
  const Lanes t2 = _mm_unpacklo_epi32(r[2], r[3]);
  const Lanes t3 = _mm_unpackhi_epi32(r[2], r[3]);
  m[0] = _mm_unpacklo_epi64(t0, t2);
  m[1] = _mm_unpackhi_epi64(t0, t2);
  m[2] = _mm_unpacklo_epi64(t1, t3);
  m[3] = _mm_unpackhi_epi64(t1, t3);
}

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE
void LoadBlocks(Lanes (&m)[16], const unsigned char* first, std::size_t stride) {
  for (std::size_t group = 0; group < 4; ++group) {
    Lanes rows[4];
    for (std::size_t j = 0; j < 4; ++j) {
      rows[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + j * stride + 16 * group));
    }
    Transpose(m + 4 * group, rows);
  }
}

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE
void StoreValues(Blake3ChainingValue* values, const Lanes (&h)[8]) {
  for (std::size_t half = 0; half < 2; ++half) {
    Lanes columns[4];
    Transpose(columns, {h[4 * half], h[4 * half + 1], h[4 * half + 2], h[4 * half + 3]});
    for (std::size_t j = 0; j < 4; ++j) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(values[j].bytes + 16 * half), columns[j]);
    }
  }
}

#include "digest/blake3_lanes.inc"

}  // namespace

void Blake3LanesSse41(const Blake3Lanes& lanes, Blake3ChainingValue* values) {
  HashLanes(lanes, values);
}

#else

// Not called here: ActiveCpuFeatures() reports no SSE4.1.
void Blake3LanesSse41(const Blake3Lanes&, Blake3ChainingValue*) {}

#endif

}  // namespace varnock
