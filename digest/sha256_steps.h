// The functions, steps and schedule of SHA-256 (FIPS 180-2), written once
// for one message (W = Word) and for many messages in vector lanes
// (W = LaneWords): digest/sha256.cpp and digest/sha_lanes.cpp.
#pragma once

#include <cstddef>

#include "base/compiler.h"
#include "digest/digest_support.h"
#include "digest/sha256_constants.h"

namespace varnock {

namespace sha256 {

// K0 to K63 (digest/sha256_constants.h), by the name the standard gives them.
inline constexpr const Word (&K)[64] = Sha256RoundConstants;

// ---- Functions ----------------------------------------------------------

// Ch and Maj in forms equal to the standard's (x & y) ^ (~x & z) and
// (x & y) ^ (x & z) ^ (y & z), with fewer operations.
constexpr auto Ch = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return ((y ^ z) & x) ^ z;
};
constexpr auto Maj = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return (x & y) | ((x | y) & z);
};
constexpr auto BigSigma0 = [](auto x) VARNOCK_FORCE_INLINE_LAMBDA {
  return RotateRight(x, 2) ^ RotateRight(x, 13) ^ RotateRight(x, 22);
};
constexpr auto BigSigma1 = [](auto x) VARNOCK_FORCE_INLINE_LAMBDA {
  return RotateRight(x, 6) ^ RotateRight(x, 11) ^ RotateRight(x, 25);
};
constexpr auto SmallSigma0 = [](auto x) VARNOCK_FORCE_INLINE_LAMBDA {
  return RotateRight(x, 7) ^ RotateRight(x, 18) ^ (x >> 3);
};
constexpr auto SmallSigma1 = [](auto x) VARNOCK_FORCE_INLINE_LAMBDA {
  return RotateRight(x, 17) ^ RotateRight(x, 19) ^ (x >> 10);
};

// ---- The step -----------------------------------------------------------

// T1 = h + BigSigma1(e) + Ch(e, f, g) + K + W, T2 = BigSigma0(a) + Maj(a, b, c).
// Of the eight words only two change: d becomes d + T1, and h becomes
// T1 + T2, which plays a in the next step; the other roles move along by one.
// A program built for size keeps the one-message step out of line; static,
// so that the compiler may pass its words as it likes within each file.
template <typename W>
static void Step(W a, W b, W c, W& d, W e, W f, W g, W& h, W w, Word k) {
  const W t1 = h + BigSigma1(e) + Ch(e, f, g) + k + w;
  const W t2 = BigSigma0(a) + Maj(a, b, c);
  d += t1;
  h = t1 + t2;
}

// ---- The schedule -------------------------------------------------------

// W16 to W63 from W0 to W15.
template <typename W>
VARNOCK_FORCE_INLINE
void ExpandSchedule(W* w) {
  for (std::size_t t = 16; t < 64; ++t) {
    w[t] = SmallSigma1(w[t - 2]) + w[t - 7] + SmallSigma0(w[t - 15]) + w[t - 16];
  }
}

// ---- The steps ----------------------------------------------------------

