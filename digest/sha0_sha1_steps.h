// The steps and blocks of SHA-0 (FIPS 180) and SHA-1 (FIPS 180-1), written
// once for one message (W = Word) and for many messages in vector lanes
// (W = LaneWords): digest/sha0_sha1.cpp and digest/sha_lanes.cpp.
#pragma once

#include <cstddef>

#include "base/compiler.h"
#include "digest/digest_support.h"

namespace varnock {

namespace sha {

// ---- Functions ----------------------------------------------------------

// Ch and Maj in forms equal to the standard's (x & y) | (~x & z) and
// (x & y) | (x & z) | (y & z), with fewer operations.
constexpr auto Ch = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return ((y ^ z) & x) ^ z;
};
constexpr auto Parity = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return x ^ y ^ z;
};
constexpr auto Maj = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return (x & y) | ((x | y) & z);
};

// ---- The step -----------------------------------------------------------

// T = rotl(a, 5) + f(b, c, d) + e + K + W, then e = d, d = c, c = rotl(b, 30),
// b = a, a = T. The words are not moved: the word playing e takes T and
// plays a in the next step, b is rotated where it is and plays c, and so on.
template <auto f, typename W>
VARNOCK_FORCE_INLINE
void Step(W a, W& b, W c, W d, W& e, W w, Word k) {
  e += RotateLeft(a, 5) + f(b, c, d) + k + w;
  b = RotateLeft(b, 30);
}

// ---- The schedule -------------------------------------------------------

// The two digests differ only in the schedule: SHA-1 rotates each expanded
// word left by one bit, SHA-0 does not. It is either expanded into an array
// before the steps, or as the steps go in a ring of the last sixteen words,
// where w[t] overwrites w[t - 16].
template <typename W, bool rotateSchedule>
struct RollingSchedule {
  W ring[16];

  VARNOCK_FORCE_INLINE W operator[](std::size_t t) {
    if (t >= 16) {
      const W mixed =
          ring[(t - 3) % 16] ^ ring[(t - 8) % 16] ^ ring[(t - 14) % 16] ^ ring[t % 16];
      ring[t % 16] = rotateSchedule ? RotateLeft(mixed, 1) : mixed;
    }
    return ring[t % 16];
  }
};

// ---- The block ----------------------------------------------------------

