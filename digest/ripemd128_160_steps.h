// The steps, rounds and blocks of RIPEMD-128 and RIPEMD-160, written once
// for one message (W = Word) and for many messages in vector lanes
// (W = LaneWords): digest/ripemd128_160.cpp, digest/ripemd256.cpp's rounds
// and digest/ripemd_lanes.cpp. Each round and block reads message word k
// as x[k]: LittleEndianWords for one message, an array of LaneWords for many.
#pragma once

#include "base/compiler.h"
#include "digest/digest_support.h"

namespace varnock {

namespace ripemd {

// ---- Functions ----------------------------------------------------------

// The left line uses them in the order F1 to F5, the right line in reverse
// (RIPEMD-128, with four rounds, from F4 down).
//
// F2 and F4 are in forms equal to (x & y) | (~x & z) and
// (x & z) | (y & ~z): F4's two terms never share a bit, so they may be
// added, and y & ~z joins the step's sum before x, the newest word, is known.
constexpr auto F1 = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return x ^ y ^ z;
};
constexpr auto F2 = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return ((y ^ z) & x) ^ z;
};
constexpr auto F3 = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return (x | ~y) ^ z;
};
constexpr auto F4 = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return (x & z) + (y & ~z);
};
constexpr auto F5 = [](auto x, auto y, auto z) VARNOCK_FORCE_INLINE_LAMBDA {
  return x ^ (y | ~z);
};

// ---- The steps ----------------------------------------------------------

// RIPEMD-128: A = (A + f(B, C, D) + X + K) <<< s. The next step takes the
// words in the roles (D, A, B, C) instead of moving them.
template <auto f, typename W>
VARNOCK_FORCE_INLINE
void Step(W& a, W b, W c, W d, W x, int s, Word k) {
  a = RotateLeft(a + f(b, c, d) + x + k, s);
}

// RIPEMD-160: A = ((A + f(B, C, D) + X + K) <<< s) + E and C = C <<< 10. The
// next step takes the words in the roles (E, A, B, C, D).
template <auto f, typename W>
VARNOCK_FORCE_INLINE
void Step(W& a, W b, W& c, W d, W e, W x, int s, Word k) {
  a = RotateLeft(a + f(b, c, d) + x + k, s) + e;
  c = RotateLeft(c, 10);
}

// ==== RIPEMD-128: the rounds and the block =================================

// In each round step i of the left line and step i of the right line stand
// side by side: the lines are independent until they meet, and the
// processor works on both.
template <typename W, typename MessageWords>
VARNOCK_FORCE_INLINE
void Round1(W (&lineWords)[8], const MessageWords& x) {
  auto& [a1, b1, c1, d1, a2, b2, c2, d2] = lineWords;
  // The left line                                  The right line
  Step<F1>(a1, b1, c1, d1, x[ 0], 11, 0x00000000);  Step<F4>(a2, b2, c2, d2, x[ 5],  8, 0x50a28be6);
  Step<F1>(d1, a1, b1, c1, x[ 1], 14, 0x00000000);  Step<F4>(d2, a2, b2, c2, x[14],  9, 0x50a28be6);
  Step<F1>(c1, d1, a1, b1, x[ 2], 15, 0x00000000);  Step<F4>(c2, d2, a2, b2, x[ 7],  9, 0x50a28be6);
  Step<F1>(b1, c1, d1, a1, x[ 3], 12, 0x00000000);  Step<F4>(b2, c2, d2, a2, x[ 0], 11, 0x50a28be6);
  Step<F1>(a1, b1, c1, d1, x[ 4],  5, 0x00000000);  Step<F4>(a2, b2, c2, d2, x[ 9], 13, 0x50a28be6);
  Step<F1>(d1, a1, b1, c1, x[ 5],  8, 0x00000000);  Step<F4>(d2, a2, b2, c2, x[ 2], 15, 0x50a28be6);
  Step<F1>(c1, d1, a1, b1, x[ 6],  7, 0x00000000);  Step<F4>(c2, d2, a2, b2, x[11], 15, 0x50a28be6);
  Step<F1>(b1, c1, d1, a1, x[ 7],  9, 0x00000000);  Step<F4>(b2, c2, d2, a2, x[ 4],  5, 0x50a28be6);
  Step<F1>(a1, b1, c1, d1, x[ 8], 11, 0x00000000);  Step<F4>(a2, b2, c2, d2, x[13],  7, 0x50a28be6);
  Step<F1>(d1, a1, b1, c1, x[ 9], 13, 0x00000000);  Step<F4>(d2, a2, b2, c2, x[ 6],  7, 0x50a28be6);
  Step<F1>(c1, d1, a1, b1, x[10], 14, 0x00000000);  Step<F4>(c2, d2, a2, b2, x[15],  8, 0x50a28be6);
  Step<F1>(b1, c1, d1, a1, x[11], 15, 0x00000000);  Step<F4>(b2, c2, d2, a2, x[ 8], 11, 0x50a28be6);
  Step<F1>(a1, b1, c1, d1, x[12],  6, 0x00000000);  Step<F4>(a2, b2, c2, d2, x[ 1], 14, 0x50a28be6);
  Step<F1>(d1, a1, b1, c1, x[13],  7, 0x00000000);  Step<F4>(d2, a2, b2, c2, x[10], 14, 0x50a28be6);
  Step<F1>(c1, d1, a1, b1, x[14],  9, 0x00000000);  Step<F4>(c2, d2, a2, b2, x[ 3], 12, 0x50a28be6);
  Step<F1>(b1, c1, d1, a1, x[15],  8, 0x00000000);  Step<F4>(b2, c2, d2, a2, x[12],  6, 0x50a28be6);
}

