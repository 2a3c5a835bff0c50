#include "digest/ripemd128_160.h"

#include <cstring>
#include <utility>

#include "base/compiler.h"
#include "digest/digest_support.h"
#include "digest/ripemd128_160_steps.h"

namespace varnock {

namespace {

// ---- Constants ----------------------------------------------------------

constexpr Word Ripemd128Initial[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
constexpr Word Ripemd160Initial[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476,
                                      0xc3d2e1f0};

// The rounds one at a time, for RIPEMD-256 and the one-call digest. They
// run on copies of the working words, which the compiler can keep in
// registers: the block might lie over lineWords for all it knows.
template <void (*round)(Word (&)[8], const LittleEndianWords&)>
void RoundOnCopies(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  Word words[8];
  std::memcpy(words, lineWords, sizeof words);
  round(words, LittleEndianWords{block});
  std::memcpy(lineWords, words, sizeof words);
}

}  // namespace

void Ripemd128Round1(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  RoundOnCopies<ripemd::Round1<Word, LittleEndianWords>>(lineWords, block);
}
void Ripemd128Round2(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  RoundOnCopies<ripemd::Round2<Word, LittleEndianWords>>(lineWords, block);
}
void Ripemd128Round3(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  RoundOnCopies<ripemd::Round3<Word, LittleEndianWords>>(lineWords, block);
}
void Ripemd128Round4(std::uint32_t (&lineWords)[8], const unsigned char* block) {
  RoundOnCopies<ripemd::Round4<Word, LittleEndianWords>>(lineWords, block);
}

namespace {

void Ripemd128Block(Word* h, const unsigned char* block) {
  std::uint32_t lineWords[8] = {h[0], h[1], h[2], h[3], h[0], h[1], h[2], h[3]};
  Ripemd128Round1(lineWords, block);
  Ripemd128Round2(lineWords, block);
  Ripemd128Round3(lineWords, block);
  Ripemd128Round4(lineWords, block);
  ripemd::Ripemd128Meet(h, lineWords);
}

// One block at a time, for the one-call digest.
void Ripemd160OneBlock(Word* h, const unsigned char* block) {
  ripemd::Ripemd160Block(h, LittleEndianWords{block});
}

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
    ripemd::Ripemd128Block(h, LittleEndianWords{blocks});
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
    ripemd::Round1(lineWords, x);
    std::swap(lineWords[0], lineWords[4]);
    ripemd::Round2(lineWords, x);
    std::swap(lineWords[1], lineWords[5]);
    ripemd::Round3(lineWords, x);
    std::swap(lineWords[2], lineWords[6]);
    ripemd::Round4(lineWords, x);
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
  for (; blockCount > 0; --blockCount, blocks += 64) {
    ripemd::Ripemd160Block(h, LittleEndianWords{blocks});
  }
  std::memcpy(chainingWords, h, sizeof h);
}

}  // namespace varnock
