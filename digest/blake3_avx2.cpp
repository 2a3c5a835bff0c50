// BLAKE3 in eight lanes of AVX2.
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

#define BLAKE3_LANES_CODE VARNOCK_TARGET("avx2")

using Lanes = __m256i;
constexpr std::size_t Width = 8;

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Splat(std::uint32_t w) {
  return _mm256_set1_epi32(static_cast<int>(w));
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Add(Lanes a, Lanes b) {
  return _mm256_add_epi32(a, b);
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Xor(Lanes a, Lanes b) {
  return _mm256_xor_si256(a, b);
}

// Rotations by whole bytes move bytes within each word; the others shift.
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr16(Lanes x) {
  return _mm256_shuffle_epi8(x, _mm256_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13,
                                                 2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13));
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr8(Lanes x) {
  return _mm256_shuffle_epi8(x, _mm256_setr_epi8(1, 2, 3, 0, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12,
                                                 1, 2, 3, 0, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12));
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr12(Lanes x) {
  return _mm256_or_si256(_mm256_srli_epi32(x, 12), _mm256_slli_epi32(x, 20));
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr7(Lanes x) {
  return _mm256_or_si256(_mm256_srli_epi32(x, 7), _mm256_slli_epi32(x, 25));
}

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes LoadWords(const std::uint32_t* w) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w));
}

// Eight words of each of eight blocks, rows to columns: r[j] holds words
// 0 to 7 of block j; m[i] gets word i of blocks 0 to 7. Within each 128-bit
// half the words are transposed four by four, and the halves are then
// joined: the low halves give words 0 to 3, the high ones words 4 to 7.
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE void Transpose(Lanes* m, const Lanes (&r)[8]) {
  Lanes b[8];
  for (std::size_t q = 0; q < 2; ++q) {
    const Lanes* const rows = r + 4 * q;
    const Lanes t0 = _mm256_unpacklo_epi32(rows[0], rows[1]);  // w0, w1 | w4, w5
    const Lanes t1 = _mm256_unpackhi_epi32(rows[0], rows[1]);  // w2, w3 | w6, w7
    const Lanes t2 = _mm256_unpacklo_epi32(rows[2], rows[3]);
    const Lanes t3 = _mm256_unpackhi_epi32(rows[2], rows[3]);
    b[4 * q + 0] = _mm256_unpacklo_epi64(t0, t2);  // w0 | w4 of blocks 4q to 4q + 3
    b[4 * q + 1] = _mm256_unpackhi_epi64(t0, t2);  // w1 | w5
    b[4 * q + 2] = _mm256_unpacklo_epi64(t1, t3);  // w2 | w6
    b[4 * q + 3] = _mm256_unpackhi_epi64(t1, t3);  // w3 | w7
  }
  for (std::size_t i = 0; i < 4; ++i) {
    m[i] = _mm256_permute2x128_si256(b[i], b[4 + i], 0x20);
    m[i + 4] = _mm256_permute2x128_si256(b[i], b[4 + i], 0x31);
  }
}

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE
void LoadBlocks(Lanes (&m)[16], const unsigned char* first, std::size_t stride) {
  for (std::size_t half = 0; half < 2; ++half) {
    Lanes rows[8];
    for (std::size_t j = 0; j < 8; ++j) {
      rows[j] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + j * stride + 32 * half));
    }
    Transpose(m + 8 * half, rows);
  }
}

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE
void StoreValues(Blake3ChainingValue* values, const Lanes (&h)[8]) {
  Lanes columns[8];
  Transpose(columns, h);
  for (std::size_t j = 0; j < 8; ++j) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(values[j].bytes), columns[j]);
  }
}

#include "digest/blake3_lanes.inc"

}  // namespace

void Blake3LanesAvx2(const Blake3Lanes& lanes, Blake3ChainingValue* values) {
  HashLanes(lanes, values);
}

#else

// Not called here: ActiveCpuFeatures() reports no AVX2.
void Blake3LanesAvx2(const Blake3Lanes&, Blake3ChainingValue*) {}

#endif

}  // namespace varnock
