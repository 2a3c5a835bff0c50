#include "digest/sha512_vector.h"

#include <cstring>

#include "base/compiler.h"
#include "digest/sha512_constants.h"
#include "digest/sha512_steps.h"

#ifdef VARNOCK_X86
// GCC 12's AVX-512 intrinsics pass an undefined register where the
// instruction writes every lane, which its -Wuninitialized reports.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace varnock {

#ifdef VARNOCK_X86

namespace {

using sha512::WorkingWords;
using sha512::Word64;

// ---- The schedules of a group of blocks -------------------------------------

// The blocks are taken in groups, two for AVX2 and four for AVX-512, whose
// schedules are expanded together, each 128-bit lane of a vector register
// holding two words of one block. W[t] + K[t] of block j of a group is
// stored at 2 * blocks * (t / 2) + 2 * j + t % 2; a register's pairs are
// stored whole, never across two cache lines.
template <std::size_t blocks>
struct GroupSchedules {
  alignas(64) Word64 words[2 * blocks * 40];
};

template <std::size_t blocks>
struct BlockSchedule {
  const Word64* words;  // GroupSchedules::words + 2j
  VARNOCK_FORCE_INLINE Word64 operator[](std::size_t t) const {
    return words[t / 2 * 2 * blocks + t % 2];
  }
};

// The group's blocks from first on, the last repeated where fewer are left.
template <std::size_t blocks>
void GroupOf(const unsigned char* first, std::size_t blockCount,
             const unsigned char* (&block)[blocks]) {
  for (std::size_t j = 0; j < blocks; ++j) {
    block[j] = first + 128 * (j < blockCount ? j : blockCount - 1);
  }
}

// W[t] = SmallSigma1(W[t-2]) + W[t-7] + SmallSigma0(W[t-15]) + W[t-16] for
// t and t + 1 at once (t even) from the last eight pairs, pair i in
// register i % 8: ALIGNR, which works within each lane, takes the pairs
// that the words 15 and 7 places back straddle, and the new pair replaces
// the oldest. Pairs 0 to 7 are the blocks' own words.
//
// The steps of each block use 64-bit registers only (with RORX, which
// rotates into another register) and wait on their own results; beside
// them run the vector instructions that expand a part of the next group's
// schedules, between the runs of sixteen steps.

// ==== AVX2: two blocks in a YMM register =====================================

namespace avx2 {

#define VARNOCK_SHA512_AVX2_CODE VARNOCK_TARGET("avx2,bmi2")

using Schedules = GroupSchedules<2>;

// Words 2 pair and 2 pair + 1 of both blocks, as big-endian words.
VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX2_CODE
__m256i LoadPairs(const unsigned char* const* block, int pair) {
  const __m256i reverseEachWord =
      _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                       7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[0] + 16 * pair));
  const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[1] + 16 * pair));
  return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1),
                             reverseEachWord);
}

template <int n>
VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX2_CODE
__m256i RotateRight(__m256i x) {
  return _mm256_or_si256(_mm256_srli_epi64(x, n), _mm256_slli_epi64(x, 64 - n));
}

// The rotation by 8 moves whole bytes, which one shuffle does.
VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX2_CODE
__m256i SmallSigma0(__m256i x) {
  const __m256i rotateRight8 =
      _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8,
                       1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8);
  return _mm256_xor_si256(_mm256_xor_si256(RotateRight<1>(x), _mm256_shuffle_epi8(x, rotateRight8)),
                          _mm256_srli_epi64(x, 7));
}

VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX2_CODE
__m256i SmallSigma1(__m256i x) {
  return _mm256_xor_si256(_mm256_xor_si256(RotateRight<19>(x), RotateRight<61>(x)),
                          _mm256_srli_epi64(x, 6));
}

// The last eight pairs of the group in expansion.
struct Expansion {
  __m256i w[8];

  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX2_CODE
  static void Store(Schedules& schedules, __m256i pair, int i) {
    const __m128i k =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(Sha512RoundConstants + 2 * i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(schedules.words + 4 * i),
                        _mm256_add_epi64(pair, _mm256_broadcastsi128_si256(k)));
  }

  template <int i>
  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX2_CODE
  void Load(Schedules& schedules, const unsigned char* const* block) {
    w[i] = LoadPairs(block, i);
    Store(schedules, w[i], i);
  }

  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX2_CODE
  void Load(Schedules& schedules, const unsigned char* const* block) {
    Load<0>(schedules, block);
    Load<1>(schedules, block);
    Load<2>(schedules, block);
    Load<3>(schedules, block);
    Load<4>(schedules, block);
    Load<5>(schedules, block);
    Load<6>(schedules, block);
    Load<7>(schedules, block);
  }

