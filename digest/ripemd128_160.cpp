#include "digest/ripemd128_160.h"

#include <bit>
#include <cstring>
#include <utility>

#include "base/compiler.h"
#include "digest/digest_support.h"

namespace varnock {

namespace {

// ---- Constants ----------------------------------------------------------

constexpr Word Ripemd128Initial[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
constexpr Word Ripemd160Initial[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476,
                                      0xc3d2e1f0};

// ---- Functions ----------------------------------------------------------

// The left line uses them in the order F1 to F5, the right line in reverse
// (RIPEMD-128, with four rounds, from F4 down).
//
// F2 and F4 are in forms equal to (x & y) | (~x & z) and
// (x & z) | (y & ~z): F4's two terms never share a bit, so they may be
// added, and y & ~z joins the step's sum before x, the newest word, is known.
constexpr Word F1(Word x, Word y, Word z) { return x ^ y ^ z; }
constexpr Word F2(Word x, Word y, Word z) { return ((y ^ z) & x) ^ z; }
constexpr Word F3(Word x, Word y, Word z) { return (x | ~y) ^ z; }
constexpr Word F4(Word x, Word y, Word z) { return (x & z) + (y & ~z); }
constexpr Word F5(Word x, Word y, Word z) { return x ^ (y | ~z); }

// ---- The steps ----------------------------------------------------------

// RIPEMD-128: A = (A + f(B, C, D) + X + K) <<< s. The next step takes the
// words in the roles (D, A, B, C) instead of moving them.
template <BooleanFunction f>
VARNOCK_FORCE_INLINE
void Step(Word& a, Word b, Word c, Word d, Word x, int s, Word k) {
  a = std::rotl(a + f(b, c, d) + x + k, s);
}

// RIPEMD-160: A = ((A + f(B, C, D) + X + K) <<< s) + E and C = C <<< 10. The
// next step takes the words in the roles (E, A, B, C, D).
template <BooleanFunction f>
VARNOCK_FORCE_INLINE
void Step(Word& a, Word b, Word& c, Word d, Word e, Word x, int s, Word k) {
  a = std::rotl(a + f(b, c, d) + x + k, s) + e;
  c = std::rotl(c, 10);
}

// ==== RIPEMD-128: the rounds and the block =================================

// In each round step i of the left line and step i of the right line stand
// side by side: the lines are independent until they meet, and the
// processor works on both.
VARNOCK_FORCE_INLINE
void Round1(Word (&lineWords)[8], const LittleEndianWords x) {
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

VARNOCK_FORCE_INLINE
void Round2(Word (&lineWords)[8], const LittleEndianWords x) {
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

VARNOCK_FORCE_INLINE
void Round3(Word (&lineWords)[8], const LittleEndianWords x) {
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

VARNOCK_FORCE_INLINE
void Round4(Word (&lineWords)[8], const LittleEndianWords x) {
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

// The rounds one at a time, for RIPEMD-256 and the one-call digest. They
// run on copies of the working words, which the compiler can keep in
// registers: the block might lie over lineWords for all it knows.
template <void (*round)(Word (&)[8], LittleEndianWords)>
void RoundOnCopies(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  Word words[8];
  std::memcpy(words, lineWords, sizeof words);
  round(words, LittleEndianWords{block});
  std::memcpy(lineWords, words, sizeof words);
}

}  // namespace

void Ripemd128Round1(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  RoundOnCopies<Round1>(lineWords, block);
}
void Ripemd128Round2(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  RoundOnCopies<Round2>(lineWords, block);
}
void Ripemd128Round3(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  RoundOnCopies<Round3>(lineWords, block);
}
void Ripemd128Round4(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  RoundOnCopies<Round4>(lineWords, block);
}

namespace {

// The two lines meet crosswise in the chaining words.
VARNOCK_FORCE_INLINE
void Ripemd128Meet(Word* h, const Word (&lineWords)[8]) {
  const auto& [a1, b1, c1, d1, a2, b2, c2, d2] = lineWords;
  const Word t = h[1] + c1 + d2;
  h[1] = h[2] + d1 + a2;
  h[2] = h[3] + a1 + b2;
  h[3] = h[0] + b1 + c2;
  h[0] = t;
}

void Ripemd128Block(Word* h, const unsigned char* block) {
  std::uint32_t lineWords[8] = {h[0], h[1], h[2], h[3], h[0], h[1], h[2], h[3]};
  Ripemd128Round1(lineWords, block);
  Ripemd128Round2(lineWords, block);
  Ripemd128Round3(lineWords, block);
  Ripemd128Round4(lineWords, block);
  Ripemd128Meet(h, lineWords);
}

// ==== RIPEMD-160: the block ================================================

// Each line's steps run one after the other, but the two lines are
// independent until they meet: step i of the left line and step i of the
// right line stand side by side, so that the processor works on both.
VARNOCK_FORCE_INLINE
void Ripemd160Block(Word* h, const unsigned char* block) {
  const LittleEndianWords x{block};
  Word a1 = h[0], b1 = h[1], c1 = h[2], d1 = h[3], e1 = h[4];
  Word a2 = h[0], b2 = h[1], c2 = h[2], d2 = h[3], e2 = h[4];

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
  const Word t = h[1] + c1 + d2;
  h[1] = h[2] + d1 + e2;
  h[2] = h[3] + e1 + a2;
  h[3] = h[4] + a1 + b2;
  h[4] = h[0] + b1 + c2;
  h[0] = t;
}

// One block at a time, for the one-call digest.
void Ripemd160OneBlock(Word* h, const unsigned char* block) { Ripemd160Block(h, block); }

}  // namespace

// ==== The framing and the answer ===========================================

void Ripemd128Digest(char* text, std::uint32_t n, char* state) {
  DigestPaddedInPlace(text, n, state, Ripemd128Initial, Ripemd128Block);
}

void Ripemd160Digest(char* text, std::uint32_t n, char* state) {
  DigestPaddedInPlace(text, n, state, Ripemd160Initial, Ripemd160OneBlock);
}

void Ripemd128Init(std::uint32_t* chainingWords) {
  std::memcpy(chainingWords, Ripemd128Initial, sizeof Ripemd128Initial);
}

void Ripemd160Init(std::uint32_t* chainingWords) {
  std::memcpy(chainingWords, Ripemd160Initial, sizeof Ripemd160Initial);
}

// The chaining words stay in registers from block to block, and the rounds
// run inline.
void Ripemd128Compress(std::uint32_t* chainingWords, const unsigned char* blocks,
                       std::size_t blockCount) {
  Word h[4];
  std::memcpy(h, chainingWords, sizeof h);
  for (; blockCount > 0; --blockCount, blocks += 64) {
    const LittleEndianWords x{blocks};
    Word lineWords[8] = {h[0], h[1], h[2], h[3], h[0], h[1], h[2], h[3]};
    Round1(lineWords, x);
    Round2(lineWords, x);
    Round3(lineWords, x);
    Round4(lineWords, x);
    Ripemd128Meet(h, lineWords);
  }
  std::memcpy(chainingWords, h, sizeof h);
}

// RIPEMD-256 runs the same rounds inline, each line on four chaining words
// of its own; after each round the lines exchange one pair of working
// words (A after round 1, B after 2, C after 3, D after 4).
void Ripemd256CompressBlocks(std::uint32_t (&chainingWords)[8], const unsigned char* blocks,
                             std::size_t blockCount) {
  Word h[8];
  std::memcpy(h, chainingWords, sizeof h);
  for (; blockCount > 0; --blockCount, blocks += 64) {
    const LittleEndianWords x{blocks};
    Word lineWords[8];
    std::memcpy(lineWords, h, sizeof lineWords);
    Round1(lineWords, x);
    std::swap(lineWords[0], lineWords[4]);
    Round2(lineWords, x);
    std::swap(lineWords[1], lineWords[5]);
    Round3(lineWords, x);
    std::swap(lineWords[2], lineWords[6]);
    Round4(lineWords, x);
    std::swap(lineWords[3], lineWords[7]);
    for (std::size_t i = 0; i < 8; ++i) h[i] += lineWords[i];
  }
  std::memcpy(chainingWords, h, sizeof h);
}

// The chaining words stay in registers from block to block.
void Ripemd160Compress(std::uint32_t* chainingWords, const unsigned char* blocks,
                       std::size_t blockCount) {
  Word h[5];
  std::memcpy(h, chainingWords, sizeof h);
  for (; blockCount > 0; --blockCount, blocks += 64) Ripemd160Block(h, blocks);
  std::memcpy(chainingWords, h, sizeof h);
}

}  // namespace varnock