template <typename W, typename MessageWords>
VARNOCK_FORCE_INLINE
void Round2(W (&lineWords)[8], const MessageWords& x) {
  auto& [a1, b1, c1, d1, a2, b2, c2, d2] = lineWords;
  // The left line                                  The right line
  Step<F2>(a1, b1, c1, d1, x[ 7],  7, 0x5a827999);  Step<F3>(a2, b2, c2, d2, x[ 6],  9, 0x5c4dd124);
  Step<F2>(d1, a1, b1, c1, x[ 4],  6, 0x5a827999);  Step<F3>(d2, a2, b2, c2, x[11], 13, 0x5c4dd124);
  Step<F2>(c1, d1, a1, b1, x[13],  8, 0x5a827999);  Step<F3>(c2, d2, a2, b2, x[ 3], 15, 0x5c4dd124);
  Step<F2>(b1, c1, d1, a1, x[ 1], 13, 0x5a827999);  Step<F3>(b2, c2, d2, a2, x[ 7],  7, 0x5c4dd124);
  Step<F2>(a1, b1, c1, d1, x[10], 11, 0x5a827999);  Step<F3>(a2, b2, c2, d2, x[ 0], 12, 0x5c4dd124);
  Step<F2>(d1, a1, b1, c1, x[ 6],  9, 0x5a827999);  Step<F3>(d2, a2, b2, c2, x[13],  8, 0x5c4dd124);
  Step<F2>(c1, d1, a1, b1, x[15],  7, 0x5a827999);  Step<F3>(c2, d2, a2, b2, x[ 5],  9, 0x5c4dd124);
  Step<F2>(b1, c1, d1, a1, x[ 3], 15, 0x5a827999);  Step<F3>(b2, c2, d2, a2, x[10], 11, 0x5c4dd124);
  Step<F2>(a1, b1, c1, d1, x[12],  7, 0x5a827999);  Step<F3>(a2, b2, c2, d2, x[14],  7, 0x5c4dd124);
  Step<F2>(d1, a1, b1, c1, x[ 0], 12, 0x5a827999);  Step<F3>(d2, a2, b2, c2, x[15],  7, 0x5c4dd124);
  Step<F2>(c1, d1, a1, b1, x[ 9], 15, 0x5a827999);  Step<F3>(c2, d2, a2, b2, x[ 8], 12, 0x5c4dd124);
  Step<F2>(b1, c1, d1, a1, x[ 5],  9, 0x5a827999);  Step<F3>(b2, c2, d2, a2, x[12],  7, 0x5c4dd124);
  Step<F2>(a1, b1, c1, d1, x[ 2], 11, 0x5a827999);  Step<F3>(a2, b2, c2, d2, x[ 4],  6, 0x5c4dd124);
  Step<F2>(d1, a1, b1, c1, x[14],  7, 0x5a827999);  Step<F3>(d2, a2, b2, c2, x[ 9], 15, 0x5c4dd124);
  Step<F2>(c1, d1, a1, b1, x[11], 13, 0x5a827999);  Step<F3>(c2, d2, a2, b2, x[ 1], 13, 0x5c4dd124);
  Step<F2>(b1, c1, d1, a1, x[ 8], 12, 0x5a827999);  Step<F3>(b2, c2, d2, a2, x[ 2], 11, 0x5c4dd124);
}

