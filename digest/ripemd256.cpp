#include "digest/ripemd256.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "base/text.h"
#include "digest/digest_support.h"
#include "digest/ripemd128_160.h"

namespace varnock {

Ripemd256Context Ripemd256;

namespace {

// ---- Constants ----------------------------------------------------------

// h0 to h3 are RIPEMD-128's, h4 to h7 the right line's own.
constexpr Word InitialState[8] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476,
                                  0x76543210, 0xfedcba98, 0x89abcdef, 0x01234567};

constexpr unsigned char PadPattern[64] = {0x80};

}  // namespace

// ---- The block ----------------------------------------------------------

// RIPEMD-128's rounds and steps; after each round the lines exchange one
// pair of working words (A after round 1, B after 2, C after 3, D after 4),
// and each line is added to its own chaining words, not mixed. One block
// at a time, for the one-call digest; Ripemd256CompressBlocks does the same
// with the rounds inline, for many blocks.
void Ripemd256Transform(const unsigned char* block) {
  std::uint32_t (&w)[8] = Ripemd256.lineWords;
  std::memcpy(w, Ripemd256.state, sizeof w);
  Ripemd128Round1(w, block);
  std::swap(w[0], w[4]);
  Ripemd128Round2(w, block);
  std::swap(w[1], w[5]);
  Ripemd128Round3(w, block);
  std::swap(w[2], w[6]);
  Ripemd128Round4(w, block);
  std::swap(w[3], w[7]);
  for (std::size_t i = 0; i < 8; ++i) Ripemd256.state[i] += w[i];
}

void Ripemd256Compress(Ripemd256Context& context, const unsigned char* blocks,
                       std::size_t blockCount) {
  Ripemd256CompressBlocks(context.state, blocks, blockCount);
}

// ---- The framing --------------------------------------------------------

void Ripemd256Init(Ripemd256Context& context) {
  std::memcpy(context.state, InitialState, sizeof context.state);
}

void Ripemd256Init() { Ripemd256Init(Ripemd256); }

void Ripemd256PrepareTail(const char* text, std::uint32_t n) {
  PrepareTailBlocks<LengthOrder::LittleEndian>(Ripemd256, text, n, PadPattern);
}

// ---- The answer ---------------------------------------------------------

void Ripemd256Digest(char* text, std::uint32_t n) {
  Ripemd256Init();
  Ripemd256PrepareTail(text, n);
  CompressMessage(Ripemd256, Ripemd256Transform, text);
  // Byte-reversed, each word prints as its four digest bytes in order.
  for (std::uint32_t& word : Ripemd256.state) word = ByteSwap32(word);
  FormatWordsHex(text, Ripemd256.state, 8);
}

}  // namespace varnock