  // Pair base + k, base a multiple of 8.
  template <int k>
  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX2_CODE
  void Pair(Schedules& schedules, int base) {
    __m256i& oldest = w[k % 8];
    const __m256i fifteenBack = _mm256_alignr_epi8(w[(k + 1) % 8], oldest, 8);
    const __m256i sevenBack = _mm256_alignr_epi8(w[(k + 5) % 8], w[(k + 4) % 8], 8);
    oldest = _mm256_add_epi64(_mm256_add_epi64(oldest, SmallSigma0(fifteenBack)),
                              _mm256_add_epi64(sevenBack, SmallSigma1(w[(k + 7) % 8])));
    Store(schedules, oldest, base + k);
  }

  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX2_CODE
  void EightPairs(Schedules& schedules, int base) {
    Pair<0>(schedules, base);
    Pair<1>(schedules, base);
    Pair<2>(schedules, base);
    Pair<3>(schedules, base);
    Pair<4>(schedules, base);
    Pair<5>(schedules, base);
    Pair<6>(schedules, base);
    Pair<7>(schedules, base);
  }
};

}  // namespace avx2

// ==== AVX-512: four blocks in a ZMM register, with rotations and XOR3 ========

namespace avx512 {

#define VARNOCK_SHA512_AVX512_CODE VARNOCK_TARGET("avx512f,avx512bw,avx512dq,avx512vl,avx2,bmi2")

using Schedules = GroupSchedules<4>;

VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
__m128i LoadLane(const unsigned char* const* block, int j, int pair) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block[j] + 16 * pair));
}

VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
__m512i LoadPairs(const unsigned char* const* block, int pair) {
  const __m512i reverseEachWord = _mm512_broadcast_i32x4(
      _mm_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8));
  __m512i words = _mm512_castsi128_si512(LoadLane(block, 0, pair));
  words = _mm512_inserti32x4(words, LoadLane(block, 1, pair), 1);
  words = _mm512_inserti32x4(words, LoadLane(block, 2, pair), 2);
  words = _mm512_inserti32x4(words, LoadLane(block, 3, pair), 3);
  return _mm512_shuffle_epi8(words, reverseEachWord);
}

// The three terms xored at once (truth table 0x96: a ^ b ^ c).
VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
__m512i Xor3(__m512i a, __m512i b, __m512i c) { return _mm512_ternarylogic_epi64(a, b, c, 0x96); }

VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
__m512i SmallSigma0(__m512i x) {
  return Xor3(_mm512_ror_epi64(x, 1), _mm512_ror_epi64(x, 8), _mm512_srli_epi64(x, 7));
}

VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
__m512i SmallSigma1(__m512i x) {
  return Xor3(_mm512_ror_epi64(x, 19), _mm512_ror_epi64(x, 61), _mm512_srli_epi64(x, 6));
}

struct Expansion {
  __m512i w[8];

  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
  static void Store(Schedules& schedules, __m512i pair, int i) {
    const __m128i k =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(Sha512RoundConstants + 2 * i));
    _mm512_storeu_si512(schedules.words + 8 * i,
                        _mm512_add_epi64(pair, _mm512_broadcast_i32x4(k)));
  }

  template <int i>
  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
  void Load(Schedules& schedules, const unsigned char* const* block) {
    w[i] = LoadPairs(block, i);
    Store(schedules, w[i], i);
  }

  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
  void Load(Schedules& schedules, const unsigned char* const* block) {
    Load<0>(schedules, block);
    Load<1>(schedules, block);
    Load<2>(schedules, block);
    Load<3>(schedules, block);
    Load<4>(schedules, block);
    Load<5>(schedules, block);
    Load<6>(schedules, block);
    Load<7>(schedules, block);
  }

  template <int k>
  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
  void Pair(Schedules& schedules, int base) {
    __m512i& oldest = w[k % 8];
    const __m512i fifteenBack = _mm512_alignr_epi8(w[(k + 1) % 8], oldest, 8);
    const __m512i sevenBack = _mm512_alignr_epi8(w[(k + 5) % 8], w[(k + 4) % 8], 8);
    oldest = _mm512_add_epi64(_mm512_add_epi64(oldest, SmallSigma0(fifteenBack)),
                              _mm512_add_epi64(sevenBack, SmallSigma1(w[(k + 7) % 8])));
    Store(schedules, oldest, base + k);
  }

  VARNOCK_FORCE_INLINE VARNOCK_SHA512_AVX512_CODE
  void EightPairs(Schedules& schedules, int base) {
    Pair<0>(schedules, base);
    Pair<1>(schedules, base);
    Pair<2>(schedules, base);
    Pair<3>(schedules, base);
    Pair<4>(schedules, base);
    Pair<5>(schedules, base);
    Pair<6>(schedules, base);
    Pair<7>(schedules, base);
  }
};

}  // namespace avx512

}  // namespace

// ==== The blocks ================================================================

