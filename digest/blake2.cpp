#include "digest/blake2.h"

#include <bit>
#include <cstring>

#include "base/compiler.h"
#include "digest/blake2_sigma.h"
#include "digest/digest_support.h"

namespace varnock {

namespace {

// ---- Parameters (RFC 7693 section 2.1) ------------------------------------

// The two variants differ only in the word, the number of rounds, the
// rotations of G and the initial words, which are SHA-512's and SHA-256's.
struct Blake2bParameters {
  using W = std::uint64_t;
  static constexpr int Rounds = 12;
  static constexpr int R1 = 32, R2 = 24, R3 = 16, R4 = 63;
  static constexpr std::size_t BlockSize = Blake2bBlockSize;
  static constexpr W IV[8] = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b,
                              0xa54ff53a5f1d36f1, 0x510e527fade682d1, 0x9b05688c2b3e6c1f,
                              0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
  static constexpr W Load(const unsigned char* p) {
    return W{LoadLittleEndian32(p)} | W{LoadLittleEndian32(p + 4)} << 32;
  }
};

struct Blake2sParameters {
  using W = std::uint32_t;
  static constexpr int Rounds = 10;
  static constexpr int R1 = 16, R2 = 12, R3 = 8, R4 = 7;
  static constexpr std::size_t BlockSize = Blake2sBlockSize;
  static constexpr W IV[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  static constexpr W Load(const unsigned char* p) { return LoadLittleEndian32(p); }
};

// ---- The mixing function G (section 3.1) ----------------------------------

template <typename P, typename W = typename P::W>
VARNOCK_FORCE_INLINE void G(W& a, W& b, W& c, W& d, W x, W y) {
  a = a + b + x;  d = std::rotr(d ^ a, P::R1);
  c = c + d;      b = std::rotr(b ^ c, P::R2);
  a = a + b + y;  d = std::rotr(d ^ a, P::R3);
  c = c + d;      b = std::rotr(b ^ c, P::R4);
}

// ---- A round: G on the columns, then on the diagonals ---------------------

template <typename P, int r, typename W = typename P::W>
VARNOCK_FORCE_INLINE void Round(W (&v)[16], const W (&m)[16]) {
  constexpr const unsigned char* s = Blake2Sigma[r % 10];
  G<P>(v[0], v[4], v[ 8], v[12], m[s[ 0]], m[s[ 1]]);
  G<P>(v[1], v[5], v[ 9], v[13], m[s[ 2]], m[s[ 3]]);
  G<P>(v[2], v[6], v[10], v[14], m[s[ 4]], m[s[ 5]]);
  G<P>(v[3], v[7], v[11], v[15], m[s[ 6]], m[s[ 7]]);
  G<P>(v[0], v[5], v[10], v[15], m[s[ 8]], m[s[ 9]]);
  G<P>(v[1], v[6], v[11], v[12], m[s[10]], m[s[11]]);
  G<P>(v[2], v[7], v[ 8], v[13], m[s[12]], m[s[13]]);
  G<P>(v[3], v[4], v[ 9], v[14], m[s[14]], m[s[15]]);
}

// ---- The compression function F (section 3.2) -----------------------------

// t is the count of bytes up to the end of this block; last sets the final
// block flag. The second flag word is for tree hashing and stays zero.
template <typename P, typename W = typename P::W>
VARNOCK_FORCE_INLINE void F(W (&h)[8], const unsigned char* block, const W (&t)[2], bool last) {
  W m[16];
  for (std::size_t i = 0; i < 16; ++i) m[i] = P::Load(block + sizeof(W) * i);

  W v[16] = {h[0],     h[1],     h[2],        h[3],        h[4],        h[5],        h[6],        h[7],
             P::IV[0], P::IV[1], P::IV[2],    P::IV[3],    P::IV[4] ^ t[0], P::IV[5] ^ t[1],
             last ? static_cast<W>(~P::IV[6]) : P::IV[6],  P::IV[7]};

  Round<P,  0>(v, m);
  Round<P,  1>(v, m);
  Round<P,  2>(v, m);
  Round<P,  3>(v, m);
  Round<P,  4>(v, m);
  Round<P,  5>(v, m);
  Round<P,  6>(v, m);
  Round<P,  7>(v, m);
  Round<P,  8>(v, m);
  Round<P,  9>(v, m);
  if constexpr (P::Rounds == 12) {
    Round<P, 10>(v, m);
    Round<P, 11>(v, m);
  }

  for (std::size_t i = 0; i < 8; ++i) h[i] ^= v[i] ^ v[i + 8];
}

// ---- The message: parameter block, blocks, the last one, the digest (3.3) -

template <typename P, typename State, typename W = typename P::W>
void Init(State& state, std::size_t digestSize) {
  std::memcpy(state.h, P::IV, sizeof state.h);
  // Parameter block word 0: digest length nn, key length kk = 0, fanout 1, depth 1.
  state.h[0] ^= 0x01010000 ^ static_cast<W>(digestSize);
  state.t[0] = state.t[1] = 0;
  state.digestSize = digestSize;
}

template <typename P, typename W>
VARNOCK_FORCE_INLINE void Count(W (&t)[2], std::size_t bytes) {
  t[0] += static_cast<W>(bytes);
  if (t[0] < bytes) ++t[1];
}

template <typename P, typename State>
void Compress(State& state, const unsigned char* blocks, std::size_t blockCount) {
  for (; blockCount > 0; --blockCount, blocks += P::BlockSize) {
    Count<P>(state.t, P::BlockSize);
    F<P>(state.h, blocks, state.t, false);
  }
}

template <typename P, typename State, typename W = typename P::W>
void Finish(State& state, unsigned char* last, std::size_t size, unsigned char* digest) {
  std::memset(last + size, 0, P::BlockSize - size);
  Count<P>(state.t, size);
  F<P>(state.h, last, state.t, true);
  for (std::size_t i = 0; i < state.digestSize; ++i) {
    digest[i] = static_cast<unsigned char>(state.h[i / sizeof(W)] >> (8 * (i % sizeof(W))));
  }
}

}  // namespace

void Blake2bInit(Blake2bState& state, std::size_t digestSize) {
  Init<Blake2bParameters>(state, digestSize);
}

void Blake2sInit(Blake2sState& state, std::size_t digestSize) {
  Init<Blake2sParameters>(state, digestSize);
}

void Blake2bCompress(Blake2bState& state, const unsigned char* blocks, std::size_t blockCount) {
  Compress<Blake2bParameters>(state, blocks, blockCount);
}

void Blake2sCompress(Blake2sState& state, const unsigned char* blocks, std::size_t blockCount) {
  Compress<Blake2sParameters>(state, blocks, blockCount);
}

void Blake2bFinish(Blake2bState& state, unsigned char* last, std::size_t size,
                   unsigned char* digest) {
  Finish<Blake2bParameters>(state, last, size, digest);
}

void Blake2sFinish(Blake2sState& state, unsigned char* last, std::size_t size,
                   unsigned char* digest) {
  Finish<Blake2sParameters>(state, last, size, digest);
}

}  // namespace varnock
