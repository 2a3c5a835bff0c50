// BLAKE3 in sixteen lanes of AVX-512.
#include "base/compiler.h"
#include "digest/blake3_compress.h"
#include "digest/blake3_lanes.h"
#include "digest/digest_support.h"

#ifdef VARNOCK_X86
#include <immintrin.h>
#endif

namespace varnock {

#ifdef VARNOCK_X86

// GCC 12's AVX-512 intrinsics leave the unused source of their masked
// forms undefined on purpose, and then warn of it where they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

namespace {

#define BLAKE3_LANES_CODE VARNOCK_TARGET("avx512f,avx512vl,avx512bw,avx512dq")

using Lanes = __m512i;
constexpr std::size_t Width = 16;

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Splat(std::uint32_t w) {
  return _mm512_set1_epi32(static_cast<int>(w));
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Add(Lanes a, Lanes b) {
  return _mm512_add_epi32(a, b);
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Xor(Lanes a, Lanes b) {
  return _mm512_xor_si512(a, b);
}
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr16(Lanes x) { return _mm512_ror_epi32(x, 16); }
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr12(Lanes x) { return _mm512_ror_epi32(x, 12); }
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr8(Lanes x) { return _mm512_ror_epi32(x, 8); }
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes Rotr7(Lanes x) { return _mm512_ror_epi32(x, 7); }

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE Lanes LoadWords(const std::uint32_t* w) {
  return _mm512_loadu_si512(w);
}

// The sixteen words of each of sixteen blocks, rows to columns: r[j] holds
// block j; m[i] gets word i of every block. Four blocks at a time are
// transposed within each 128-bit quarter, so that quarter k of c[4q + i]
// holds word 4k + i of blocks 4q to 4q + 3; then the quarters of each i
// are transposed four by four.
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE void Transpose(Lanes* m, const Lanes* r) {
  Lanes c[16];
  for (std::size_t q = 0; q < 4; ++q) {
    const Lanes* const rows = r + 4 * q;
    const Lanes t0 = _mm512_unpacklo_epi32(rows[0], rows[1]);
    const Lanes t1 = _mm512_unpackhi_epi32(rows[0], rows[1]);
    const Lanes t2 = _mm512_unpacklo_epi32(rows[2], rows[3]);
    const Lanes t3 = _mm512_unpackhi_epi32(rows[2], rows[3]);
    c[4 * q + 0] = _mm512_unpacklo_epi64(t0, t2);
    c[4 * q + 1] = _mm512_unpackhi_epi64(t0, t2);
    c[4 * q + 2] = _mm512_unpacklo_epi64(t1, t3);
    c[4 * q + 3] = _mm512_unpackhi_epi64(t1, t3);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // Quarters 0 and 1, then 2 and 3, of blocks 0-3 beside 4-7 and of 8-11 beside 12-15.
    const Lanes d0 = _mm512_shuffle_i32x4(c[i], c[4 + i], 0x44);
    const Lanes d1 = _mm512_shuffle_i32x4(c[i], c[4 + i], 0xEE);
    const Lanes d2 = _mm512_shuffle_i32x4(c[8 + i], c[12 + i], 0x44);
    const Lanes d3 = _mm512_shuffle_i32x4(c[8 + i], c[12 + i], 0xEE);
    m[i + 0] = _mm512_shuffle_i32x4(d0, d2, 0x88);
    m[i + 4] = _mm512_shuffle_i32x4(d0, d2, 0xDD);
    m[i + 8] = _mm512_shuffle_i32x4(d1, d3, 0x88);
    m[i + 12] = _mm512_shuffle_i32x4(d1, d3, 0xDD);
  }
}

VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE
void LoadBlocks(Lanes (&m)[16], const unsigned char* first, std::size_t stride) {
  Lanes rows[16];
  for (std::size_t j = 0; j < 16; ++j) rows[j] = _mm512_loadu_si512(first + j * stride);
  Transpose(m, rows);
}

// The eight words of sixteen values are the first half of a transposed
// block each: the other eight words are left zero and not stored.
VARNOCK_FORCE_INLINE BLAKE3_LANES_CODE
void StoreValues(Blake3ChainingValue* values, const Lanes (&h)[8]) {
  Lanes rows[16], columns[16];
  for (std::size_t i = 0; i < 8; ++i) {
    rows[i] = h[i];
    rows[i + 8] = _mm512_setzero_si512();
  }
  Transpose(columns, rows);
  for (std::size_t j = 0; j < 16; ++j) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(values[j].bytes),
                        _mm512_castsi512_si256(columns[j]));
  }
}

#include "digest/blake3_lanes.inc"

}  // namespace

void Blake3LanesAvx512(const Blake3Lanes& lanes, Blake3ChainingValue* values) {
  HashLanes(lanes, values);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#else

// Not called here: ActiveCpuFeatures() reports no AVX-512.
void Blake3LanesAvx512(const Blake3Lanes&, Blake3ChainingValue*) {}

#endif

}  // namespace varnock
