#include "checksum/crc_folding.h"

#include "base/compiler.h"
#include "checksum/crc.h"

#ifdef VARNOCK_X86
#define VARNOCK_CARRYLESS_KERNELS 1
#include <immintrin.h>

#include "checksum/gf2_polynomial.h"
#endif

namespace varnock {

#ifdef VARNOCK_CARRYLESS_KERNELS

// ---- Carry-less folding ----------------------------------------------------
//
// The message is a polynomial over GF(2), the register after it is
// message * x^width mod P, and only the remainder mod P matters on the way.
// A 128-bit state S stands for the message up to the end of its block;
// moving it d bits on is S * x^d plus the next d bits, and S * x^d is
// congruent to (its earlier 64 bits) * (x^(d+64) mod P) + (its later 64 bits)
// * (x^d mod P): two carry-less products of under 96 bits each, no
// reduction. At the end the state is reduced to the register once.

namespace {

// The instructions are enabled per function (base/compiler.h says why);
// the entry points realign the stack for the SSE values kept on it.
#define CARRYLESS_TARGET VARNOCK_TARGET("pclmul,sse4.1,ssse3")
#define CARRYLESS_FUNCTION CARRYLESS_TARGET VARNOCK_REALIGN_STACK
#define CARRYLESS_STEP VARNOCK_FORCE_INLINE CARRYLESS_TARGET

using Block = __m128i;
constexpr std::size_t BlockSize = 16;

CARRYLESS_STEP Block Xor(Block a, Block b) { return _mm_xor_si128(a, b); }

CARRYLESS_STEP Block Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const Block*>(p));
}

