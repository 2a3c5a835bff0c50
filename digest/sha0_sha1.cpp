#include "digest/sha0_sha1.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "base/compiler.h"
#include "base/cpu_features.h"
#include "digest/digest_support.h"
#include "digest/sha_extensions.h"

namespace varnock {

ShaContext Sha0;
ShaContext Sha1;

namespace {

// ---- Constants ----------------------------------------------------------

// SHA-0 starts from the same five words as SHA-1.
constexpr Word InitialState[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};

constexpr unsigned char PadPattern[64] = {0x80};

// ---- Functions ----------------------------------------------------------

// Ch and Maj in forms equal to the standard's (x & y) | (~x & z) and
// (x & y) | (x & z) | (y & z), with fewer operations.
constexpr Word Ch(Word x, Word y, Word z) { return ((y ^ z) & x) ^ z; }
constexpr Word Parity(Word x, Word y, Word z) { return x ^ y ^ z; }
constexpr Word Maj(Word x, Word y, Word z) { return (x & y) | ((x | y) & z); }

// ---- The step -----------------------------------------------------------

// T = rotl(a, 5) + f(b, c, d) + e + K + W, then e = d, d = c, c = rotl(b, 30),
// b = a, a = T. The words are not moved: the word playing e takes T and
// plays a in the next step, b is rotated where it is and plays c, and so on.
template <BooleanFunction f>
VARNOCK_FORCE_INLINE
void Step(Word a, Word& b, Word c, Word d, Word& e, Word w, Word k) {
  e += std::rotl(a, 5) + f(b, c, d) + k + w;
  b = std::rotl(b, 30);
}

// ---- The schedule -------------------------------------------------------

// The two digests differ only in the schedule: SHA-1 rotates each expanded
// word left by one bit, SHA-0 does not. It is either expanded into an array
// before the steps, or as the steps go in a ring of the last sixteen words,
// where w[t] overwrites w[t - 16].
template <bool rotateSchedule>
struct RollingSchedule {
  Word ring[16];

  VARNOCK_FORCE_INLINE Word operator[](std::size_t t) {
    if (t >= 16) {
      const Word mixed =
          ring[(t - 3) % 16] ^ ring[(t - 8) % 16] ^ ring[(t - 14) % 16] ^ ring[t % 16];
      ring[t % 16] = rotateSchedule ? std::rotl(mixed, 1) : mixed;
    }
    return ring[t % 16];
  }
};

// ---- The block ----------------------------------------------------------

// The 80 steps on the five words of state, taking W[t] as w[t] from either
// kind of schedule. The steps run on copies of the state words, which the
// compiler can keep in registers; state is updated once, after the last step.
template <typename Schedule>
VARNOCK_FORCE_INLINE
void Steps(Word* state, Schedule& w) {
  Word a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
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

// One block, with the schedule expanded first, in the context.
void Transform(ShaContext& context, const unsigned char* block, bool rotateSchedule) {
  Word* const w = context.schedule;
  for (std::size_t t = 0; t < 16; ++t) w[t] = LoadBigEndian32(block + 4 * t);
  for (std::size_t t = 16; t < 80; ++t) {
    const Word mixed = w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16];
    w[t] = rotateSchedule ? std::rotl(mixed, 1) : mixed;
  }
  std::memcpy(context.savedState, context.state, sizeof context.state);
  Steps(context.state, w);
}

// Many blocks, with the state words in registers from block to block and
// the schedule expanded as the steps go.
template <bool rotateSchedule>
void CompressBlocks(Word* state, const unsigned char* blocks, std::size_t blockCount) {
  Word h[5];
  std::memcpy(h, state, sizeof h);
  for (; blockCount > 0; --blockCount, blocks += 64) {
    RollingSchedule<rotateSchedule> w;
    for (std::size_t t = 0; t < 16; ++t) w.ring[t] = LoadBigEndian32(blocks + 4 * t);
    Steps(h, w);
  }
  std::memcpy(state, h, sizeof h);
}

// ---- The framing and the answer -------------------------------------------

void CompressAndAnswer(ShaContext& context, BlockTransform transform, char* text) {
  CompressMessage(context, transform, text);
  FormatWordsHex(text, context.state, 5);
}

}  // namespace

void Sha0Init(ShaContext& context) {
  std::memcpy(context.state, InitialState, sizeof context.state);
}
void Sha1Init(ShaContext& context) { Sha0Init(context); }

void Sha0Compress(ShaContext& context, const unsigned char* blocks, std::size_t blockCount) {
  CompressBlocks<false>(context.state, blocks, blockCount);
}
// With the SHA extensions the schedule is expanded in registers. Neither
// way touches schedule and savedState.
void Sha1Compress(ShaContext& context, const unsigned char* blocks, std::size_t blockCount) {
  if (ActiveCpuFeatures().shaExtensions) {
    Sha1CompressWithExtensions(context.state, blocks, blockCount);
    return;
  }
  CompressBlocks<true>(context.state, blocks, blockCount);
}

void Sha0Init() { Sha0Init(Sha0); }
void Sha1Init() { Sha1Init(Sha1); }

void Sha0PrepareTail(const char* text, std::uint32_t n) {
  PrepareTailBlocks<LengthOrder::BigEndian>(Sha0, text, n, PadPattern);
}
void Sha1PrepareTail(const char* text, std::uint32_t n) {
  PrepareTailBlocks<LengthOrder::BigEndian>(Sha1, text, n, PadPattern);
}

// One block at a time, for the one-call digests.
void Sha0Transform(const unsigned char* block) { Transform(Sha0, block, false); }
void Sha1Transform(const unsigned char* block) {
  if (ActiveCpuFeatures().shaExtensions) {
    Sha1CompressWithExtensions(Sha1.state, block, 1);
    return;
  }
  Transform(Sha1, block, true);
}

void Sha0Digest(char* text, std::uint32_t n) {
  Sha0Init();
  Sha0PrepareTail(text, n);
  CompressAndAnswer(Sha0, Sha0Transform, text);
}

void Sha1Digest(char* text, std::uint32_t n) {
  Sha1Init();
  Sha1PrepareTail(text, n);
  CompressAndAnswer(Sha1, Sha1Transform, text);
}

}  // namespace varnock
