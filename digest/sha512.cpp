#include "digest/sha512.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "base/compiler.h"
#include "base/cpu_features.h"
#include "digest/digest_support.h"
#include "digest/sha512_constants.h"
#include "digest/sha512_steps.h"
#include "digest/sha512_vector.h"

namespace varnock {

namespace {

using sha512::Steps;
using sha512::Word64;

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

// ---- The schedule as the steps go -----------------------------------------

// The schedule's functions; the steps' are in digest/sha512_steps.h.
constexpr Word64 SmallSigma0(Word64 x) { return std::rotr(x, 1) ^ std::rotr(x, 8) ^ (x >> 7); }
constexpr Word64 SmallSigma1(Word64 x) { return std::rotr(x, 19) ^ std::rotr(x, 61) ^ (x >> 6); }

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

}  // namespace

// ---- The blocks ---------------------------------------------------------

void Sha512Compress(Sha512Context& context, const unsigned char* blocks, std::size_t blockCount) {
  const CpuFeatures features = ActiveCpuFeatures();
  if (features.avx512) {
    Sha512CompressWithAvx512(context.state, blocks, blockCount);
    return;
  }
  if (features.avx2) {
    Sha512CompressWithAvx2(context.state, blocks, blockCount);
    return;
  }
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
