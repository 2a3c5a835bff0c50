// Many messages side by side: LaneWords<N> holds N 32-bit words, one of
// each of N messages, in the lanes of a vector. The digests' steps are
// written once for a word type (digest/digest_support.h) and take
// LaneWords as they take a Word. The operators are GCC and clang vector
// extensions, not intrinsics: they carry no instruction set of their own,
// so inlined into an AVX-512 function they become AVX-512 instructions
// (three-input logic, rotations), inlined into an AVX2 function AVX2 ones.
// LaneWords is a struct rather than the bare vector so that it may pass by
// value through those inline functions, which are built for no particular
// instruction set.
#pragma once

#include <cstddef>

#include "base/compiler.h"
#include "digest/digest_support.h"

#if defined(VARNOCK_X86) && (defined(__GNUC__) || defined(__clang__))
#define VARNOCK_LANES_AVAILABLE 1
#include <immintrin.h>
#endif

// The instruction sets of the lane paths, named on each function that uses
// their intrinsics (base/cpu_features.h: avx512, avx2 and avx512Vbmi).
#define VARNOCK_AVX512_CODE VARNOCK_TARGET("avx512f,avx512vl,avx512bw,avx512dq,avx2,bmi2")
#define VARNOCK_AVX2_CODE VARNOCK_TARGET("avx2,bmi2")
#define VARNOCK_AVX512_VBMI_CODE \
  VARNOCK_TARGET("avx512f,avx512vl,avx512bw,avx512dq,avx512vbmi,avx2,bmi2")

#ifdef VARNOCK_LANES_AVAILABLE

namespace varnock {

template <int laneCount>
struct LaneWords {
  typedef Word Vector __attribute__((vector_size(4 * laneCount)));
  Vector v;
};

template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n> operator+(LaneWords<n> a, LaneWords<n> b) {
  return {a.v + b.v};
}
// A constant added to every lane.
template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n> operator+(LaneWords<n> a, Word k) {
  return {a.v + k};
}
template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n>& operator+=(LaneWords<n>& a, LaneWords<n> b) {
  a.v += b.v;
  return a;
}
template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n> operator^(LaneWords<n> a, LaneWords<n> b) {
  return {a.v ^ b.v};
}
template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n> operator&(LaneWords<n> a, LaneWords<n> b) {
  return {a.v & b.v};
}
template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n> operator|(LaneWords<n> a, LaneWords<n> b) {
  return {a.v | b.v};
}
template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n> operator~(LaneWords<n> a) {
  return {~a.v};
}
template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n> operator>>(LaneWords<n> a, int s) {
  return {a.v >> s};
}
template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n> RotateLeft(LaneWords<n> a, int s) {
  return {(a.v << s) | (a.v >> (32 - s))};
}
template <int n>
VARNOCK_FORCE_INLINE constexpr LaneWords<n> RotateRight(LaneWords<n> a, int s) {
  return {(a.v >> s) | (a.v << (32 - s))};
}

}  // namespace varnock

#endif