// The first group's schedules are expanded whole; each block's steps then
// carry the expansion of the next group's pairs 8 + 16j to 23 + 16j, the
// first block's also its loads.
VARNOCK_SHA512_AVX2_CODE VARNOCK_REALIGN_STACK
void Sha512CompressWithAvx2(std::uint64_t* state, const unsigned char* blocks,
                            std::size_t blockCount) {
  if (blockCount == 0) return;
  avx2::Schedules schedules[2];
  avx2::Expansion next;
  const unsigned char* block[2];
  Word64 h[8];
  std::memcpy(h, state, sizeof h);
  GroupOf(blocks, blockCount, block);
  next.Load(schedules[0], block);
  for (int base = 8; base < 40; base += 8) next.EightPairs(schedules[0], base);

  for (std::size_t current = 0; blockCount > 0; current ^= 1) {
    const std::size_t inGroup = blockCount < 2 ? blockCount : 2;
    blocks += 128 * inGroup;
    blockCount -= inGroup;
    const bool more = blockCount > 0;
    if (more) GroupOf(blocks, blockCount, block);
    for (std::size_t j = 0; j < inGroup; ++j) {
      const BlockSchedule<2> wk{schedules[current].words + 2 * j};
      avx2::Schedules& into = schedules[current ^ 1];
      const int base = 8 + 16 * static_cast<int>(j);
      WorkingWords words(h);
      if (more) {
        if (j == 0) next.Load(into, block);
        next.Pair<0>(into, base);
        next.Pair<1>(into, base);
        next.Pair<2>(into, base);
        next.Pair<3>(into, base);
      }
      words.SixteenSteps<0>(wk);
      if (more) {
        next.Pair<4>(into, base);
        next.Pair<5>(into, base);
        next.Pair<6>(into, base);
      }
      words.SixteenSteps<16>(wk);
      if (more) {
        next.Pair<7>(into, base);
        next.Pair<8>(into, base);
        next.Pair<9>(into, base);
      }
      words.SixteenSteps<32>(wk);
      if (more) {
        next.Pair<10>(into, base);
        next.Pair<11>(into, base);
        next.Pair<12>(into, base);
      }
      words.SixteenSteps<48>(wk);
      if (more) {
        next.Pair<13>(into, base);
        next.Pair<14>(into, base);
        next.Pair<15>(into, base);
      }
      words.SixteenSteps<64>(wk);
      words.AddTo(h);
    }
  }
  std::memcpy(state, h, sizeof h);
}

// As with AVX2, each block's steps carrying pairs 8 + 8j to 15 + 8j.
VARNOCK_SHA512_AVX512_CODE VARNOCK_REALIGN_STACK
void Sha512CompressWithAvx512(std::uint64_t* state, const unsigned char* blocks,
                              std::size_t blockCount) {
  if (blockCount == 0) return;
  avx512::Schedules schedules[2];
  avx512::Expansion next;
  const unsigned char* block[4];
  Word64 h[8];
  std::memcpy(h, state, sizeof h);
  GroupOf(blocks, blockCount, block);
  next.Load(schedules[0], block);
  for (int base = 8; base < 40; base += 8) next.EightPairs(schedules[0], base);

  for (std::size_t current = 0; blockCount > 0; current ^= 1) {
    const std::size_t inGroup = blockCount < 4 ? blockCount : 4;
    blocks += 128 * inGroup;
    blockCount -= inGroup;
    const bool more = blockCount > 0;
    if (more) GroupOf(blocks, blockCount, block);
    for (std::size_t j = 0; j < inGroup; ++j) {
      const BlockSchedule<4> wk{schedules[current].words + 2 * j};
      avx512::Schedules& into = schedules[current ^ 1];
      const int base = 8 + 8 * static_cast<int>(j);
      WorkingWords words(h);
      if (more) {
        if (j == 0) next.Load(into, block);
        next.Pair<0>(into, base);
        next.Pair<1>(into, base);
      }
      words.SixteenSteps<0>(wk);
      if (more) {
        next.Pair<2>(into, base);
        next.Pair<3>(into, base);
      }
      words.SixteenSteps<16>(wk);
      if (more) {
        next.Pair<4>(into, base);
        next.Pair<5>(into, base);
      }
      words.SixteenSteps<32>(wk);
      if (more) next.Pair<6>(into, base);
      words.SixteenSteps<48>(wk);
      if (more) next.Pair<7>(into, base);
      words.SixteenSteps<64>(wk);
      words.AddTo(h);
    }
  }
  std::memcpy(state, h, sizeof h);
}

#else

// Not called here: ActiveCpuFeatures() reports neither.
void Sha512CompressWithAvx2(std::uint64_t*, const unsigned char*, std::size_t) {}
void Sha512CompressWithAvx512(std::uint64_t*, const unsigned char*, std::size_t) {}

#endif

}  // namespace varnock
