#include "digest/md4_md5.h"

#include <cstring>

#include "base/compiler.h"
#include "digest/digest_support.h"
#include "digest/md4_md5_steps.h"

namespace varnock {

namespace {

// Both RFCs start from the same four chaining words.
constexpr Word InitialWords[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// One block at a time, for the one-call digests.
void Md4Block(Word* h, const unsigned char* block) { md4::Block(h, LittleEndianWords{block}); }
void Md5Block(Word* h, const unsigned char* block) { md5::Block(h, LittleEndianWords{block}); }

}  // namespace

// ==== The framing and the answer ===========================================

void Md4Digest(char* text, std::uint32_t n, char* state) {
  DigestPaddedInPlace(text, n, state, InitialWords, Md4Block);
}

void Md5Digest(char* text, std::uint32_t n, char* state) {
  DigestPaddedInPlace(text, n, state, InitialWords, Md5Block);
}

void Md4Init(std::uint32_t* chainingWords) { std::memcpy(chainingWords, InitialWords, 16); }
void Md5Init(std::uint32_t* chainingWords) { std::memcpy(chainingWords, InitialWords, 16); }

// The chaining words stay in registers from block to block.
void Md4Compress(std::uint32_t* chainingWords, const unsigned char* blocks, std::size_t blockCount) {
  Word h[4];
  std::memcpy(h, chainingWords, sizeof h);
  for (; blockCount > 0; --blockCount, blocks += 64) md4::Block(h, LittleEndianWords{blocks});
  std::memcpy(chainingWords, h, sizeof h);
}

void Md5Compress(std::uint32_t* chainingWords, const unsigned char* blocks, std::size_t blockCount) {
  Word h[4];
  std::memcpy(h, chainingWords, sizeof h);
  for (; blockCount > 0; --blockCount, blocks += 64) md5::Block(h, LittleEndianWords{blocks});
  std::memcpy(chainingWords, h, sizeof h);
}

}  // namespace varnock
