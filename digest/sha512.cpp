#include "digest/sha512.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "base/compiler.h"
#include "base/cpu_features.h"
#include "digest/digest_support.h"
#include "digest/sha512_constants.h"

#ifdef VARNOCK_X86
#include <immintrin.h>
#endif

namespace varnock {

namespace {

using Word64 = std::uint64_t;

// ---- Constants ----------------------------------------------------------

// SHA-512's initial words are the first 64 bits of the fractional parts of
// the square roots of the first eight primes, SHA-384's those of the next
// eight. SHA-512/t's are SHA-512's answer for the text "SHA-512/t", hashed
// from SHA-512's initial words each xored with a5a5a5a5a5a5a5a5.
constexpr Word64 Sha384InitialWords[8] = {
    0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17, 0x152fecd8f70e5939,
    0x67332667ffc00b31, 0x8eb44a8768581511, 0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};
constexpr Word64 Sha512InitialWords[8] = {
    0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
    0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
constexpr Word64 Sha512t224InitialWords[8] = {
    0x8c3d37c819544da2, 0x73e1996689dcd4d6, 0x1dfab7ae32ff9c82, 0x679dd514582f9fcf,
    0x0f6d2b697bd44da8, 0x77e36f7304c48942, 0x3f9d85a86a1d36c8, 0x1112e6ad91d692a1};
constexpr Word64 Sha512t256InitialWords[8] = {
    0x22312194fc2bf72c, 0x9f555fa3c84c64c2, 0x2393b86b6f53b151, 0x963877195940eabd,
    0x96283ee2a88effe3, 0xbe5e1e2553863992, 0x2b0199fc2c85b8aa, 0x0eb72ddc81c52ca2};

// K0 to K79 (digest/sha512_constants.h), by the name the standard gives them.
constexpr const Word64 (&K)[80] = Sha512RoundConstants;

// ---- Functions ----------------------------------------------------------

// Ch and Maj in forms equal to the standard's (x & y) ^ (~x & z) and
// (x & y) ^ (x & z) ^ (y & z), with fewer operations; Maj's x ^ y is the
// next step's y ^ z, computed once.
constexpr Word64 Ch(Word64 x, Word64 y, Word64 z) { return ((y ^ z) & x) ^ z; }
constexpr Word64 Maj(Word64 x, Word64 y, Word64 z) { return ((x ^ y) & (y ^ z)) ^ y; }
constexpr Word64 BigSigma0(Word64 x) { return std::rotr(x, 28) ^ std::rotr(x, 34) ^ std::rotr(x, 39); }
constexpr Word64 BigSigma1(Word64 x) { return std::rotr(x, 14) ^ std::rotr(x, 18) ^ std::rotr(x, 41); }
constexpr Word64 SmallSigma0(Word64 x) { return std::rotr(x, 1) ^ std::rotr(x, 8) ^ (x >> 7); }
constexpr Word64 SmallSigma1(Word64 x) { return std::rotr(x, 19) ^ std::rotr(x, 61) ^ (x >> 6); }

// ---- The step -----------------------------------------------------------

// As SHA-256's, on 64-bit words: T1 = h + BigSigma1(e) + Ch(e, f, g) + K + W,
// T2 = BigSigma0(a) + Maj(a, b, c); d becomes d + T1, and h becomes T1 + T2,
// which plays a in the next step. wk is W + K, which the schedule gives.
VARNOCK_FORCE_INLINE
void Step(Word64 a, Word64 b, Word64 c, Word64& d, Word64 e, Word64 f, Word64 g, Word64& h,
          Word64 wk) {
  const Word64 t1 = h + wk + Ch(e, f, g) + BigSigma1(e);
  d += t1;
  h = t1 + BigSigma0(a) + Maj(a, b, c);
}

// ---- The block ----------------------------------------------------------

// The 80 steps on copies of the state words, which the compiler can keep in
// registers, with wk[t] giving W[t] + K[t] from either kind of schedule.
template <typename Schedule>
VARNOCK_FORCE_INLINE
void Steps(Word64* state, Schedule& wk) {
  Word64 a = state[0], b = state[1], c = state[2], d = state[3];
  Word64 e = state[4], f = state[5], g = state[6], h = state[7];
  Step(a, b, c, d, e, f, g, h, wk[ 0]);
  Step(h, a, b, c, d, e, f, g, wk[ 1]);
  Step(g, h, a, b, c, d, e, f, wk[ 2]);
  Step(f, g, h, a, b, c, d, e, wk[ 3]);
  Step(e, f, g, h, a, b, c, d, wk[ 4]);
  Step(d, e, f, g, h, a, b, c, wk[ 5]);
  Step(c, d, e, f, g, h, a, b, wk[ 6]);
  Step(b, c, d, e, f, g, h, a, wk[ 7]);

  Step(a, b, c, d, e, f, g, h, wk[ 8]);
  Step(h, a, b, c, d, e, f, g, wk[ 9]);
  Step(g, h, a, b, c, d, e, f, wk[10]);
  Step(f, g, h, a, b, c, d, e, wk[11]);
  Step(e, f, g, h, a, b, c, d, wk[12]);
  Step(d, e, f, g, h, a, b, c, wk[13]);
  Step(c, d, e, f, g, h, a, b, wk[14]);
  Step(b, c, d, e, f, g, h, a, wk[15]);

  Step(a, b, c, d, e, f, g, h, wk[16]);
  Step(h, a, b, c, d, e, f, g, wk[17]);
  Step(g, h, a, b, c, d, e, f, wk[18]);
  Step(f, g, h, a, b, c, d, e, wk[19]);
  Step(e, f, g, h, a, b, c, d, wk[20]);
  Step(d, e, f, g, h, a, b, c, wk[21]);
  Step(c, d, e, f, g, h, a, b, wk[22]);
  Step(b, c, d, e, f, g, h, a, wk[23]);

  Step(a, b, c, d, e, f, g, h, wk[24]);
  Step(h, a, b, c, d, e, f, g, wk[25]);
  Step(g, h, a, b, c, d, e, f, wk[26]);
  Step(f, g, h, a, b, c, d, e, wk[27]);
  Step(e, f, g, h, a, b, c, d, wk[28]);
  Step(d, e, f, g, h, a, b, c, wk[29]);
  Step(c, d, e, f, g, h, a, b, wk[30]);
  Step(b, c, d, e, f, g, h, a, wk[31]);

  Step(a, b, c, d, e, f, g, h, wk[32]);
  Step(h, a, b, c, d, e, f, g, wk[33]);
  Step(g, h, a, b, c, d, e, f, wk[34]);
  Step(f, g, h, a, b, c, d, e, wk[35]);
  Step(e, f, g, h, a, b, c, d, wk[36]);
  Step(d, e, f, g, h, a, b, c, wk[37]);
  Step(c, d, e, f, g, h, a, b, wk[38]);
  Step(b, c, d, e, f, g, h, a, wk[39]);

  Step(a, b, c, d, e, f, g, h, wk[40]);
  Step(h, a, b, c, d, e, f, g, wk[41]);
  Step(g, h, a, b, c, d, e, f, wk[42]);
  Step(f, g, h, a, b, c, d, e, wk[43]);
  Step(e, f, g, h, a, b, c, d, wk[44]);
  Step(d, e, f, g, h, a, b, c, wk[45]);
  Step(c, d, e, f, g, h, a, b, wk[46]);
  Step(b, c, d, e, f, g, h, a, wk[47]);

  Step(a, b, c, d, e, f, g, h, wk[48]);
  Step(h, a, b, c, d, e, f, g, wk[49]);
  Step(g, h, a, b, c, d, e, f, wk[50]);
  Step(f, g, h, a, b, c, d, e, wk[51]);
  Step(e, f, g, h, a, b, c, d, wk[52]);
  Step(d, e, f, g, h, a, b, c, wk[53]);
  Step(c, d, e, f, g, h, a, b, wk[54]);
  Step(b, c, d, e, f, g, h, a, wk[55]);

  Step(a, b, c, d, e, f, g, h, wk[56]);
  Step(h, a, b, c, d, e, f, g, wk[57]);
  Step(g, h, a, b, c, d, e, f, wk[58]);
  Step(f, g, h, a, b, c, d, e, wk[59]);
  Step(e, f, g, h, a, b, c, d, wk[60]);
  Step(d, e, f, g, h, a, b, c, wk[61]);
  Step(c, d, e, f, g, h, a, b, wk[62]);
  Step(b, c, d, e, f, g, h, a, wk[63]);

  Step(a, b, c, d, e, f, g, h, wk[64]);
  Step(h, a, b, c, d, e, f, g, wk[65]);
  Step(g, h, a, b, c, d, e, f, wk[66]);
  Step(f, g, h, a, b, c, d, e, wk[67]);
  Step(e, f, g, h, a, b, c, d, wk[68]);
  Step(d, e, f, g, h, a, b, c, wk[69]);
  Step(c, d, e, f, g, h, a, b, wk[70]);
  Step(b, c, d, e, f, g, h, a, wk[71]);

  Step(a, b, c, d, e, f, g, h, wk[72]);
  Step(h, a, b, c, d, e, f, g, wk[73]);
  Step(g, h, a, b, c, d, e, f, wk[74]);
  Step(f, g, h, a, b, c, d, e, wk[75]);
  Step(e, f, g, h, a, b, c, d, wk[76]);
  Step(d, e, f, g, h, a, b, c, wk[77]);
  Step(c, d, e, f, g, h, a, b, wk[78]);
  Step(b, c, d, e, f, g, h, a, wk[79]);

  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

// ---- The schedule as the steps go -----------------------------------------

// W[t] = SmallSigma1(W[t-2]) + W[t-7] + SmallSigma0(W[t-15]) + W[t-16], in a
// ring of the last sixteen words, where W[t] replaces W[t-16].
struct RollingSchedule {
  Word64 ring[16];

  VARNOCK_FORCE_INLINE Word64 operator[](std::size_t t) {
    if (t >= 16) {
      ring[t % 16] += SmallSigma1(ring[(t - 2) % 16]) + ring[(t - 7) % 16] +
                      SmallSigma0(ring[(t - 15) % 16]);
    }
    return ring[t % 16] + K[t];
  }
};

void CompressPortably(Word64* state, const unsigned char* blocks, std::size_t blockCount) {
  Word64 h[8];
  std::memcpy(h, state, sizeof h);
  for (; blockCount > 0; --blockCount, blocks += 128) {
    RollingSchedule wk;
    for (std::size_t t = 0; t < 16; ++t) wk.ring[t] = LoadBigEndian64(blocks + 8 * t);
    Steps(h, wk);
  }
  std::memcpy(state, h, sizeof h);
}

// ---- The schedule ahead, in vectors ---------------------------------------

#ifdef VARNOCK_X86

// The schedules of two blocks are expanded together before their steps,
// two words at a time: a YMM register holds W[t] and W[t+1] of the first
// block in its low half and of the second in its high half. Each pair is
// stored with K added, in one array for both blocks; the steps then run on
// 64-bit registers (RORX rotates into another register).
#define VARNOCK_SHA512_VECTOR_CODE VARNOCK_TARGET("avx2,bmi2")

// W[2i] + K[2i] and W[2i+1] + K[2i+1] of the first block at 4i and 4i + 1,
// of the second at 4i + 2 and 4i + 3.
struct ExpandedPairs {
  alignas(32) Word64 words[4 * 40];
};

struct ExpandedSchedule {
  const Word64* words;  // ExpandedPairs::words, or 2 past it for the second block
  VARNOCK_FORCE_INLINE Word64 operator[](std::size_t t) const { return words[t / 2 * 4 + t % 2]; }
};

// Two words of each block, byte-reversed into big-endian words.
VARNOCK_FORCE_INLINE VARNOCK_SHA512_VECTOR_CODE
__m256i LoadPairs(const unsigned char* first, const unsigned char* second) {
  const __m256i reverseEachWord =
      _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                       7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second));
  return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1),
                             reverseEachWord);
}