template <typename W, typename MessageWords>
VARNOCK_FORCE_INLINE
void Round3(W (&lineWords)[8], const MessageWords& x) {
  auto& [a1, b1, c1, d1, a2, b2, c2, d2] = lineWords;
  // The left line                                  The right line
  Step<F3>(a1, b1, c1, d1, x[ 3], 11, 0x6ed9eba1);  Step<F2>(a2, b2, c2, d2, x[15],  9, 0x6d703ef3);
  Step<F3>(d1, a1, b1, c1, x[10], 13, 0x6ed9eba1);  Step<F2>(d2, a2, b2, c2, x[ 5],  7, 0x6d703ef3);
  Step<F3>(c1, d1, a1, b1, x[14],  6, 0x6ed9eba1);  Step<F2>(c2, d2, a2, b2, x[ 1], 15, 0x6d703ef3);
  Step<F3>(b1, c1, d1, a1, x[ 4],  7, 0x6ed9eba1);  Step<F2>(b2, c2, d2, a2, x[ 3], 11, 0x6d703ef3);
  Step<F3>(a1, b1, c1, d1, x[ 9], 14, 0x6ed9eba1);  Step<F2>(a2, b2, c2, d2, x[ 7],  8, 0x6d703ef3);
  Step<F3>(d1, a1, b1, c1, x[15],  9, 0x6ed9eba1);  Step<F2>(d2, a2, b2, c2, x[14],  6, 0x6d703ef3);
  Step<F3>(c1, d1, a1, b1, x[ 8], 13, 0x6ed9eba1);  Step<F2>(c2, d2, a2, b2, x[ 6],  6, 0x6d703ef3);
  Step<F3>(b1, c1, d1, a1, x[ 1], 15, 0x6ed9eba1);  Step<F2>(b2, c2, d2, a2, x[ 9], 14, 0x6d703ef3);
  Step<F3>(a1, b1, c1, d1, x[ 2], 14, 0x6ed9eba1);  Step<F2>(a2, b2, c2, d2, x[11], 12, 0x6d703ef3);
  Step<F3>(d1, a1, b1, c1, x[ 7],  8, 0x6ed9eba1);  Step<F2>(d2, a2, b2, c2, x[ 8], 13, 0x6d703ef3);
  Step<F3>(c1, d1, a1, b1, x[ 0], 13, 0x6ed9eba1);  Step<F2>(c2, d2, a2, b2, x[12],  5, 0x6d703ef3);
  Step<F3>(b1, c1, d1, a1, x[ 6],  6, 0x6ed9eba1);  Step<F2>(b2, c2, d2, a2, x[ 2], 14, 0x6d703ef3);
  Step<F3>(a1, b1, c1, d1, x[13],  5, 0x6ed9eba1);  Step<F2>(a2, b2, c2, d2, x[10], 13, 0x6d703ef3);
  Step<F3>(d1, a1, b1, c1, x[11], 12, 0x6ed9eba1);  Step<F2>(d2, a2, b2, c2, x[ 0], 13, 0x6d703ef3);
  Step<F3>(c1, d1, a1, b1, x[ 5],  7, 0x6ed9eba1);  Step<F2>(c2, d2, a2, b2, x[ 4],  7, 0x6d703ef3);
  Step<F3>(b1, c1, d1, a1, x[12],  5, 0x6ed9eba1);  Step<F2>(b2, c2, d2, a2, x[13],  5, 0x6d703ef3);
}

