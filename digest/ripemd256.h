// RIPEMD-256: the two lines of RIPEMD-128, each on four chaining words of
// its own, exchanging one pair of working words after every round. Framed
// like the SHA digests: whole 64-byte blocks are compressed where they lie
// in the caller's buffer, and only the last part of the message is copied
// into the context and padded there.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

struct Ripemd256Context {
  unsigned char tailBlocks[128];
  std::uint32_t tailBlockCount;  // 1, or 2 when the bit count did not fit
  std::uint32_t state[8];        // h0 to h7
  std::uint32_t lineWords[8];    // A, B, C, D, then A', B', C', D' of the block in work
  std::uint32_t bitCountLow;
  std::uint32_t bitCountHigh;
  std::uint32_t fullBlockCount;  // n div 64
};

extern Ripemd256Context Ripemd256;

// The digest of the n bytes at text, written over text[0..64] as 64
// lower-case hexadecimal digits and a terminating zero byte.
void Ripemd256Digest(char* text, std::uint32_t n);

void Ripemd256Init();
void Ripemd256PrepareTail(const char* text, std::uint32_t n);
void Ripemd256Transform(const unsigned char* block);

// The same on a context of the caller's, for messages given in pieces:
// Init sets state, Compress adds blockCount whole 64-byte blocks to it.
void Ripemd256Init(Ripemd256Context& context);
void Ripemd256Compress(Ripemd256Context& context, const unsigned char* blocks,
                       std::size_t blockCount);

}  // namespace varnock