template <int n>
VARNOCK_FORCE_INLINE VARNOCK_SHA512_VECTOR_CODE
__m256i RotateRight(__m256i x) {
  return _mm256_or_si256(_mm256_srli_epi64(x, n), _mm256_slli_epi64(x, 64 - n));
}

// The rotation by 8 moves whole bytes, which one shuffle does.
VARNOCK_FORCE_INLINE VARNOCK_SHA512_VECTOR_CODE
__m256i VectorSmallSigma0(__m256i x) {
  const __m256i rotateRight8 =
      _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8,
                       1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 12, 13, 14, 15, 8);
  return _mm256_xor_si256(_mm256_xor_si256(RotateRight<1>(x), _mm256_shuffle_epi8(x, rotateRight8)),
                          _mm256_srli_epi64(x, 7));
}

VARNOCK_FORCE_INLINE VARNOCK_SHA512_VECTOR_CODE
__m256i VectorSmallSigma1(__m256i x) {
  return _mm256_xor_si256(_mm256_xor_si256(RotateRight<19>(x), RotateRight<61>(x)),
                          _mm256_srli_epi64(x, 6));
}

// W[t] and W[t+1] from the pairs before them, t even: oldest holds W[t-16]
// and W[t-15], older W[t-14..t-13], middle W[t-8..t-7], later W[t-6..t-5]
// and newest W[t-2..t-1]. The new pair replaces oldest. Within each half,
// ALIGNR takes the one word the 15 and 7 places back straddle.
VARNOCK_FORCE_INLINE VARNOCK_SHA512_VECTOR_CODE
__m256i NextPair(__m256i& oldest, __m256i older, __m256i middle, __m256i later, __m256i newest) {
  const __m256i fifteenBack = _mm256_alignr_epi8(older, oldest, 8);
  const __m256i sevenBack = _mm256_alignr_epi8(later, middle, 8);
  oldest = _mm256_add_epi64(_mm256_add_epi64(oldest, VectorSmallSigma0(fifteenBack)),
                            _mm256_add_epi64(sevenBack, VectorSmallSigma1(newest)));
  return oldest;
}