// The 64 steps on the eight working words a to h, taking W[t] as w[t].
template <typename W>
VARNOCK_FORCE_INLINE
void Steps(W (&words)[8], const W* w) {
  auto& [a, b, c, d, e, f, g, h] = words;
  Step(a, b, c, d, e, f, g, h, w[ 0], K[ 0]);
  Step(h, a, b, c, d, e, f, g, w[ 1], K[ 1]);
  Step(g, h, a, b, c, d, e, f, w[ 2], K[ 2]);
  Step(f, g, h, a, b, c, d, e, w[ 3], K[ 3]);
  Step(e, f, g, h, a, b, c, d, w[ 4], K[ 4]);
  Step(d, e, f, g, h, a, b, c, w[ 5], K[ 5]);
  Step(c, d, e, f, g, h, a, b, w[ 6], K[ 6]);
  Step(b, c, d, e, f, g, h, a, w[ 7], K[ 7]);

  Step(a, b, c, d, e, f, g, h, w[ 8], K[ 8]);
  Step(h, a, b, c, d, e, f, g, w[ 9], K[ 9]);
  Step(g, h, a, b, c, d, e, f, w[10], K[10]);
  Step(f, g, h, a, b, c, d, e, w[11], K[11]);
  Step(e, f, g, h, a, b, c, d, w[12], K[12]);
  Step(d, e, f, g, h, a, b, c, w[13], K[13]);
  Step(c, d, e, f, g, h, a, b, w[14], K[14]);
  Step(b, c, d, e, f, g, h, a, w[15], K[15]);

  Step(a, b, c, d, e, f, g, h, w[16], K[16]);
  Step(h, a, b, c, d, e, f, g, w[17], K[17]);
  Step(g, h, a, b, c, d, e, f, w[18], K[18]);
  Step(f, g, h, a, b, c, d, e, w[19], K[19]);
  Step(e, f, g, h, a, b, c, d, w[20], K[20]);
  Step(d, e, f, g, h, a, b, c, w[21], K[21]);
  Step(c, d, e, f, g, h, a, b, w[22], K[22]);
  Step(b, c, d, e, f, g, h, a, w[23], K[23]);

  Step(a, b, c, d, e, f, g, h, w[24], K[24]);
  Step(h, a, b, c, d, e, f, g, w[25], K[25]);
  Step(g, h, a, b, c, d, e, f, w[26], K[26]);
  Step(f, g, h, a, b, c, d, e, w[27], K[27]);
  Step(e, f, g, h, a, b, c, d, w[28], K[28]);
  Step(d, e, f, g, h, a, b, c, w[29], K[29]);
  Step(c, d, e, f, g, h, a, b, w[30], K[30]);
  Step(b, c, d, e, f, g, h, a, w[31], K[31]);

  Step(a, b, c, d, e, f, g, h, w[32], K[32]);
  Step(h, a, b, c, d, e, f, g, w[33], K[33]);
  Step(g, h, a, b, c, d, e, f, w[34], K[34]);
  Step(f, g, h, a, b, c, d, e, w[35], K[35]);
  Step(e, f, g, h, a, b, c, d, w[36], K[36]);
  Step(d, e, f, g, h, a, b, c, w[37], K[37]);
  Step(c, d, e, f, g, h, a, b, w[38], K[38]);
  Step(b, c, d, e, f, g, h, a, w[39], K[39]);

  Step(a, b, c, d, e, f, g, h, w[40], K[40]);
  Step(h, a, b, c, d, e, f, g, w[41], K[41]);
  Step(g, h, a, b, c, d, e, f, w[42], K[42]);
  Step(f, g, h, a, b, c, d, e, w[43], K[43]);
  Step(e, f, g, h, a, b, c, d, w[44], K[44]);
  Step(d, e, f, g, h, a, b, c, w[45], K[45]);
  Step(c, d, e, f, g, h, a, b, w[46], K[46]);
  Step(b, c, d, e, f, g, h, a, w[47], K[47]);

  Step(a, b, c, d, e, f, g, h, w[48], K[48]);
  Step(h, a, b, c, d, e, f, g, w[49], K[49]);
  Step(g, h, a, b, c, d, e, f, w[50], K[50]);
  Step(f, g, h, a, b, c, d, e, w[51], K[51]);
  Step(e, f, g, h, a, b, c, d, w[52], K[52]);
  Step(d, e, f, g, h, a, b, c, w[53], K[53]);
  Step(c, d, e, f, g, h, a, b, w[54], K[54]);
  Step(b, c, d, e, f, g, h, a, w[55], K[55]);

  Step(a, b, c, d, e, f, g, h, w[56], K[56]);
  Step(h, a, b, c, d, e, f, g, w[57], K[57]);
  Step(g, h, a, b, c, d, e, f, w[58], K[58]);
  Step(f, g, h, a, b, c, d, e, w[59], K[59]);
  Step(e, f, g, h, a, b, c, d, w[60], K[60]);
  Step(d, e, f, g, h, a, b, c, w[61], K[61]);
  Step(c, d, e, f, g, h, a, b, w[62], K[62]);
  Step(b, c, d, e, f, g, h, a, w[63], K[63]);

}

// One block into the chaining words h; x[t] is message word t, for many
// messages an array of LaneWords.
template <typename W, typename MessageWords>
VARNOCK_FORCE_INLINE
void Block(W* h, const MessageWords& x) {
  W w[64];
  for (std::size_t t = 0; t < 16; ++t) w[t] = x[t];
  ExpandSchedule(w);
  W words[8];
  for (std::size_t i = 0; i < 8; ++i) words[i] = h[i];
  Steps(words, w);
  for (std::size_t i = 0; i < 8; ++i) h[i] += words[i];
}

}  // namespace sha256

}  // namespace varnock