template <typename W, typename MessageWords>
VARNOCK_FORCE_INLINE
void Round4(W (&lineWords)[8], const MessageWords& x) {
  auto& [a1, b1, c1, d1, a2, b2, c2, d2] = lineWords;
  // The left line                                  The right line
  Step<F4>(a1, b1, c1, d1, x[ 1], 11, 0x8f1bbcdc);  Step<F1>(a2, b2, c2, d2, x[ 8], 15, 0x00000000);
  Step<F4>(d1, a1, b1, c1, x[ 9], 12, 0x8f1bbcdc);  Step<F1>(d2, a2, b2, c2, x[ 6],  5, 0x00000000);
  Step<F4>(c1, d1, a1, b1, x[11], 14, 0x8f1bbcdc);  Step<F1>(c2, d2, a2, b2, x[ 4],  8, 0x00000000);
  Step<F4>(b1, c1, d1, a1, x[10], 15, 0x8f1bbcdc);  Step<F1>(b2, c2, d2, a2, x[ 1], 11, 0x00000000);
  Step<F4>(a1, b1, c1, d1, x[ 0], 14, 0x8f1bbcdc);  Step<F1>(a2, b2, c2, d2, x[ 3], 14, 0x00000000);
  Step<F4>(d1, a1, b1, c1, x[ 8], 15, 0x8f1bbcdc);  Step<F1>(d2, a2, b2, c2, x[11], 14, 0x00000000);
  Step<F4>(c1, d1, a1, b1, x[12],  9, 0x8f1bbcdc);  Step<F1>(c2, d2, a2, b2, x[15],  6, 0x00000000);
  Step<F4>(b1, c1, d1, a1, x[ 4],  8, 0x8f1bbcdc);  Step<F1>(b2, c2, d2, a2, x[ 0], 14, 0x00000000);
  Step<F4>(a1, b1, c1, d1, x[13],  9, 0x8f1bbcdc);  Step<F1>(a2, b2, c2, d2, x[ 5],  6, 0x00000000);
  Step<F4>(d1, a1, b1, c1, x[ 3], 14, 0x8f1bbcdc);  Step<F1>(d2, a2, b2, c2, x[12],  9, 0x00000000);
  Step<F4>(c1, d1, a1, b1, x[ 7],  5, 0x8f1bbcdc);  Step<F1>(c2, d2, a2, b2, x[ 2], 12, 0x00000000);
  Step<F4>(b1, c1, d1, a1, x[15],  6, 0x8f1bbcdc);  Step<F1>(b2, c2, d2, a2, x[13],  9, 0x00000000);
  Step<F4>(a1, b1, c1, d1, x[14],  8, 0x8f1bbcdc);  Step<F1>(a2, b2, c2, d2, x[ 9], 12, 0x00000000);
  Step<F4>(d1, a1, b1, c1, x[ 5],  6, 0x8f1bbcdc);  Step<F1>(d2, a2, b2, c2, x[ 7],  5, 0x00000000);
  Step<F4>(c1, d1, a1, b1, x[ 6],  5, 0x8f1bbcdc);  Step<F1>(c2, d2, a2, b2, x[10], 15, 0x00000000);
  Step<F4>(b1, c1, d1, a1, x[ 2], 12, 0x8f1bbcdc);  Step<F1>(b2, c2, d2, a2, x[14],  8, 0x00000000);
}

// The two lines meet crosswise in the chaining words.
template <typename W>
VARNOCK_FORCE_INLINE
void Ripemd128Meet(W* h, const W (&lineWords)[8]) {
  const auto& [a1, b1, c1, d1, a2, b2, c2, d2] = lineWords;
  const W t = h[1] + c1 + d2;
  h[1] = h[2] + d1 + a2;
  h[2] = h[3] + a1 + b2;
  h[3] = h[0] + b1 + c2;
  h[0] = t;
}

// The block with the rounds inline.
template <typename W, typename MessageWords>
VARNOCK_FORCE_INLINE
void Ripemd128Block(W* h, const MessageWords& x) {
  W lineWords[8] = {h[0], h[1], h[2], h[3], h[0], h[1], h[2], h[3]};
  Round1(lineWords, x);
  Round2(lineWords, x);
  Round3(lineWords, x);
  Round4(lineWords, x);
  Ripemd128Meet(h, lineWords);
}

// ==== RIPEMD-160: the block ================================================