VARNOCK_FORCE_INLINE VARNOCK_SHA512_VECTOR_CODE
void StorePair(ExpandedPairs& expanded, __m256i pair, int i) {
  const __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(K + 2 * i));
  _mm256_store_si256(reinterpret_cast<__m256i*>(expanded.words + 4 * i),
                     _mm256_add_epi64(pair, _mm256_broadcastsi128_si256(k)));
}

VARNOCK_FORCE_INLINE VARNOCK_SHA512_VECTOR_CODE
void ExpandTwo(ExpandedPairs& expanded, const unsigned char* first, const unsigned char* second) {
  __m256i w0 = LoadPairs(first,       second);
  __m256i w1 = LoadPairs(first +  16, second +  16);
  __m256i w2 = LoadPairs(first +  32, second +  32);
  __m256i w3 = LoadPairs(first +  48, second +  48);
  __m256i w4 = LoadPairs(first +  64, second +  64);
  __m256i w5 = LoadPairs(first +  80, second +  80);
  __m256i w6 = LoadPairs(first +  96, second +  96);
  __m256i w7 = LoadPairs(first + 112, second + 112);
  StorePair(expanded, w0, 0);
  StorePair(expanded, w1, 1);
  StorePair(expanded, w2, 2);
  StorePair(expanded, w3, 3);
  StorePair(expanded, w4, 4);
  StorePair(expanded, w5, 5);
  StorePair(expanded, w6, 6);
  StorePair(expanded, w7, 7);
  for (int i = 8; i < 40; i += 8) {
    StorePair(expanded, NextPair(w0, w1, w4, w5, w7), i);
    StorePair(expanded, NextPair(w1, w2, w5, w6, w0), i + 1);
    StorePair(expanded, NextPair(w2, w3, w6, w7, w1), i + 2);
    StorePair(expanded, NextPair(w3, w4, w7, w0, w2), i + 3);
    StorePair(expanded, NextPair(w4, w5, w0, w1, w3), i + 4);
    StorePair(expanded, NextPair(w5, w6, w1, w2, w4), i + 5);
    StorePair(expanded, NextPair(w6, w7, w2, w3, w5), i + 6);
    StorePair(expanded, NextPair(w7, w0, w3, w4, w6), i + 7);
  }
}

