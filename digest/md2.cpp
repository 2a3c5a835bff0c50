#include "digest/md2.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "base/compiler.h"
#include "base/text.h"
#include "digest/digest_support.h"
#include "digest/md2_sbox.h"

namespace varnock {

Md2Context Md2;
char Md2DigestText[Md2DigestTextSize];
char Md2WordText[Md2WordTextSize];

namespace {

// ---- Constants --------------------------------------------------------

// Row i (1 to 16) begins with the padding of a message that is i bytes
// short of a whole block: i bytes of value i. The rest of each row, and row
// 0, are 0xFF and never read.
constexpr auto Md2PadRows = [] {
  std::array<std::array<unsigned char, 16>, 17> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t k = 0; k < 16; ++k) rows[i][k] = static_cast<unsigned char>(k < i ? i : 0xFF);
  }
  return rows;
}();

// ---- The step and the round ---------------------------------------------

// Step k of a round: work[k] ^= S[t], and the new byte is the next t.
template <std::size_t k>
VARNOCK_FORCE_INLINE
void Step(unsigned char* work, unsigned& t) {
  work[k] = static_cast<unsigned char>(work[k] ^ Md2Sbox[t]);
  t = work[k];
}

// The 48 steps of a round over work[0] to work[47], one after the other:
// each step needs the byte that the one before it made. The rounds share
// this one body (a program built for size keeps it out of line), and differ
// only in the number added to t after them.
template <std::size_t... k>
void RoundSteps(unsigned char* work, unsigned& t, std::index_sequence<k...>) {
  (Step<k>(work, t), ...);
}

template <unsigned round>
VARNOCK_FORCE_INLINE void Round(unsigned char* work, unsigned& t) {
  RoundSteps(work, t, std::make_index_sequence<48>{});
  t = (t + round) & 0xFF;
}

// Compresses one block into the context's state and adds it to the checksum.
void Transform(Md2Context& context, const unsigned char* block) {
  unsigned char* const work = context.work;
  for (std::size_t j = 0; j < 16; ++j) {
    work[j] = context.state[j];
    work[16 + j] = block[j];
    work[32 + j] = static_cast<unsigned char>(block[j] ^ context.state[j]);
  }

  unsigned t = 0;
  Round< 0>(work, t);
  Round< 1>(work, t);
  Round< 2>(work, t);
  Round< 3>(work, t);
  Round< 4>(work, t);
  Round< 5>(work, t);
  Round< 6>(work, t);
  Round< 7>(work, t);
  Round< 8>(work, t);
  Round< 9>(work, t);
  Round<10>(work, t);
  Round<11>(work, t);
  Round<12>(work, t);
  Round<13>(work, t);
  Round<14>(work, t);
  Round<15>(work, t);
  Round<16>(work, t);
  Round<17>(work, t);
  std::memcpy(context.state, work, 16);

  // Only now may the checksum change: the last block is the checksum
  // itself, and the state above had to see it as it was. The substituted
  // byte is XORed into the old checksum byte, as in the RFC's reference
  // code (its prose, which overwrites the byte, gives other digests).
  unsigned last = context.checksum[15];
  for (std::size_t j = 0; j < 16; ++j) {
    context.checksum[j] =
        static_cast<unsigned char>(context.checksum[j] ^ Md2Sbox[block[j] ^ last]);
    last = context.checksum[j];
  }
}

}  // namespace

// ---- The blocks ---------------------------------------------------------

void Md2Compress(Md2Context& context, const unsigned char* blocks, std::size_t blockCount) {
  for (; blockCount > 0; --blockCount, blocks += 16) Transform(context, blocks);
}

void Md2Transform(const unsigned char* block) { Md2Compress(Md2, block, 1); }

// ---- The framing --------------------------------------------------------

void Md2Init(Md2Context& context) {
  std::memset(context.checksum, 0, sizeof context.checksum);
  std::memset(context.state, 0, sizeof context.state);
}

void Md2Init() { Md2Init(Md2); }

void Md2PrepareTail(const char* text, std::uint32_t n) {
  Md2.fullBlockCount = n >> 4;
  const std::uint32_t rest = n & 15;
  std::memcpy(Md2.tailBlock, text + (n - rest), rest);
  const std::uint32_t missing = 16 - rest;
  std::memcpy(Md2.tailBlock + rest, Md2PadRows[missing].data(), missing);
}

// ---- The answer ---------------------------------------------------------

void Md2Digest(char* text, std::uint32_t n) {
  std::memset(Md2DigestText, 0, 33);
  Md2Init();
  Md2PrepareTail(text, n);
  for (std::uint32_t k = 0; k < Md2.fullBlockCount; ++k) Md2Transform(Bytes(text) + 16 * k);
  Md2Transform(Md2.tailBlock);
  Md2Transform(Md2.checksum);

  // The state bytes in order: each group of four read as a little-endian
  // word and reversed prints as those four bytes.
  for (std::size_t group = 0; group < 4; ++group) {
    FormatHexLower(Md2WordText, ByteSwap32(LoadLittleEndian32(Md2.state + 4 * group)), 8);
    AppendText(Md2DigestText, Md2WordText);
  }
  CopyText(text, Md2DigestText);
}

}  // namespace varnock