// Each line's steps run one after the other, but the two lines are
// independent until they meet: step i of the left line and step i of the
// right line stand side by side, so that the processor works on both.
template <typename W, typename MessageWords>
VARNOCK_FORCE_INLINE
void Ripemd160Block(W* h, const MessageWords& x) {
  W a1 = h[0], b1 = h[1], c1 = h[2], d1 = h[3], e1 = h[4];
  W a2 = h[0], b2 = h[1], c2 = h[2], d2 = h[3], e2 = h[4];

  // The left line                                      The right line
  Step<F1>(a1, b1, c1, d1, e1, x[ 0], 11, 0x00000000);  Step<F5>(a2, b2, c2, d2, e2, x[ 5],  8, 0x50a28be6);
  Step<F1>(e1, a1, b1, c1, d1, x[ 1], 14, 0x00000000);  Step<F5>(e2, a2, b2, c2, d2, x[14],  9, 0x50a28be6);
  Step<F1>(d1, e1, a1, b1, c1, x[ 2], 15, 0x00000000);  Step<F5>(d2, e2, a2, b2, c2, x[ 7],  9, 0x50a28be6);
  Step<F1>(c1, d1, e1, a1, b1, x[ 3], 12, 0x00000000);  Step<F5>(c2, d2, e2, a2, b2, x[ 0], 11, 0x50a28be6);
  Step<F1>(b1, c1, d1, e1, a1, x[ 4],  5, 0x00000000);  Step<F5>(b2, c2, d2, e2, a2, x[ 9], 13, 0x50a28be6);
  Step<F1>(a1, b1, c1, d1, e1, x[ 5],  8, 0x00000000);  Step<F5>(a2, b2, c2, d2, e2, x[ 2], 15, 0x50a28be6);
  Step<F1>(e1, a1, b1, c1, d1, x[ 6],  7, 0x00000000);  Step<F5>(e2, a2, b2, c2, d2, x[11], 15, 0x50a28be6);
  Step<F1>(d1, e1, a1, b1, c1, x[ 7],  9, 0x00000000);  Step<F5>(d2, e2, a2, b2, c2, x[ 4],  5, 0x50a28be6);
  Step<F1>(c1, d1, e1, a1, b1, x[ 8], 11, 0x00000000);  Step<F5>(c2, d2, e2, a2, b2, x[13],  7, 0x50a28be6);
  Step<F1>(b1, c1, d1, e1, a1, x[ 9], 13, 0x00000000);  Step<F5>(b2, c2, d2, e2, a2, x[ 6],  7, 0x50a28be6);
  Step<F1>(a1, b1, c1, d1, e1, x[10], 14, 0x00000000);  Step<F5>(a2, b2, c2, d2, e2, x[15],  8, 0x50a28be6);
  Step<F1>(e1, a1, b1, c1, d1, x[11], 15, 0x00000000);  Step<F5>(e2, a2, b2, c2, d2, x[ 8], 11, 0x50a28be6);
  Step<F1>(d1, e1, a1, b1, c1, x[12],  6, 0x00000000);  Step<F5>(d2, e2, a2, b2, c2, x[ 1], 14, 0x50a28be6);
  Step<F1>(c1, d1, e1, a1, b1, x[13],  7, 0x00000000);  Step<F5>(c2, d2, e2, a2, b2, x[10], 14, 0x50a28be6);
  Step<F1>(b1, c1, d1, e1, a1, x[14],  9, 0x00000000);  Step<F5>(b2, c2, d2, e2, a2, x[ 3], 12, 0x50a28be6);
  Step<F1>(a1, b1, c1, d1, e1, x[15],  8, 0x00000000);  Step<F5>(a2, b2, c2, d2, e2, x[12],  6, 0x50a28be6);

  Step<F2>(e1, a1, b1, c1, d1, x[ 7],  7, 0x5a827999);  Step<F4>(e2, a2, b2, c2, d2, x[ 6],  9, 0x5c4dd124);
  Step<F2>(d1, e1, a1, b1, c1, x[ 4],  6, 0x5a827999);  Step<F4>(d2, e2, a2, b2, c2, x[11], 13, 0x5c4dd124);
  Step<F2>(c1, d1, e1, a1, b1, x[13],  8, 0x5a827999);  Step<F4>(c2, d2, e2, a2, b2, x[ 3], 15, 0x5c4dd124);
  Step<F2>(b1, c1, d1, e1, a1, x[ 1], 13, 0x5a827999);  Step<F4>(b2, c2, d2, e2, a2, x[ 7],  7, 0x5c4dd124);
  Step<F2>(a1, b1, c1, d1, e1, x[10], 11, 0x5a827999);  Step<F4>(a2, b2, c2, d2, e2, x[ 0], 12, 0x5c4dd124);
  Step<F2>(e1, a1, b1, c1, d1, x[ 6],  9, 0x5a827999);  Step<F4>(e2, a2, b2, c2, d2, x[13],  8, 0x5c4dd124);
  Step<F2>(d1, e1, a1, b1, c1, x[15],  7, 0x5a827999);  Step<F4>(d2, e2, a2, b2, c2, x[ 5],  9, 0x5c4dd124);
  Step<F2>(c1, d1, e1, a1, b1, x[ 3], 15, 0x5a827999);  Step<F4>(c2, d2, e2, a2, b2, x[10], 11, 0x5c4dd124);
  Step<F2>(b1, c1, d1, e1, a1, x[12],  7, 0x5a827999);  Step<F4>(b2, c2, d2, e2, a2, x[14],  7, 0x5c4dd124);
  Step<F2>(a1, b1, c1, d1, e1, x[ 0], 12, 0x5a827999);  Step<F4>(a2, b2, c2, d2, e2, x[15],  7, 0x5c4dd124);
  Step<F2>(e1, a1, b1, c1, d1, x[ 9], 15, 0x5a827999);  Step<F4>(e2, a2, b2, c2, d2, x[ 8], 12, 0x5c4dd124);
  Step<F2>(d1, e1, a1, b1, c1, x[ 5],  9, 0x5a827999);  Step<F4>(d2, e2, a2, b2, c2, x[12],  7, 0x5c4dd124);
  Step<F2>(c1, d1, e1, a1, b1, x[ 2], 11, 0x5a827999);  Step<F4>(c2, d2, e2, a2, b2, x[ 4],  6, 0x5c4dd124);
  Step<F2>(b1, c1, d1, e1, a1, x[14],  7, 0x5a827999);  Step<F4>(b2, c2, d2, e2, a2, x[ 9], 15, 0x5c4dd124);
  Step<F2>(a1, b1, c1, d1, e1, x[11], 13, 0x5a827999);  Step<F4>(a2, b2, c2, d2, e2, x[ 1], 13, 0x5c4dd124);
  Step<F2>(e1, a1, b1, c1, d1, x[ 8], 12, 0x5a827999);  Step<F4>(e2, a2, b2, c2, d2, x[ 2], 11, 0x5c4dd124);

  Step<F3>(d1, e1, a1, b1, c1, x[ 3], 11, 0x6ed9eba1);  Step<F3>(d2, e2, a2, b2, c2, x[15],  9, 0x6d703ef3);
  Step<F3>(c1, d1, e1, a1, b1, x[10], 13, 0x6ed9eba1);  Step<F3>(c2, d2, e2, a2, b2, x[ 5],  7, 0x6d703ef3);
  Step<F3>(b1, c1, d1, e1, a1, x[14],  6, 0x6ed9eba1);  Step<F3>(b2, c2, d2, e2, a2, x[ 1], 15, 0x6d703ef3);
  Step<F3>(a1, b1, c1, d1, e1, x[ 4],  7, 0x6ed9eba1);  Step<F3>(a2, b2, c2, d2, e2, x[ 3], 11, 0x6d703ef3);
  Step<F3>(e1, a1, b1, c1, d1, x[ 9], 14, 0x6ed9eba1);  Step<F3>(e2, a2, b2, c2, d2, x[ 7],  8, 0x6d703ef3);
  Step<F3>(d1, e1, a1, b1, c1, x[15],  9, 0x6ed9eba1);  Step<F3>(d2, e2, a2, b2, c2, x[14],  6, 0x6d703ef3);
  Step<F3>(c1, d1, e1, a1, b1, x[ 8], 13, 0x6ed9eba1);  Step<F3>(c2, d2, e2, a2, b2, x[ 6],  6, 0x6d703ef3);
  Step<F3>(b1, c1, d1, e1, a1, x[ 1], 15, 0x6ed9eba1);  Step<F3>(b2, c2, d2, e2, a2, x[ 9], 14, 0x6d703ef3);
  Step<F3>(a1, b1, c1, d1, e1, x[ 2], 14, 0x6ed9eba1);  Step<F3>(a2, b2, c2, d2, e2, x[11], 12, 0x6d703ef3);
  Step<F3>(e1, a1, b1, c1, d1, x[ 7],  8, 0x6ed9eba1);  Step<F3>(e2, a2, b2, c2, d2, x[ 8], 13, 0x6d703ef3);
  Step<F3>(d1, e1, a1, b1, c1, x[ 0], 13, 0x6ed9eba1);  Step<F3>(d2, e2, a2, b2, c2, x[12],  5, 0x6d703ef3);
  Step<F3>(c1, d1, e1, a1, b1, x[ 6],  6, 0x6ed9eba1);  Step<F3>(c2, d2, e2, a2, b2, x[ 2], 14, 0x6d703ef3);
  Step<F3>(b1, c1, d1, e1, a1, x[13],  5, 0x6ed9eba1);  Step<F3>(b2, c2, d2, e2, a2, x[10], 13, 0x6d703ef3);
  Step<F3>(a1, b1, c1, d1, e1, x[11], 12, 0x6ed9eba1);  Step<F3>(a2, b2, c2, d2, e2, x[ 0], 13, 0x6d703ef3);
  Step<F3>(e1, a1, b1, c1, d1, x[ 5],  7, 0x6ed9eba1);  Step<F3>(e2, a2, b2, c2, d2, x[ 4],  7, 0x6d703ef3);
  Step<F3>(d1, e1, a1, b1, c1, x[12],  5, 0x6ed9eba1);  Step<F3>(d2, e2, a2, b2, c2, x[13],  5, 0x6d703ef3);

  Step<F4>(c1, d1, e1, a1, b1, x[ 1], 11, 0x8f1bbcdc);  Step<F2>(c2, d2, e2, a2, b2, x[ 8], 15, 0x7a6d76e9);
  Step<F4>(b1, c1, d1, e1, a1, x[ 9], 12, 0x8f1bbcdc);  Step<F2>(b2, c2, d2, e2, a2, x[ 6],  5, 0x7a6d76e9);
  Step<F4>(a1, b1, c1, d1, e1, x[11], 14, 0x8f1bbcdc);  Step<F2>(a2, b2, c2, d2, e2, x[ 4],  8, 0x7a6d76e9);
  Step<F4>(e1, a1, b1, c1, d1, x[10], 15, 0x8f1bbcdc);  Step<F2>(e2, a2, b2, c2, d2, x[ 1], 11, 0x7a6d76e9);
  Step<F4>(d1, e1, a1, b1, c1, x[ 0], 14, 0x8f1bbcdc);  Step<F2>(d2, e2, a2, b2, c2, x[ 3], 14, 0x7a6d76e9);
  Step<F4>(c1, d1, e1, a1, b1, x[ 8], 15, 0x8f1bbcdc);  Step<F2>(c2, d2, e2, a2, b2, x[11], 14, 0x7a6d76e9);
  Step<F4>(b1, c1, d1, e1, a1, x[12],  9, 0x8f1bbcdc);  Step<F2>(b2, c2, d2, e2, a2, x[15],  6, 0x7a6d76e9);
  Step<F4>(a1, b1, c1, d1, e1, x[ 4],  8, 0x8f1bbcdc);  Step<F2>(a2, b2, c2, d2, e2, x[ 0], 14, 0x7a6d76e9);
  Step<F4>(e1, a1, b1, c1, d1, x[13],  9, 0x8f1bbcdc);  Step<F2>(e2, a2, b2, c2, d2, x[ 5],  6, 0x7a6d76e9);
  Step<F4>(d1, e1, a1, b1, c1, x[ 3], 14, 0x8f1bbcdc);  Step<F2>(d2, e2, a2, b2, c2, x[12],  9, 0x7a6d76e9);
  Step<F4>(c1, d1, e1, a1, b1, x[ 7],  5, 0x8f1bbcdc);  Step<F2>(c2, d2, e2, a2, b2, x[ 2], 12, 0x7a6d76e9);
  Step<F4>(b1, c1, d1, e1, a1, x[15],  6, 0x8f1bbcdc);  Step<F2>(b2, c2, d2, e2, a2, x[13],  9, 0x7a6d76e9);
  Step<F4>(a1, b1, c1, d1, e1, x[14],  8, 0x8f1bbcdc);  Step<F2>(a2, b2, c2, d2, e2, x[ 9], 12, 0x7a6d76e9);
  Step<F4>(e1, a1, b1, c1, d1, x[ 5],  6, 0x8f1bbcdc);  Step<F2>(e2, a2, b2, c2, d2, x[ 7],  5, 0x7a6d76e9);
  Step<F4>(d1, e1, a1, b1, c1, x[ 6],  5, 0x8f1bbcdc);  Step<F2>(d2, e2, a2, b2, c2, x[10], 15, 0x7a6d76e9);
  Step<F4>(c1, d1, e1, a1, b1, x[ 2], 12, 0x8f1bbcdc);  Step<F2>(c2, d2, e2, a2, b2, x[14],  8, 0x7a6d76e9);

  Step<F5>(b1, c1, d1, e1, a1, x[ 4],  9, 0xa953fd4e);  Step<F1>(b2, c2, d2, e2, a2, x[12],  8, 0x00000000);
  Step<F5>(a1, b1, c1, d1, e1, x[ 0], 15, 0xa953fd4e);  Step<F1>(a2, b2, c2, d2, e2, x[15],  5, 0x00000000);
  Step<F5>(e1, a1, b1, c1, d1, x[ 5],  5, 0xa953fd4e);  Step<F1>(e2, a2, b2, c2, d2, x[10], 12, 0x00000000);
  Step<F5>(d1, e1, a1, b1, c1, x[ 9], 11, 0xa953fd4e);  Step<F1>(d2, e2, a2, b2, c2, x[ 4],  9, 0x00000000);
  Step<F5>(c1, d1, e1, a1, b1, x[ 7],  6, 0xa953fd4e);  Step<F1>(c2, d2, e2, a2, b2, x[ 1], 12, 0x00000000);
  Step<F5>(b1, c1, d1, e1, a1, x[12],  8, 0xa953fd4e);  Step<F1>(b2, c2, d2, e2, a2, x[ 5],  5, 0x00000000);
  Step<F5>(a1, b1, c1, d1, e1, x[ 2], 13, 0xa953fd4e);  Step<F1>(a2, b2, c2, d2, e2, x[ 8], 14, 0x00000000);
  Step<F5>(e1, a1, b1, c1, d1, x[10], 12, 0xa953fd4e);  Step<F1>(e2, a2, b2, c2, d2, x[ 7],  6, 0x00000000);
  Step<F5>(d1, e1, a1, b1, c1, x[14],  5, 0xa953fd4e);  Step<F1>(d2, e2, a2, b2, c2, x[ 6],  8, 0x00000000);
  Step<F5>(c1, d1, e1, a1, b1, x[ 1], 12, 0xa953fd4e);  Step<F1>(c2, d2, e2, a2, b2, x[ 2], 13, 0x00000000);
  Step<F5>(b1, c1, d1, e1, a1, x[ 3], 13, 0xa953fd4e);  Step<F1>(b2, c2, d2, e2, a2, x[13],  6, 0x00000000);
  Step<F5>(a1, b1, c1, d1, e1, x[ 8], 14, 0xa953fd4e);  Step<F1>(a2, b2, c2, d2, e2, x[14],  5, 0x00000000);
  Step<F5>(e1, a1, b1, c1, d1, x[11], 11, 0xa953fd4e);  Step<F1>(e2, a2, b2, c2, d2, x[ 0], 15, 0x00000000);
  Step<F5>(d1, e1, a1, b1, c1, x[ 6],  8, 0xa953fd4e);  Step<F1>(d2, e2, a2, b2, c2, x[ 3], 13, 0x00000000);
  Step<F5>(c1, d1, e1, a1, b1, x[15],  5, 0xa953fd4e);  Step<F1>(c2, d2, e2, a2, b2, x[ 9], 11, 0x00000000);
  Step<F5>(b1, c1, d1, e1, a1, x[13],  6, 0xa953fd4e);  Step<F1>(b2, c2, d2, e2, a2, x[11], 11, 0x00000000);

  // The two lines meet crosswise in the chaining words.
  const W t = h[1] + c1 + d2;
  h[1] = h[2] + d1 + e2;
  h[2] = h[3] + e1 + a2;
  h[3] = h[4] + a1 + b2;
  h[4] = h[0] + b1 + c2;
  h[0] = t;
}

}  // namespace ripemd

}  // namespace varnock