// A last odd block is expanded beside itself.
VARNOCK_SHA512_VECTOR_CODE VARNOCK_REALIGN_STACK
void CompressWithVectorSchedule(Word64* state, const unsigned char* blocks,
                                std::size_t blockCount) {
  Word64 h[8];
  std::memcpy(h, state, sizeof h);
  ExpandedPairs expanded;
  while (blockCount > 0) {
    const std::size_t together = blockCount > 1 ? 2 : 1;
    ExpandTwo(expanded, blocks, blocks + 128 * (together - 1));
    for (std::size_t j = 0; j < together; ++j) {
      ExpandedSchedule wk{expanded.words + 2 * j};
      Steps(h, wk);
    }
    blocks += 128 * together;
    blockCount -= together;
  }
  std::memcpy(state, h, sizeof h);
}

#endif

}  // namespace

// ---- The blocks ---------------------------------------------------------

void Sha512Compress(Sha512Context& context, const unsigned char* blocks, std::size_t blockCount) {
#ifdef VARNOCK_X86
  if (ActiveCpuFeatures().avx2) {
    CompressWithVectorSchedule(context.state, blocks, blockCount);
    return;
  }
#endif
  CompressPortably(context.state, blocks, blockCount);
}

void Sha384Init(Sha512Context& context) {
  std::memcpy(context.state, Sha384InitialWords, sizeof context.state);
}
void Sha512Init(Sha512Context& context) {
  std::memcpy(context.state, Sha512InitialWords, sizeof context.state);
}
void Sha512t224Init(Sha512Context& context) {
  std::memcpy(context.state, Sha512t224InitialWords, sizeof context.state);
}
void Sha512t256Init(Sha512Context& context) {
  std::memcpy(context.state, Sha512t256InitialWords, sizeof context.state);
}

}  // namespace varnock
