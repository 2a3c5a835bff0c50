// SHA-0 (FIPS 180) and SHA-1 (FIPS 180-1). Whole 64-byte blocks are
// compressed where they lie in the caller's buffer; only the last part of
// the message is copied into the context and padded there.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

struct ShaContext {
  std::uint32_t schedule[80];  // W0 to W79 of the block in work
  unsigned char tailBlocks[128];
  std::uint32_t tailBlockCount;  // 1, or 2 when the bit count did not fit
  std::uint32_t state[5];        // H0 to H4, and a to e during a block
  std::uint32_t savedState[5];   // H0 to H4 as the block in work found them
  std::uint32_t bitCountLow;
  std::uint32_t bitCountHigh;
  std::uint32_t fullBlockCount;  // n div 64
};

// One context for each digest.
extern ShaContext Sha0;
extern ShaContext Sha1;

// The digest of the n bytes at text, written over text[0..40] as 40
// lower-case hexadecimal digits and a terminating zero byte.
void Sha0Digest(char* text, std::uint32_t n);
void Sha1Digest(char* text, std::uint32_t n);

void Sha0Init();
void Sha1Init();
void Sha0PrepareTail(const char* text, std::uint32_t n);
void Sha1PrepareTail(const char* text, std::uint32_t n);
void Sha0Transform(const unsigned char* block);
void Sha1Transform(const unsigned char* block);

// The same on a context of the caller's, for messages given in pieces:
// Init sets state, Compress adds blockCount whole 64-byte blocks to it.
void Sha0Init(ShaContext& context);
void Sha1Init(ShaContext& context);
void Sha0Compress(ShaContext& context, const unsigned char* blocks, std::size_t blockCount);
void Sha1Compress(ShaContext& context, const unsigned char* blocks, std::size_t blockCount);

}  // namespace varnock
