// The compression of one 64-byte block in each of many lanes, for any
// digest of the MD4 family or SHA whose block is written for LaneWords:
// AVX-512 with 16 lanes, AVX2 with 8 or 16 (two vectors of 8). Each lane's
// blocks lie where its message lies; a vector load takes a block (or half
// of one), and the loaded blocks are transposed once per block so that
// vector k holds word k of every lane. MD5 in 16 lanes ran at 4,915 MB/s
// gathering its words and at 7,928 MB/s from words laid out in advance;
// transposed here, at 8,137 MB/s: the shuffles hide in the steps' wait.
#pragma once

#include <cstddef>
#include <cstring>

#include "base/cpu_features.h"
#include "digest/digest_support.h"
#include "digest/lane_schedule.h"
#include "digest/lane_words.h"

#ifdef VARNOCK_LANES_AVAILABLE

namespace varnock {

// The kernels are LaneCompressions (digest/lane_schedule.h) for a digest
// described by a type with
//   static constexpr std::size_t WordCount;  // its chaining words
//   static constexpr LengthOrder order;      // of its message words' bytes
//   template <typename W> static void Block(W* h, const W* x);  // x[k]: word k

namespace lane_kernels {

// Everything a kernel calls is built into it, with its instruction set: a
// step left out of line would be built for no instruction set and take its
// vectors apart. (The one-message SHA-256 keeps its step out of line, for
// size.)
#define VARNOCK_LANE_KERNEL __attribute__((flatten))

// ---- AVX-512: 16 lanes ----------------------------------------------------

// The shuffles that transpose (and a broadcast), in their zero-masked forms with every lane
// selected: the same instructions as the plain forms, whose undefined
// pass-through operand GCC 12 takes for an uninitialized variable.
constexpr __mmask16 EveryWord = 0xFFFF;
constexpr __mmask8 EveryPair = 0xFF;

VARNOCK_FORCE_INLINE VARNOCK_AVX512_CODE __m512i InterleaveLowWords(__m512i a, __m512i b) {
  return _mm512_maskz_unpacklo_epi32(EveryWord, a, b);
}
VARNOCK_FORCE_INLINE VARNOCK_AVX512_CODE __m512i InterleaveHighWords(__m512i a, __m512i b) {
  return _mm512_maskz_unpackhi_epi32(EveryWord, a, b);
}
VARNOCK_FORCE_INLINE VARNOCK_AVX512_CODE __m512i InterleaveLowPairs(__m512i a, __m512i b) {
  return _mm512_maskz_unpacklo_epi64(EveryPair, a, b);
}
VARNOCK_FORCE_INLINE VARNOCK_AVX512_CODE __m512i InterleaveHighPairs(__m512i a, __m512i b) {
  return _mm512_maskz_unpackhi_epi64(EveryPair, a, b);
}
// Quarters 0 and 2 (even) or 1 and 3 (odd) of a, then the same of b.
VARNOCK_FORCE_INLINE VARNOCK_AVX512_CODE __m512i EvenQuarters(__m512i a, __m512i b) {
  return _mm512_maskz_shuffle_i32x4(EveryWord, a, b, 0x88);
}
VARNOCK_FORCE_INLINE VARNOCK_AVX512_CODE __m512i OddQuarters(__m512i a, __m512i b) {
  return _mm512_maskz_shuffle_i32x4(EveryWord, a, b, 0xdd);
}

// Turns rows[i] = the sixteen words of lane i into rows[k] = word k of
// lanes 0 to 15. Pairs of rows are interleaved by words, then by pairs of
// words within each 128-bit quarter; the quarters are then sorted across
// rows in two rounds of 128-bit shuffles.
VARNOCK_FORCE_INLINE VARNOCK_AVX512_CODE
void Transpose16(__m512i (&rows)[16]) {
  __m512i t[16];
  for (int i = 0; i < 16; i += 2) {
    t[i] = InterleaveLowWords(rows[i], rows[i + 1]);
    t[i + 1] = InterleaveHighWords(rows[i], rows[i + 1]);
  }
  // rows[4g + k]: in quarter q, word 4q + k of lanes 4g to 4g + 3.
  for (int i = 0; i < 16; i += 4) {
    rows[i] = InterleaveLowPairs(t[i], t[i + 2]);
    rows[i + 1] = InterleaveHighPairs(t[i], t[i + 2]);
    rows[i + 2] = InterleaveLowPairs(t[i + 1], t[i + 3]);
    rows[i + 3] = InterleaveHighPairs(t[i + 1], t[i + 3]);
  }
  for (int k = 0; k < 4; ++k) {
    t[k] = EvenQuarters(rows[k], rows[4 + k]);
    t[4 + k] = OddQuarters(rows[k], rows[4 + k]);
    t[8 + k] = EvenQuarters(rows[8 + k], rows[12 + k]);
    t[12 + k] = OddQuarters(rows[8 + k], rows[12 + k]);
  }
  for (int k = 0; k < 4; ++k) {
    rows[k] = EvenQuarters(t[k], t[8 + k]);
    rows[8 + k] = OddQuarters(t[k], t[8 + k]);
    rows[4 + k] = EvenQuarters(t[4 + k], t[12 + k]);
    rows[12 + k] = OddQuarters(t[4 + k], t[12 + k]);
  }
}

template <LengthOrder order>
VARNOCK_FORCE_INLINE VARNOCK_AVX512_CODE
void LoadBlocks16(LaneWords<16> (&x)[16], const unsigned char* const* blocks, std::size_t offset) {
  __m512i rows[16];
  for (int i = 0; i < 16; ++i) rows[i] = _mm512_loadu_si512(blocks[i] + offset);
  Transpose16(rows);
  const __m512i reverseEachWord = _mm512_maskz_broadcast_i32x4(
      EveryWord, _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12));
  for (int k = 0; k < 16; ++k) {
    if constexpr (order == LengthOrder::BigEndian) {
      rows[k] = _mm512_shuffle_epi8(rows[k], reverseEachWord);
    }
    std::memcpy(&x[k], &rows[k], sizeof rows[k]);
  }
}

template <typename Digest>
VARNOCK_AVX512_CODE VARNOCK_REALIGN_STACK VARNOCK_LANE_KERNEL
void CompressAvx512(Word* laneState, const unsigned char* const* blocks, std::size_t blockCount) {
  LaneWords<16> h[Digest::WordCount];
  std::memcpy(h, laneState, sizeof h);
  for (std::size_t offset = 0; offset < 64 * blockCount; offset += 64) {
    LaneWords<16> x[16];
    LoadBlocks16<Digest::order>(x, blocks, offset);
    Digest::Block(h, x);
  }
  std::memcpy(laneState, h, sizeof h);
}

// ---- AVX2: 8 lanes to a vector ---------------------------------------------

// The same for 8 rows of 8 words: rows[i] = words of lane i becomes
// rows[k] = word k of lanes 0 to 7.
VARNOCK_FORCE_INLINE VARNOCK_AVX2_CODE
void Transpose8(__m256i (&rows)[8]) {
  __m256i t[8];
  for (int i = 0; i < 8; i += 2) {
    t[i] = _mm256_unpacklo_epi32(rows[i], rows[i + 1]);
    t[i + 1] = _mm256_unpackhi_epi32(rows[i], rows[i + 1]);
  }
  // rows[4g + k]: in half j, word 4j + k of lanes 4g to 4g + 3.
  for (int i = 0; i < 8; i += 4) {
    rows[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
    rows[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
    rows[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
    rows[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
  }
  for (int k = 0; k < 4; ++k) {
    t[k] = _mm256_permute2x128_si256(rows[k], rows[4 + k], 0x20);
    t[4 + k] = _mm256_permute2x128_si256(rows[k], rows[4 + k], 0x31);
  }
  for (int k = 0; k < 8; ++k) rows[k] = t[k];
}

// Lanes 8g to 8g + 7 of x come from blocks[8g] to blocks[8g + 7]; each
// block is read as two halves of eight words.
template <LengthOrder order, int laneCount>
VARNOCK_FORCE_INLINE VARNOCK_AVX2_CODE
void LoadBlocks8(LaneWords<laneCount> (&x)[16], const unsigned char* const* blocks,
                 std::size_t offset) {
  const __m256i reverseEachWord = _mm256_setr_epi8(
      3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12,
      3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
  for (int group = 0; group < laneCount / 8; ++group) {
    for (int half = 0; half < 2; ++half) {
      __m256i rows[8];
      for (int i = 0; i < 8; ++i) {
        rows[i] = _mm256_loadu_si256(
            reinterpret_cast<const __m256i*>(blocks[8 * group + i] + offset + 32 * half));
      }
      Transpose8(rows);
      for (int k = 0; k < 8; ++k) {
        if constexpr (order == LengthOrder::BigEndian) {
          rows[k] = _mm256_shuffle_epi8(rows[k], reverseEachWord);
        }
        std::memcpy(reinterpret_cast<unsigned char*>(&x[8 * half + k]) + 32 * group, &rows[k],
                    sizeof rows[k]);
      }
    }
  }
}

// laneCount 8, or 16 as two vectors side by side, which keeps more steps
// in flight where one vector's steps wait on each other.
template <typename Digest, int laneCount>
VARNOCK_AVX2_CODE VARNOCK_REALIGN_STACK VARNOCK_LANE_KERNEL
void CompressAvx2(Word* laneState, const unsigned char* const* blocks, std::size_t blockCount) {
  LaneWords<laneCount> h[Digest::WordCount];
  std::memcpy(h, laneState, sizeof h);
  for (std::size_t offset = 0; offset < 64 * blockCount; offset += 64) {
    LaneWords<laneCount> x[16];
    LoadBlocks8<Digest::order>(x, blocks, offset);
    Digest::Block(h, x);
  }
  std::memcpy(laneState, h, sizeof h);
}

}  // namespace lane_kernels

}  // namespace varnock

#endif

namespace varnock {

// The widest lanes this processor has for a digest, with the fewest busy
// lanes that pay on each (measured where the digest is put in lanes);
// avx2FewestBusyLanes 0 where AVX2's lanes are slower than one message.
template <typename Digest, int avx2LaneCount = 8>
LanePath WidestLanes(std::size_t avx512FewestBusyLanes, std::size_t avx2FewestBusyLanes) {
#ifdef VARNOCK_LANES_AVAILABLE
  const CpuFeatures features = ActiveCpuFeatures();
  if (features.avx512) {
    return {lane_kernels::CompressAvx512<Digest>, 16, avx512FewestBusyLanes};
  }
  if (features.avx2 && avx2FewestBusyLanes != 0) {
    return {lane_kernels::CompressAvx2<Digest, avx2LaneCount>, avx2LaneCount,
            avx2FewestBusyLanes};
  }
#else
  (void)avx512FewestBusyLanes;
  (void)avx2FewestBusyLanes;
#endif
  return {nullptr, 1, 0};
}

}  // namespace varnock
