#include "digest/sha3.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "base/compiler.h"
#include "base/cpu_features.h"
#include "digest/digest_support.h"

namespace varnock {

namespace {

using Word64 = std::uint64_t;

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

// Lane (x, y) of π's output is lane (x + 3y, x) of its input, taken after
// θ (its d[x] xored in) and ρ (rotated by the lane's offset).
template <int x, int y>
VARNOCK_FORCE_INLINE
Word64 ThetaRhoPi(const Word64* a, const Word64 (&d)[5]) {
  constexpr int fromX = (x + 3 * y) % 5;
  return std::rotl(a[Lane(fromX, x)] ^ d[fromX], RhoOffsets.of[Lane(fromX, x)]);
}

// Lane (x, y) of the round's output, and its column's parity so far, for
// the next θ.
template <int x, int y>
VARNOCK_FORCE_INLINE
void Output(Word64* e, Word64 (&c)[5], Word64 lane) {
  e[Lane(x, y)] = lane;
  c[x] = y == 0 ? lane : c[x] ^ lane;
}

// Row y of the round's output: χ on row y of π's output, each lane xored
// with the next lane complemented and anded with the one after; ι on lane
// (0, 0).
template <int y>
VARNOCK_FORCE_INLINE
void Row(const Word64* a, const Word64 (&d)[5], Word64* e, Word64 (&c)[5], Word64 roundConstant) {
  const Word64 b0 = ThetaRhoPi<0, y>(a, d);
  const Word64 b1 = ThetaRhoPi<1, y>(a, d);
  const Word64 b2 = ThetaRhoPi<2, y>(a, d);
  const Word64 b3 = ThetaRhoPi<3, y>(a, d);
  const Word64 b4 = ThetaRhoPi<4, y>(a, d);
  Output<0, y>(e, c, b0 ^ (~b1 & b2) ^ (y == 0 ? roundConstant : 0));
  Output<1, y>(e, c, b1 ^ (~b2 & b3));
  Output<2, y>(e, c, b2 ^ (~b3 & b4));
  Output<3, y>(e, c, b3 ^ (~b4 & b0));
  Output<4, y>(e, c, b4 ^ (~b0 & b1));
}

// ---- The round ------------------------------------------------------------

// From the lanes at a into those at e, row by row. c holds the column
// parities of a (θ's C) and takes those of e: θ then reads each lane once,
// where π moves it, and no more than a row of lanes is in registers.
VARNOCK_FORCE_INLINE
void Round(const Word64* a, Word64* e, Word64 (&c)[5], Word64 roundConstant) {
  // θ: each lane of column x takes the parity of column x - 1 and that of
  // column x + 1 rotated by one.
  const Word64 d[5] = {c[4] ^ std::rotl(c[1], 1), c[0] ^ std::rotl(c[2], 1),
                       c[1] ^ std::rotl(c[3], 1), c[2] ^ std::rotl(c[4], 1),
                       c[3] ^ std::rotl(c[0], 1)};
  Row<0>(a, d, e, c, roundConstant);
  Row<1>(a, d, e, c, roundConstant);
  Row<2>(a, d, e, c, roundConstant);
  Row<3>(a, d, e, c, roundConstant);
  Row<4>(a, d, e, c, roundConstant);
}

// ---- The permutation ------------------------------------------------------

// The rounds take the lanes from the state to e and back.
VARNOCK_FORCE_INLINE
void KeccakF1600(Word64* lanes) {
  Word64 c[5];
  for (int x = 0; x < 5; ++x) {
    c[x] = lanes[x] ^ lanes[x + 5] ^ lanes[x + 10] ^ lanes[x + 15] ^ lanes[x + 20];
  }
  Word64 e[25];
  Round(lanes, e, c, RoundConstants[ 0]);
  Round(e, lanes, c, RoundConstants[ 1]);
  Round(lanes, e, c, RoundConstants[ 2]);
  Round(e, lanes, c, RoundConstants[ 3]);
  Round(lanes, e, c, RoundConstants[ 4]);
  Round(e, lanes, c, RoundConstants[ 5]);
  Round(lanes, e, c, RoundConstants[ 6]);
  Round(e, lanes, c, RoundConstants[ 7]);
  Round(lanes, e, c, RoundConstants[ 8]);
  Round(e, lanes, c, RoundConstants[ 9]);
  Round(lanes, e, c, RoundConstants[10]);
  Round(e, lanes, c, RoundConstants[11]);
  Round(lanes, e, c, RoundConstants[12]);
  Round(e, lanes, c, RoundConstants[13]);
  Round(lanes, e, c, RoundConstants[14]);
  Round(e, lanes, c, RoundConstants[15]);
  Round(lanes, e, c, RoundConstants[16]);
  Round(e, lanes, c, RoundConstants[17]);
  Round(lanes, e, c, RoundConstants[18]);
  Round(e, lanes, c, RoundConstants[19]);
  Round(lanes, e, c, RoundConstants[20]);
  Round(e, lanes, c, RoundConstants[21]);
  Round(lanes, e, c, RoundConstants[22]);
  Round(e, lanes, c, RoundConstants[23]);
}

// ---- The sponge -------------------------------------------------------------

VARNOCK_FORCE_INLINE
void AbsorbBlocks(Word64* lanes, const unsigned char* blocks, std::size_t blockCount,
                  std::size_t rate) {
  for (; blockCount > 0; --blockCount, blocks += rate) {
    for (std::size_t i = 0; i < rate / 8; ++i) lanes[i] ^= LoadLittleEndian64(blocks + 8 * i);
    KeccakF1600(lanes);
  }
}

void AbsorbPortably(Word64* lanes, const unsigned char* blocks, std::size_t blockCount,
                    std::size_t rate) {
  AbsorbBlocks(lanes, blocks, blockCount, rate);
}

#ifdef VARNOCK_X86
// The same code with ANDN, which complements and ands in one instruction,
// and RORX, which rotates into another register.
VARNOCK_TARGET("bmi,bmi2")
void AbsorbWithBmi(Word64* lanes, const unsigned char* blocks, std::size_t blockCount,
                   std::size_t rate) {
  AbsorbBlocks(lanes, blocks, blockCount, rate);
}
#endif

}  // namespace

void Sha3Init(Sha3Context& context) { std::memset(context.lanes, 0, sizeof context.lanes); }

void Sha3Absorb(Sha3Context& context, const unsigned char* blocks, std::size_t blockCount,
                std::size_t rate) {
#ifdef VARNOCK_X86
  // BMI1 and BMI2 come with AVX2 (base/cpu_features.h).
  if (ActiveCpuFeatures().avx2) {
    AbsorbWithBmi(context.lanes, blocks, blockCount, rate);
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