// The 80 steps on the five words of state, taking W[t] as w[t] from either
// kind of schedule. The steps run on copies of the state words, which the
// compiler can keep in registers; state is updated once, after the last step.
template <typename W, typename Schedule>
VARNOCK_FORCE_INLINE
void Steps(W* state, Schedule& w) {
  W a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
  Step<Ch>(a, b, c, d, e, w[ 0], 0x5a827999);
  Step<Ch>(e, a, b, c, d, w[ 1], 0x5a827999);
  Step<Ch>(d, e, a, b, c, w[ 2], 0x5a827999);
  Step<Ch>(c, d, e, a, b, w[ 3], 0x5a827999);
  Step<Ch>(b, c, d, e, a, w[ 4], 0x5a827999);
  Step<Ch>(a, b, c, d, e, w[ 5], 0x5a827999);
  Step<Ch>(e, a, b, c, d, w[ 6], 0x5a827999);
  Step<Ch>(d, e, a, b, c, w[ 7], 0x5a827999);
  Step<Ch>(c, d, e, a, b, w[ 8], 0x5a827999);
  Step<Ch>(b, c, d, e, a, w[ 9], 0x5a827999);
  Step<Ch>(a, b, c, d, e, w[10], 0x5a827999);
  Step<Ch>(e, a, b, c, d, w[11], 0x5a827999);
  Step<Ch>(d, e, a, b, c, w[12], 0x5a827999);
  Step<Ch>(c, d, e, a, b, w[13], 0x5a827999);
  Step<Ch>(b, c, d, e, a, w[14], 0x5a827999);
  Step<Ch>(a, b, c, d, e, w[15], 0x5a827999);
  Step<Ch>(e, a, b, c, d, w[16], 0x5a827999);
  Step<Ch>(d, e, a, b, c, w[17], 0x5a827999);
  Step<Ch>(c, d, e, a, b, w[18], 0x5a827999);
  Step<Ch>(b, c, d, e, a, w[19], 0x5a827999);

  Step<Parity>(a, b, c, d, e, w[20], 0x6ed9eba1);
  Step<Parity>(e, a, b, c, d, w[21], 0x6ed9eba1);
  Step<Parity>(d, e, a, b, c, w[22], 0x6ed9eba1);
  Step<Parity>(c, d, e, a, b, w[23], 0x6ed9eba1);
  Step<Parity>(b, c, d, e, a, w[24], 0x6ed9eba1);
  Step<Parity>(a, b, c, d, e, w[25], 0x6ed9eba1);
  Step<Parity>(e, a, b, c, d, w[26], 0x6ed9eba1);
  Step<Parity>(d, e, a, b, c, w[27], 0x6ed9eba1);
  Step<Parity>(c, d, e, a, b, w[28], 0x6ed9eba1);
  Step<Parity>(b, c, d, e, a, w[29], 0x6ed9eba1);
  Step<Parity>(a, b, c, d, e, w[30], 0x6ed9eba1);
  Step<Parity>(e, a, b, c, d, w[31], 0x6ed9eba1);
  Step<Parity>(d, e, a, b, c, w[32], 0x6ed9eba1);
  Step<Parity>(c, d, e, a, b, w[33], 0x6ed9eba1);
  Step<Parity>(b, c, d, e, a, w[34], 0x6ed9eba1);
  Step<Parity>(a, b, c, d, e, w[35], 0x6ed9eba1);
  Step<Parity>(e, a, b, c, d, w[36], 0x6ed9eba1);
  Step<Parity>(d, e, a, b, c, w[37], 0x6ed9eba1);
  Step<Parity>(c, d, e, a, b, w[38], 0x6ed9eba1);
  Step<Parity>(b, c, d, e, a, w[39], 0x6ed9eba1);

  Step<Maj>(a, b, c, d, e, w[40], 0x8f1bbcdc);
  Step<Maj>(e, a, b, c, d, w[41], 0x8f1bbcdc);
  Step<Maj>(d, e, a, b, c, w[42], 0x8f1bbcdc);
  Step<Maj>(c, d, e, a, b, w[43], 0x8f1bbcdc);
  Step<Maj>(b, c, d, e, a, w[44], 0x8f1bbcdc);
  Step<Maj>(a, b, c, d, e, w[45], 0x8f1bbcdc);
  Step<Maj>(e, a, b, c, d, w[46], 0x8f1bbcdc);
  Step<Maj>(d, e, a, b, c, w[47], 0x8f1bbcdc);
  Step<Maj>(c, d, e, a, b, w[48], 0x8f1bbcdc);
  Step<Maj>(b, c, d, e, a, w[49], 0x8f1bbcdc);
  Step<Maj>(a, b, c, d, e, w[50], 0x8f1bbcdc);
  Step<Maj>(e, a, b, c, d, w[51], 0x8f1bbcdc);
  Step<Maj>(d, e, a, b, c, w[52], 0x8f1bbcdc);
  Step<Maj>(c, d, e, a, b, w[53], 0x8f1bbcdc);
  Step<Maj>(b, c, d, e, a, w[54], 0x8f1bbcdc);
  Step<Maj>(a, b, c, d, e, w[55], 0x8f1bbcdc);
  Step<Maj>(e, a, b, c, d, w[56], 0x8f1bbcdc);
  Step<Maj>(d, e, a, b, c, w[57], 0x8f1bbcdc);
  Step<Maj>(c, d, e, a, b, w[58], 0x8f1bbcdc);
  Step<Maj>(b, c, d, e, a, w[59], 0x8f1bbcdc);

  Step<Parity>(a, b, c, d, e, w[60], 0xca62c1d6);
  Step<Parity>(e, a, b, c, d, w[61], 0xca62c1d6);
  Step<Parity>(d, e, a, b, c, w[62], 0xca62c1d6);
  Step<Parity>(c, d, e, a, b, w[63], 0xca62c1d6);
  Step<Parity>(b, c, d, e, a, w[64], 0xca62c1d6);
  Step<Parity>(a, b, c, d, e, w[65], 0xca62c1d6);
  Step<Parity>(e, a, b, c, d, w[66], 0xca62c1d6);
  Step<Parity>(d, e, a, b, c, w[67], 0xca62c1d6);
  Step<Parity>(c, d, e, a, b, w[68], 0xca62c1d6);
  Step<Parity>(b, c, d, e, a, w[69], 0xca62c1d6);
  Step<Parity>(a, b, c, d, e, w[70], 0xca62c1d6);
  Step<Parity>(e, a, b, c, d, w[71], 0xca62c1d6);
  Step<Parity>(d, e, a, b, c, w[72], 0xca62c1d6);
  Step<Parity>(c, d, e, a, b, w[73], 0xca62c1d6);
  Step<Parity>(b, c, d, e, a, w[74], 0xca62c1d6);
  Step<Parity>(a, b, c, d, e, w[75], 0xca62c1d6);
  Step<Parity>(e, a, b, c, d, w[76], 0xca62c1d6);
  Step<Parity>(d, e, a, b, c, w[77], 0xca62c1d6);
  Step<Parity>(c, d, e, a, b, w[78], 0xca62c1d6);
  Step<Parity>(b, c, d, e, a, w[79], 0xca62c1d6);

  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
}

// One block with the schedule expanded as the steps go; x[t] is message
// word t: BigEndianWords for one message, an array of LaneWords for many.
template <bool rotateSchedule, typename W, typename MessageWords>
VARNOCK_FORCE_INLINE
void Block(W* state, const MessageWords& x) {
  RollingSchedule<W, rotateSchedule> w;
  for (std::size_t t = 0; t < 16; ++t) w.ring[t] = x[t];
  Steps(state, w);
}

}  // namespace sha

}  // namespace varnock
