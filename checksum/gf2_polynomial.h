// Polynomials over GF(2) held in bit masks (bit i is the coefficient of
// x^i), evaluated at compile time: the carry-less CRC kernels derive their
// folding and reduction constants from the CRC's polynomial with these, so
// no constant is typed in by hand.
#pragma once

#include <cstdint>

namespace varnock::gf2 {

// A CRC polynomial as the catalogues write it: the terms below x^degree.
struct CrcPolynomial {
  std::uint64_t lowTerms;
  unsigned degree;  // 1 to 32
};

// x^n = quotient * p + remainder, with the remainder's degree below p's.
struct PowerOfX {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// Multiplying by x one step at a time: whenever the remainder reaches
// x^degree, p is taken away once more. The quotient must fit 64 bits
// (n - degree < 64).
constexpr PowerOfX DividePowerOfX(unsigned n, CrcPolynomial p) {
  const std::uint64_t top = std::uint64_t{1} << p.degree;
  PowerOfX result{0, 1};
  for (unsigned i = 0; i < n; ++i) {
    result.quotient <<= 1;
    result.remainder <<= 1;
    if (result.remainder & top) {
      result.remainder ^= top | p.lowTerms;
      result.quotient |= 1;
    }
  }
  return result;
}

constexpr std::uint64_t XPowerMod(unsigned n, CrcPolynomial p) {
  return DividePowerOfX(n, p).remainder;
}

constexpr std::uint64_t XPowerQuotient(unsigned n, CrcPolynomial p) {
  return DividePowerOfX(n, p).quotient;
}

// p with its x^degree term.
constexpr std::uint64_t FullPolynomial(CrcPolynomial p) {
  return std::uint64_t{1} << p.degree | p.lowTerms;
}

// The low `bits` bits of v in reverse order: the coefficient of x^i moves
// to bit bits-1-i, as reflected CRCs hold their polynomials.
constexpr std::uint64_t Reflect(std::uint64_t v, unsigned bits) {
  std::uint64_t reflected = 0;
  for (unsigned i = 0; i < bits; ++i) {
    reflected |= (v >> i & 1) << (bits - 1 - i);
  }
  return reflected;
}

}  // namespace varnock::gf2
