// What the digests share: 32- and 64-bit words read and written byte by
// byte (a block may lie at any address, in either byte order), the
// Merkle-Damgard padding, and the two framings that the window's digests
// give it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/compiler.h"
#include "base/text.h"

namespace varnock {

using Word = std::uint32_t;

// The steps and the word loads are forced inline: a compiler
// optimising for size would otherwise make each step a call that passes its
// constants, which is both larger and slower than the step itself.

// The steps of the MD4 family and of SHA are written once for a word type
// W: a Word for one message, or LaneWords (digest/lane_words.h) for many
// messages, one in each lane of a vector. Their Boolean functions are
// therefore generic lambdas, and their rotations RotateLeft and
// RotateRight, which LaneWords overloads. The lambdas are forced inline:
// one left out of line would be built for no instruction set, and take a
// lane kernel's vectors apart.
VARNOCK_FORCE_INLINE constexpr Word RotateLeft(Word x, int s) { return std::rotl(x, s); }
VARNOCK_FORCE_INLINE constexpr Word RotateRight(Word x, int s) { return std::rotr(x, s); }

// ---- Words from bytes and back ----------------------------------------

VARNOCK_FORCE_INLINE constexpr Word LoadLittleEndian32(const unsigned char* p) {
  return Word{p[0]} | Word{p[1]} << 8 | Word{p[2]} << 16 | Word{p[3]} << 24;
}

VARNOCK_FORCE_INLINE constexpr Word LoadBigEndian32(const unsigned char* p) {
  return Word{p[0]} << 24 | Word{p[1]} << 16 | Word{p[2]} << 8 | Word{p[3]};
}

constexpr void StoreLittleEndian32(unsigned char* p, Word v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

constexpr void StoreBigEndian32(unsigned char* p, Word v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

// SHA-3's lanes: the first four bytes are the low half.
VARNOCK_FORCE_INLINE constexpr std::uint64_t LoadLittleEndian64(const unsigned char* p) {
  return std::uint64_t{LoadLittleEndian32(p + 4)} << 32 | LoadLittleEndian32(p);
}

// SHA-512's words: the first four bytes are the high half.
VARNOCK_FORCE_INLINE constexpr std::uint64_t LoadBigEndian64(const unsigned char* p) {
  return std::uint64_t{LoadBigEndian32(p)} << 32 | LoadBigEndian32(p + 4);
}

constexpr void StoreBigEndian64(unsigned char* p, std::uint64_t v) {
  StoreBigEndian32(p, static_cast<Word>(v >> 32));
  StoreBigEndian32(p + 4, static_cast<Word>(v));
}

// The sixteen little-endian (or big-endian) message words of a block, read where the block
// lies: x[k] is word k, so a step line can name its word as in the standard.
struct LittleEndianWords {
  const unsigned char* block;
  VARNOCK_FORCE_INLINE constexpr Word operator[](std::size_t k) const {
    return LoadLittleEndian32(block + 4 * k);
  }
};

struct BigEndianWords {
  const unsigned char* block;
  VARNOCK_FORCE_INLINE constexpr Word operator[](std::size_t k) const {
    return LoadBigEndian32(block + 4 * k);
  }
};

// The texts are 8-bit characters; the digests read them as byte values.
inline const unsigned char* Bytes(const char* text) {
  return reinterpret_cast<const unsigned char*>(text);
}
inline unsigned char* Bytes(char* text) { return reinterpret_cast<unsigned char*>(text); }

// ---- The Merkle-Damgard padding ----------------------------------------

enum class LengthOrder { BigEndian, LittleEndian };

// Pads the last tailSize bytes of a message of length bytes, which lie at
// tail, as the MD4 family and SHA-2 do: 0x80, zero bytes, and the bit count
// in the last lengthBytes bytes (8 for 64-byte blocks, 16 for SHA-512's
// 128-byte blocks, whose count's high half is zero here). Returns how many
// blocks the padded tail takes, 1 or 2; tail must have room for them.
template <LengthOrder order, std::size_t blockSize = 64, std::size_t lengthBytes = 8>
std::size_t PadTail(unsigned char* tail, std::size_t tailSize, std::uint64_t length) {
  const std::size_t blocks = tailSize < blockSize - lengthBytes ? 1 : 2;
  const std::size_t lengthField = blockSize * blocks - lengthBytes;
  tail[tailSize] = 0x80;
  std::memset(tail + tailSize + 1, 0, lengthField + lengthBytes - tailSize - 1);
  const std::uint64_t bits = length * 8;
  const auto low = static_cast<std::uint32_t>(bits);
  const auto high = static_cast<std::uint32_t>(bits >> 32);
  if constexpr (order == LengthOrder::BigEndian) {
    unsigned char* const field = tail + blockSize * blocks - 8;  // the low 64 bits end the block
    StoreBigEndian32(field, high);
    StoreBigEndian32(field + 4, low);
  } else {
    StoreLittleEndian32(tail + lengthField, low);
    StoreLittleEndian32(tail + lengthField + 4, high);
  }
  return blocks;
}

// ---- Padding in place: MD4, MD5, RIPEMD-128, RIPEMD-160 -------------------

// Compresses one 64-byte block into the chaining words.
using InPlaceCompression = void (*)(Word* chainingWords, const unsigned char* block);

// The whole digest in one call. The message is padded behind the text in
// the caller's buffer (PadTail, the bit count little-endian), so the buffer
// must hold 64 * ceil((n + 9) / 64) bytes. The chaining words stay
// little-endian in the caller's state area between blocks. At the end each
// is byte-reversed there, so that printed as "%.8x" it gives its four
// digest bytes in order, and the words are printed over the text.
template <std::size_t wordCount>
void DigestPaddedInPlace(char* text, std::uint32_t n, char* state,
                         const Word (&initialWords)[wordCount], InPlaceCompression compress) {
  unsigned char* const message = Bytes(text);
  unsigned char* const stateArea = Bytes(state);

  const std::uint32_t wholeBlocks = n / 64;
  const std::size_t paddedLength =
      64 * (wholeBlocks + PadTail<LengthOrder::LittleEndian>(message + 64 * wholeBlocks, n % 64, n));

  for (std::size_t i = 0; i < wordCount; ++i) {
    StoreLittleEndian32(stateArea + 4 * i, initialWords[i]);
  }
  for (std::size_t at = 0; at < paddedLength; at += 64) {
    Word chainingWords[wordCount];
    for (std::size_t i = 0; i < wordCount; ++i) {
      chainingWords[i] = LoadLittleEndian32(stateArea + 4 * i);
    }
    compress(chainingWords, message + at);
    for (std::size_t i = 0; i < wordCount; ++i) {
      StoreLittleEndian32(stateArea + 4 * i, chainingWords[i]);
    }
  }

  Word answer[wordCount];
  for (std::size_t i = 0; i < wordCount; ++i) {
    answer[i] = ByteSwap32(LoadLittleEndian32(stateArea + 4 * i));
    StoreLittleEndian32(stateArea + 4 * i, answer[i]);
  }
  FormatWordsHex(text, answer, static_cast<int>(wordCount));
}

// ---- Tail blocks in a context: SHA-0, SHA-1, SHA-256, RIPEMD-256 ----------

using BlockTransform = void (*)(const unsigned char* block);

// Compresses the whole blocks of the message where they lie in the caller's
// buffer, then the tail blocks in use.
template <typename Context>
void CompressMessage(const Context& context, BlockTransform transform, const char* text) {
  for (std::uint32_t i = 0; i < context.fullBlockCount; ++i) transform(Bytes(text) + 64 * i);
  for (std::uint32_t j = 0; j < context.tailBlockCount; ++j) transform(context.tailBlocks + 64 * j);
}

// The whole blocks of the message are compressed where they lie; only its
// last n mod 64 bytes are copied into the context's tailBlocks, followed by
// the first bytes of the pad pattern (0x80, then zeros) and the 64-bit bit
// count. A remainder of 56 bytes or more leaves no room for the count in
// the first tail block, so a second one is used. Bytes behind the tail
// blocks in use keep what an earlier run left there.
template <LengthOrder order, typename Context>
void PrepareTailBlocks(Context& context, const char* text, std::uint32_t n,
                       const unsigned char (&padPattern)[64]) {
  context.fullBlockCount = n / 64;
  const std::uint32_t rest = n % 64;
  context.tailBlockCount = rest < 56 ? 1 : 2;
  const std::uint32_t lengthField = 64 * context.tailBlockCount - 8;
  std::memcpy(context.tailBlocks, Bytes(text) + 64 * context.fullBlockCount, rest);
  std::memcpy(context.tailBlocks + rest, padPattern, lengthField - rest);
  context.bitCountLow = n << 3;
  context.bitCountHigh = n >> 29;
  unsigned char* const field = context.tailBlocks + lengthField;
  if constexpr (order == LengthOrder::BigEndian) {
    StoreBigEndian32(field, context.bitCountHigh);
    StoreBigEndian32(field + 4, context.bitCountLow);
  } else {
    StoreLittleEndian32(field, context.bitCountLow);
    StoreLittleEndian32(field + 4, context.bitCountHigh);
  }
}

}  // namespace varnock