// Two 64-bit factors, lane 1 and lane 0.
CARRYLESS_STEP Block Lanes(std::uint64_t high, std::uint64_t low) {
  return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

// The state moved on by the distance that `factors` was made for, plus the
// next block.
CARRYLESS_STEP Block Fold(Block state, Block next, Block factors) {
  return Xor(Xor(_mm_clmulepi64_si128(state, factors, 0x00),
                 _mm_clmulepi64_si128(state, factors, 0x11)),
             next);
}

// Reflected CRCs take each byte lowest bit first, so a block loaded little
// endian has its earliest bit, the highest power of x, in bit 0, and the
// earlier half of the state is lane 0. A carry-less product of two
// reflected 64-bit lanes is the reflected 128-bit product times x (bit 127
// is always zero), which each factor x^(n-1) instead of x^n makes up for.
template <typename Word, std::uint64_t LowTerms,
          Word (*TableLoop)(Word, const unsigned char*, std::size_t)>
struct ReflectedCrc {
  using Register = Word;
  static constexpr unsigned Width = 8 * sizeof(Word);
  static constexpr gf2::CrcPolynomial P{LowTerms, Width};
  static constexpr auto Table = TableLoop;

  // x^n mod P as a lane factor.
  static constexpr std::uint64_t TimesXPower(unsigned n) {
    return gf2::Reflect(gf2::XPowerMod(n - 1, P), 64);
  }

  // Lane 0, the earlier half, is taken 64 bits further than lane 1.
  template <unsigned Distance>
  CARRYLESS_STEP static Block FoldFactors() {
    return Lanes(TimesXPower(Distance), TimesXPower(Distance + 64));
  }

  CARRYLESS_STEP static Block LoadBlock(const unsigned char* p) { return Load(p); }

  // The register stands for the first Width message bits, xored in.
  CARRYLESS_STEP static Block Start(Register r) { return _mm_cvtsi32_si128(static_cast<int>(r)); }

  // state * x^Width mod P.
  CARRYLESS_STEP static Register Reduce(Block state) {
    // Below x^(64+Width): the earlier half times x^(64+Width), plus the
    // later half times x^Width, which moves it Width bits towards bit 0.
    const Block factors = Lanes(TimesXPower(64), TimesXPower(64 + Width));
    const Block later = _mm_slli_si128(_mm_srli_si128(state, 8), (64 - Width) / 8);
    const Block wide = Xor(_mm_clmulepi64_si128(state, factors, 0x00), later);
    // Below x^64 (lane 1): the Width bits above x^64 (top of lane 0) times x^64.
    const Block narrow = Xor(_mm_clmulepi64_si128(wide, factors, 0x10), wide);
    // Barrett: with mu = x^64 / P (rounded down), the quotient narrow / P is
    // narrow * mu / x^64, and the remainder is narrow plus the quotient
    // times P, below x^Width. The quotient's Width bits of garbage below it
    // are shifted out.
    const Block barrett = Lanes(gf2::Reflect(gf2::FullPolynomial(P), Width + 1),
                                gf2::Reflect(gf2::XPowerQuotient(64, P), 65 - Width));
    const Block quotient =
        _mm_slli_epi64(_mm_clmulepi64_si128(narrow, barrett, 0x01), static_cast<int>(Width));
    // The product is one bit short, so its part below x^Width ends at bit
    // 63 + Width, while narrow's ends at bit 127.
    const Block product = _mm_clmulepi64_si128(quotient, barrett, 0x10);
    const auto productLow = static_cast<std::uint32_t>(_mm_extract_epi32(product, 2));
    const auto narrowLow = static_cast<std::uint32_t>(_mm_extract_epi32(narrow, 3));
    return static_cast<Register>(productLow ^ narrowLow >> (32 - Width));
  }
};

// CRC-32/BZIP2 takes each byte highest bit first: with a block's bytes
// reversed, bit i is the coefficient of x^i, the earlier half is lane 1,
// and products need no correction.
struct Crc32Bzip2 {
  using Register = std::uint32_t;
  static constexpr gf2::CrcPolynomial P{0x04C11DB7, 32};
  static constexpr auto Table = Crc32bTableUpdate;

  // Lane 1, the earlier half, is taken 64 bits further than lane 0.
  template <unsigned Distance>
  CARRYLESS_STEP static Block FoldFactors() {
    return Lanes(gf2::XPowerMod(Distance + 64, P), gf2::XPowerMod(Distance, P));
  }

  CARRYLESS_STEP static Block LoadBlock(const unsigned char* p) {
    const Block reversed = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_shuffle_epi8(Load(p), reversed);
  }

  CARRYLESS_STEP static Block Start(Register r) {
    return _mm_slli_si128(_mm_cvtsi32_si128(static_cast<int>(r)), 12);
  }

  // state * x^32 mod P.
  CARRYLESS_STEP static Register Reduce(Block state) {
    // Below x^96: the earlier half times x^96, plus the later half times x^32.
    const Block factors = Lanes(gf2::XPowerMod(64, P), gf2::XPowerMod(96, P));
    const Block later = _mm_srli_si128(_mm_slli_si128(state, 8), 4);
    const Block wide = Xor(_mm_clmulepi64_si128(state, factors, 0x01), later);
    // Below x^64 (lane 0): the 32 bits above x^64 times x^64.
    const Block narrow = Xor(_mm_clmulepi64_si128(wide, factors, 0x11), wide);
    // Barrett, as above; the quotient lands in lane 1.
    const Block barrett = Lanes(gf2::FullPolynomial(P), gf2::XPowerQuotient(64, P));
    const Block quotient = _mm_clmulepi64_si128(narrow, barrett, 0x00);
    const Block product = _mm_clmulepi64_si128(quotient, barrett, 0x11);
    return static_cast<Register>(_mm_cvtsi128_si32(Xor(product, narrow)));
  }
};

using Crc16Arc = ReflectedCrc<std::uint16_t, 0x8005, Crc16TableUpdate>;
using Crc32IsoHdlc = ReflectedCrc<std::uint32_t, 0x04C11DB7, Crc32TableUpdate>;

// The polynomials above are those the tables were made from.
static_assert(Crc16Table[128] == gf2::Reflect(Crc16Arc::P.lowTerms, 16));
static_assert(Crc32Table[128] == gf2::Reflect(Crc32IsoHdlc::P.lowTerms, 32));
static_assert(Crc32bTable[1] == Crc32Bzip2::P.lowTerms);

// Four states, each folding every fourth block, keep the multiplier busy
// on long inputs (a product takes several cycles, and one can start each
// cycle); they pay once each has folded at least one block.
template <typename Crc>
CARRYLESS_FUNCTION typename Crc::Register FoldingUpdate(typename Crc::Register r,
                                                         const unsigned char* p,
                                                         std::size_t size) {
  if (size < BlockSize) return Crc::Table(r, p, size);
  Block a = Xor(Crc::LoadBlock(p), Crc::Start(r));
  p += BlockSize;
  size -= BlockSize;
  const Block byOne = Crc::template FoldFactors<128>();
  if (size >= 7 * BlockSize) {
    Block b = Crc::LoadBlock(p);
    Block c = Crc::LoadBlock(p + BlockSize);
    Block d = Crc::LoadBlock(p + 2 * BlockSize);
    p += 3 * BlockSize;
    size -= 3 * BlockSize;
    const Block byFour = Crc::template FoldFactors<4 * 128>();
    do {
      a = Fold(a, Crc::LoadBlock(p), byFour);
      b = Fold(b, Crc::LoadBlock(p + BlockSize), byFour);
      c = Fold(c, Crc::LoadBlock(p + 2 * BlockSize), byFour);
      d = Fold(d, Crc::LoadBlock(p + 3 * BlockSize), byFour);
      p += 4 * BlockSize;
      size -= 4 * BlockSize;
    } while (size >= 4 * BlockSize);
    a = Fold(Fold(Fold(a, b, byOne), c, byOne), d, byOne);
  }
  for (; size >= BlockSize; p += BlockSize, size -= BlockSize) {
    a = Fold(a, Crc::LoadBlock(p), byOne);
  }
  return Crc::Table(Crc::Reduce(a), p, size);
}

}  // namespace

std::uint16_t Crc16FoldingUpdate(std::uint16_t r, const unsigned char* data, std::size_t size) {
  return FoldingUpdate<Crc16Arc>(r, data, size);
}

std::uint32_t Crc32FoldingUpdate(std::uint32_t r, const unsigned char* data, std::size_t size) {
  return FoldingUpdate<Crc32IsoHdlc>(r, data, size);
}

std::uint32_t Crc32bFoldingUpdate(std::uint32_t r, const unsigned char* data, std::size_t size) {
  return FoldingUpdate<Crc32Bzip2>(r, data, size);
}

#else

std::uint16_t Crc16FoldingUpdate(std::uint16_t r, const unsigned char* data, std::size_t size) {
  return Crc16TableUpdate(r, data, size);
}

std::uint32_t Crc32FoldingUpdate(std::uint32_t r, const unsigned char* data, std::size_t size) {
  return Crc32TableUpdate(r, data, size);
}

std::uint32_t Crc32bFoldingUpdate(std::uint32_t r, const unsigned char* data, std::size_t size) {
  return Crc32bTableUpdate(r, data, size);
}

#endif

}  // namespace varnock
