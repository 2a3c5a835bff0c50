#include "digest/sha3.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "base/compiler.h"
#include "base/cpu_features.h"
#include "digest/digest_support.h"

namespace varnock {

namespace {

using Word64 = std::uint64_t;

// The lanes of Keccak-f[1600]'s state, lane (x, y) at 5y + x.
using Lanes = Word64[25];

constexpr std::size_t Lane(int x, int y) { return static_cast<std::size_t>(5 * y + x); }

// ---- Constants ----------------------------------------------------------

// ρ's rotation of each lane (FIPS 202, Algorithm 2): lane (1, 0) first, by
// 1, then each next lane (y, 2x + 3y) by the next triangular number.
constexpr auto RhoOffsets = [] {
  struct Offsets {
    int of[25];
  } offsets{};
  int x = 1, y = 0;
  for (int t = 0; t < 24; ++t) {
    offsets.of[Lane(x, y)] = (t + 1) * (t + 2) / 2 % 64;
    const int nextY = (2 * x + 3 * y) % 5;
    x = y;
    y = nextY;
  }
  return offsets;
}();

// rc(t) (Algorithm 5): the output bit of an LFSR on x^8 + x^6 + x^5 + x^4 + 1.
constexpr bool Rc(int t) {
  unsigned r = 1;
  for (int i = 0; i < t % 255; ++i) {
    r <<= 1;
    if (r & 0x100) r ^= 0x171;
  }
  return (r & 1) != 0;
}

// ι's constant of each round (Algorithm 6): bit 2^j - 1 is rc(j + 7 round).
constexpr auto RoundConstants = [] {
  struct Constants {
    Word64 of[24];
    constexpr Word64 operator[](std::size_t round) const { return of[round]; }
  } constants{};
  for (int round = 0; round < 24; ++round) {
    for (int j = 0; j <= 6; ++j) {
      if (Rc(j + 7 * round)) constants.of[round] |= Word64{1} << ((1 << j) - 1);
    }
  }
  return constants;
}();
static_assert(RoundConstants[0] == 0x0000000000000001 && RoundConstants[23] == 0x8000000080008008);

// ---- The step mappings ----------------------------------------------------

// θ's parities, then ρ and π: lane (x, y), xored with d[x], rotated by its
// offset, becomes lane (y, 2x + 3y).
template <int x, int y>
VARNOCK_FORCE_INLINE
void RhoPi(const Lanes& a, const Word64 (&d)[5], Lanes& b) {
  b[Lane(y, (2 * x + 3 * y) % 5)] = std::rotl(a[Lane(x, y)] ^ d[x], RhoOffsets.of[Lane(x, y)]);
}

// χ: each lane xored with the next lane of its row complemented, anded
// with the one after.
template <int x, int y>
VARNOCK_FORCE_INLINE
void Chi(const Lanes& b, Lanes& a) {
  a[Lane(x, y)] = b[Lane(x, y)] ^ (~b[Lane((x + 1) % 5, y)] & b[Lane((x + 2) % 5, y)]);
}

// ---- The round ------------------------------------------------------------

VARNOCK_FORCE_INLINE
void Round(Lanes& a, Word64 roundConstant) {
  // θ: c[x] is the parity of column x; each lane of column x takes the
  // parity of column x - 1 and that of column x + 1 rotated by one.
  const Word64 c[5] = {a[0] ^ a[5] ^ a[10] ^ a[15] ^ a[20], a[1] ^ a[6] ^ a[11] ^ a[16] ^ a[21],
                       a[2] ^ a[7] ^ a[12] ^ a[17] ^ a[22], a[3] ^ a[8] ^ a[13] ^ a[18] ^ a[23],
                       a[4] ^ a[9] ^ a[14] ^ a[19] ^ a[24]};
  const Word64 d[5] = {c[4] ^ std::rotl(c[1], 1), c[0] ^ std::rotl(c[2], 1),
                       c[1] ^ std::rotl(c[3], 1), c[2] ^ std::rotl(c[4], 1),
                       c[3] ^ std::rotl(c[0], 1)};

  Lanes b;
  RhoPi<0, 0>(a, d, b);
  RhoPi<1, 0>(a, d, b);
  RhoPi<2, 0>(a, d, b);
  RhoPi<3, 0>(a, d, b);
  RhoPi<4, 0>(a, d, b);
  RhoPi<0, 1>(a, d, b);
  RhoPi<1, 1>(a, d, b);
  RhoPi<2, 1>(a, d, b);
  RhoPi<3, 1>(a, d, b);
  RhoPi<4, 1>(a, d, b);
  RhoPi<0, 2>(a, d, b);
  RhoPi<1, 2>(a, d, b);
  RhoPi<2, 2>(a, d, b);
  RhoPi<3, 2>(a, d, b);
  RhoPi<4, 2>(a, d, b);
  RhoPi<0, 3>(a, d, b);
  RhoPi<1, 3>(a, d, b);
  RhoPi<2, 3>(a, d, b);
  RhoPi<3, 3>(a, d, b);
  RhoPi<4, 3>(a, d, b);
  RhoPi<0, 4>(a, d, b);
  RhoPi<1, 4>(a, d, b);
  RhoPi<2, 4>(a, d, b);
  RhoPi<3, 4>(a, d, b);
  RhoPi<4, 4>(a, d, b);

  Chi<0, 0>(b, a);
  Chi<1, 0>(b, a);
  Chi<2, 0>(b, a);
  Chi<3, 0>(b, a);
  Chi<4, 0>(b, a);
  Chi<0, 1>(b, a);
  Chi<1, 1>(b, a);
  Chi<2, 1>(b, a);
  Chi<3, 1>(b, a);
  Chi<4, 1>(b, a);
  Chi<0, 2>(b, a);
  Chi<1, 2>(b, a);
  Chi<2, 2>(b, a);
  Chi<3, 2>(b, a);
  Chi<4, 2>(b, a);
  Chi<0, 3>(b, a);
  Chi<1, 3>(b, a);
  Chi<2, 3>(b, a);
  Chi<3, 3>(b, a);
  Chi<4, 3>(b, a);
  Chi<0, 4>(b, a);
  Chi<1, 4>(b, a);
  Chi<2, 4>(b, a);
  Chi<3, 4>(b, a);
  Chi<4, 4>(b, a);

  // ι
  a[0] ^= roundConstant;
}

// ---- The permutation ------------------------------------------------------

VARNOCK_FORCE_INLINE
void KeccakF1600(Lanes& a) {
  Round(a, RoundConstants[ 0]);
  Round(a, RoundConstants[ 1]);
  Round(a, RoundConstants[ 2]);
  Round(a, RoundConstants[ 3]);
  Round(a, RoundConstants[ 4]);
  Round(a, RoundConstants[ 5]);
  Round(a, RoundConstants[ 6]);
  Round(a, RoundConstants[ 7]);
  Round(a, RoundConstants[ 8]);
  Round(a, RoundConstants[ 9]);
  Round(a, RoundConstants[10]);
  Round(a, RoundConstants[11]);
  Round(a, RoundConstants[12]);
  Round(a, RoundConstants[13]);
  Round(a, RoundConstants[14]);
  Round(a, RoundConstants[15]);
  Round(a, RoundConstants[16]);
  Round(a, RoundConstants[17]);
  Round(a, RoundConstants[18]);
  Round(a, RoundConstants[19]);
  Round(a, RoundConstants[20]);
  Round(a, RoundConstants[21]);
  Round(a, RoundConstants[22]);
  Round(a, RoundConstants[23]);
}

// ---- The sponge -------------------------------------------------------------

// The block's words are xored into the first lanes, each lane named by a
// constant so that the compiler can keep the lanes in registers.
template <std::size_t... lane>
VARNOCK_FORCE_INLINE
void XorBlock(Lanes& a, const unsigned char* block, std::size_t words,
              std::index_sequence<lane...>) {
  ((lane < words ? void(a[lane] ^= LoadLittleEndian64(block + 8 * lane)) : void()), ...);
}

VARNOCK_FORCE_INLINE
void AbsorbBlocks(Word64* lanes, const unsigned char* blocks, std::size_t blockCount,
                  std::size_t rate) {
  Lanes a;
  std::memcpy(a, lanes, sizeof a);
  for (; blockCount > 0; --blockCount, blocks += rate) {
    XorBlock(a, blocks, rate / 8, std::make_index_sequence<21>());
    KeccakF1600(a);
  }
  std::memcpy(lanes, a, sizeof a);
}

void AbsorbPortably(Word64* lanes, const unsigned char* blocks, std::size_t blockCount,
                    std::size_t rate) {
  AbsorbBlocks(lanes, blocks, blockCount, rate);
}

#ifdef VARNOCK_X86
// The same code with RORX, which rotates into another register.
VARNOCK_TARGET("avx2,bmi2")
void AbsorbWithBmi2(Word64* lanes, const unsigned char* blocks, std::size_t blockCount,
                    std::size_t rate) {
  AbsorbBlocks(lanes, blocks, blockCount, rate);
}
#endif

}  // namespace

void Sha3Init(Sha3Context& context) { std::memset(context.lanes, 0, sizeof context.lanes); }

void Sha3Absorb(Sha3Context& context, const unsigned char* blocks, std::size_t blockCount,
                std::size_t rate) {
#ifdef VARNOCK_X86
  if (ActiveCpuFeatures().avx2) {
    AbsorbWithBmi2(context.lanes, blocks, blockCount, rate);
    return;
  }
#endif
  AbsorbPortably(context.lanes, blocks, blockCount, rate);
}

void Sha3Squeeze(const Sha3Context& context, unsigned char* digest, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    digest[i] = static_cast<unsigned char>(context.lanes[i / 8] >> (8 * (i % 8)));
  }
}

}  // namespace varnock
