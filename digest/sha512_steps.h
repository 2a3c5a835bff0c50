// SHA-512's steps (FIPS 180-4, 6.4.2) on the eight working words, for the
// portable compression (digest/sha512.cpp) and the vector paths, which
// expand the schedule ahead (digest/sha512_vector.cpp): the functions, the
// step, and the eighty steps in five runs of sixteen, between which the
// vector paths put their own work.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "base/compiler.h"

namespace varnock::sha512 {

using Word64 = std::uint64_t;

// ---- Functions ----------------------------------------------------------

// Ch and Maj in forms equal to the standard's (x & y) ^ (~x & z) and
// (x & y) ^ (x & z) ^ (y & z), with fewer operations; Maj's x ^ y is the
// next step's y ^ z, computed once.
constexpr Word64 Ch(Word64 x, Word64 y, Word64 z) { return ((y ^ z) & x) ^ z; }
constexpr Word64 Maj(Word64 x, Word64 y, Word64 z) { return ((x ^ y) & (y ^ z)) ^ y; }
constexpr Word64 BigSigma0(Word64 x) { return std::rotr(x, 28) ^ std::rotr(x, 34) ^ std::rotr(x, 39); }
constexpr Word64 BigSigma1(Word64 x) { return std::rotr(x, 14) ^ std::rotr(x, 18) ^ std::rotr(x, 41); }

// ---- The step -----------------------------------------------------------

// As SHA-256's, on 64-bit words: T1 = h + BigSigma1(e) + Ch(e, f, g) + K + W,
// T2 = BigSigma0(a) + Maj(a, b, c); d becomes d + T1, and h becomes T1 + T2,
// which plays a in the next step. wk is W + K, which the schedule gives.
// h holds T1 on the way, which spares the compiler some register copies.
VARNOCK_FORCE_INLINE
void Step(Word64 a, Word64 b, Word64 c, Word64& d, Word64 e, Word64 f, Word64 g, Word64& h,
          Word64 wk) {
  h += wk + Ch(e, f, g) + BigSigma1(e);
  d += h;
  h += BigSigma0(a) + Maj(a, b, c);
}

// ---- The steps ----------------------------------------------------------

// a to h, copies of the state words that the compiler can keep in registers.
struct WorkingWords {
  Word64 a, b, c, d, e, f, g, h;

  VARNOCK_FORCE_INLINE explicit WorkingWords(const Word64* state)
      : a(state[0]), b(state[1]), c(state[2]), d(state[3]),
        e(state[4]), f(state[5]), g(state[6]), h(state[7]) {}

  // Steps first to first + 15, wk[t] giving W[t] + K[t]; after eight steps
  // each word is back in its own role.
  template <std::size_t first, typename Schedule>
  VARNOCK_FORCE_INLINE void SixteenSteps(Schedule& wk) {
    Step(a, b, c, d, e, f, g, h, wk[first +  0]);
    Step(h, a, b, c, d, e, f, g, wk[first +  1]);
    Step(g, h, a, b, c, d, e, f, wk[first +  2]);
    Step(f, g, h, a, b, c, d, e, wk[first +  3]);
    Step(e, f, g, h, a, b, c, d, wk[first +  4]);
    Step(d, e, f, g, h, a, b, c, wk[first +  5]);
    Step(c, d, e, f, g, h, a, b, wk[first +  6]);
    Step(b, c, d, e, f, g, h, a, wk[first +  7]);

    Step(a, b, c, d, e, f, g, h, wk[first +  8]);
    Step(h, a, b, c, d, e, f, g, wk[first +  9]);
    Step(g, h, a, b, c, d, e, f, wk[first + 10]);
    Step(f, g, h, a, b, c, d, e, wk[first + 11]);
    Step(e, f, g, h, a, b, c, d, wk[first + 12]);
    Step(d, e, f, g, h, a, b, c, wk[first + 13]);
    Step(c, d, e, f, g, h, a, b, wk[first + 14]);
    Step(b, c, d, e, f, g, h, a, wk[first + 15]);
  }

  VARNOCK_FORCE_INLINE void AddTo(Word64* state) const {
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
  }
};

// The block: the eighty steps, added to the state.
template <typename Schedule>
VARNOCK_FORCE_INLINE
void Steps(Word64* state, Schedule& wk) {
  WorkingWords words(state);
  words.SixteenSteps<0>(wk);
  words.SixteenSteps<16>(wk);
  words.SixteenSteps<32>(wk);
  words.SixteenSteps<48>(wk);
  words.SixteenSteps<64>(wk);
  words.AddTo(state);
}

}  // namespace varnock::sha512
