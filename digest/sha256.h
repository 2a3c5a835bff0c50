// SHA-256 (FIPS 180-2), framed like SHA-0 and SHA-1: whole 64-byte blocks
// are compressed where they lie in the caller's buffer, and only the last
// part of the message is copied into the context and padded there.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

struct Sha256Context {
  std::uint32_t schedule[64];  // W0 to W63 of the block in work
  unsigned char tailBlocks[128];
  std::uint32_t tailBlockCount;  // 1, or 2 when the bit count did not fit
  std::uint32_t state[8];        // H0 to H7, and a to h during a block
  std::uint32_t savedState[8];   // H0 to H7 as the block in work found them
  std::uint32_t bitCountLow;
  std::uint32_t bitCountHigh;
  std::uint32_t fullBlockCount;  // n div 64
};

extern Sha256Context Sha256;

// The digest of the n bytes at text, written over text[0..64] as 64
// lower-case hexadecimal digits and a terminating zero byte.
void Sha256Digest(char* text, std::uint32_t n);

void Sha256Init();
void Sha256PrepareTail(const char* text, std::uint32_t n);
void Sha256Transform(const unsigned char* block);

// The same on a context of the caller's, for messages given in pieces:
// Init sets state, Compress adds blockCount whole 64-byte blocks to it.
void Sha256Init(Sha256Context& context);
void Sha256Compress(Sha256Context& context, const unsigned char* blocks, std::size_t blockCount);

// SHA-224 (FIPS 180-4) is SHA-256 from other initial words, answering with
// the first seven words of the state: Init for Sha256Compress
// (digest/sha224.cpp).
void Sha224Init(Sha256Context& context);

}  // namespace varnock
