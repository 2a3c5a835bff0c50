#include "digest/sha0_sha1.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "base/compiler.h"
#include "base/cpu_features.h"
#include "digest/digest_support.h"
#include "digest/sha0_sha1_steps.h"
#include "digest/sha_extensions.h"

namespace varnock {

ShaContext Sha0;
ShaContext Sha1;

namespace {

// ---- Constants ----------------------------------------------------------

// SHA-0 starts from the same five words as SHA-1.
constexpr Word InitialState[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};

constexpr unsigned char PadPattern[64] = {0x80};

// One block, with the schedule expanded first, in the context.
void Transform(ShaContext& context, const unsigned char* block, bool rotateSchedule) {
  Word* const w = context.schedule;
  for (std::size_t t = 0; t < 16; ++t) w[t] = LoadBigEndian32(block + 4 * t);
  for (std::size_t t = 16; t < 80; ++t) {
    const Word mixed = w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16];
    w[t] = rotateSchedule ? std::rotl(mixed, 1) : mixed;
  }
  std::memcpy(context.savedState, context.state, sizeof context.state);
  sha::Steps(context.state, w);
}

// Many blocks, with the state words in registers from block to block and
// the schedule expanded as the steps go.
template <bool rotateSchedule>
void CompressBlocks(Word* state, const unsigned char* blocks, std::size_t blockCount) {
  Word h[5];
  std::memcpy(h, state, sizeof h);
  for (; blockCount > 0; --blockCount, blocks += 64) {
    sha::Block<rotateSchedule>(h, BigEndianWords{blocks});
  }
  std::memcpy(state, h, sizeof h);
}

// ---- The framing and the answer -------------------------------------------

void CompressAndAnswer(ShaContext& context, BlockTransform transform, char* text) {
  CompressMessage(context, transform, text);
  FormatWordsHex(text, context.state, 5);
}

}  // namespace

void Sha0Init(ShaContext& context) {
  std::memcpy(context.state, InitialState, sizeof context.state);
}
void Sha1Init(ShaContext& context) { Sha0Init(context); }

void Sha0Compress(ShaContext& context, const unsigned char* blocks, std::size_t blockCount) {
  CompressBlocks<false>(context.state, blocks, blockCount);
}
// With the SHA extensions the schedule is expanded in registers. Neither
// way touches schedule and savedState.
void Sha1Compress(ShaContext& context, const unsigned char* blocks, std::size_t blockCount) {
  if (ActiveCpuFeatures().shaExtensions) {
    Sha1CompressWithExtensions(context.state, blocks, blockCount);
    return;
  }
  CompressBlocks<true>(context.state, blocks, blockCount);
}

void Sha0Init() { Sha0Init(Sha0); }
void Sha1Init() { Sha1Init(Sha1); }

void Sha0PrepareTail(const char* text, std::uint32_t n) {
  PrepareTailBlocks<LengthOrder::BigEndian>(Sha0, text, n, PadPattern);
}
void Sha1PrepareTail(const char* text, std::uint32_t n) {
  PrepareTailBlocks<LengthOrder::BigEndian>(Sha1, text, n, PadPattern);
}

// One block at a time, for the one-call digests.
void Sha0Transform(const unsigned char* block) { Transform(Sha0, block, false); }
void Sha1Transform(const unsigned char* block) {
  if (ActiveCpuFeatures().shaExtensions) {
    Sha1CompressWithExtensions(Sha1.state, block, 1);
    return;
  }
  Transform(Sha1, block, true);
}

void Sha0Digest(char* text, std::uint32_t n) {
  Sha0Init();
  Sha0PrepareTail(text, n);
  CompressAndAnswer(Sha0, Sha0Transform, text);
}

void Sha1Digest(char* text, std::uint32_t n) {
  Sha1Init();
  Sha1PrepareTail(text, n);
  CompressAndAnswer(Sha1, Sha1Transform, text);
}

}  // namespace varnock
