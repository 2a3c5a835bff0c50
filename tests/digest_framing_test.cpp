// Where the digests put things: the in-place padding of MD4, MD5,
// RIPEMD-128 and RIPEMD-160 ends where the padded message ends and their
// chaining words stay in the first 16 or 20 bytes of the state area; the
// others write nothing into the caller's buffer but the answer, and split
// the message into whole blocks and one or two tail blocks.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/work_areas.h"
#include "digest_cases.h"

using namespace varnock;

namespace {

constexpr char Untouched = '\x5a';

// The message bytes: 'm' and the bytes above 127 in turn.
char MessageByte(std::size_t i) { return i % 2 == 0 ? 'm' : static_cast<char>(0x80 + i % 128); }

std::vector<char> BufferWithMessage(std::size_t n) {
  std::vector<char> buffer(InputBufferSize, Untouched);
  for (std::size_t i = 0; i < n; ++i) buffer[i] = MessageByte(i);
  return buffer;
}

struct InPlaceDigest {
  const char* name;
  void (*digest)(char* text, std::uint32_t n, char* state);
  std::size_t stateBytes;
  std::size_t digits;
};

const InPlaceDigest InPlaceDigests[] = {
    {"MD4", Md4Digest, 16, 32},
    {"MD5", Md5Digest, 16, 32},
    {"RIPEMD-128", Ripemd128Digest, 16, 32},
    {"RIPEMD-160", Ripemd160Digest, 20, 40},
};

// n and the length of the padded message.
const std::size_t PaddedLengths[][2] = {{0, 64},    {1, 64},    {55, 64},   {56, 128},
                                        {63, 128},  {64, 128},  {111, 128}, {112, 128},
                                        {119, 128}, {120, 192}, {300, 320}};

TEST(DigestFraming, InPlacePaddingEndsWithTheBitCount) {
  for (const InPlaceDigest& digest : InPlaceDigests) {
    for (const auto& [n, paddedLength] : PaddedLengths) {
      SCOPED_TRACE(std::string(digest.name) + ", length " + std::to_string(n));
      std::vector<char> buffer = BufferWithMessage(n);
      std::vector<char> state(32, Untouched);
      digest.digest(buffer.data(), static_cast<std::uint32_t>(n), state.data());

      EXPECT_EQ(std::strlen(buffer.data()), digest.digits);
      const std::uint64_t bits = std::uint64_t{n} * 8;
      for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(static_cast<unsigned char>(buffer[paddedLength - 8 + i]),
                  static_cast<unsigned char>(bits >> (8 * i)));
      }
      for (std::size_t i = paddedLength; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], Untouched);
      for (std::size_t i = digest.stateBytes; i < state.size(); ++i) {
        ASSERT_EQ(state[i], Untouched);
      }
    }
  }
}

TEST(DigestFraming, ContextDigestsWriteOnlyTheAnswer) {
  const CommandId ids[] = {IDC_MD2, IDC_SHA0, IDC_SHA1, IDC_SHA256, IDC_RIPEMD256};
  const std::size_t lengths[] = {1, 15, 16, 17, 55, 56, 63, 64, 113, 300};
  for (CommandId id : ids) {
    const DigestCase& digest = DigestFor(id);
    const std::size_t digits = digest.reference("").size();
    for (std::size_t n : lengths) {
      SCOPED_TRACE(std::string(digest.name) + ", length " + std::to_string(n));
      std::vector<char> buffer = BufferWithMessage(n);
      const std::vector<char> before = buffer;
      digest.entry(buffer.data(), static_cast<std::uint32_t>(n));

      EXPECT_EQ(std::strlen(buffer.data()), digits);
      for (std::size_t i = digits + 1; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], before[i]);
    }
  }
}

// n, whole blocks compressed in place, tail blocks in use.
const std::uint32_t BlockSplits[][3] = {{1, 0, 1},  {55, 0, 1},  {56, 0, 2},  {63, 0, 2},
                                        {64, 1, 1}, {113, 1, 1}, {120, 1, 2}, {300, 4, 1}};

template <typename Context>
void ExpectBlockSplits(const char* name, void (*digest)(char*, std::uint32_t),
                       const Context& context) {
  for (const auto& [n, fullBlocks, tailBlocks] : BlockSplits) {
    SCOPED_TRACE(std::string(name) + ", length " + std::to_string(n));
    std::vector<char> buffer = BufferWithMessage(n);
    digest(buffer.data(), n);
    EXPECT_EQ(context.fullBlockCount, fullBlocks);
    EXPECT_EQ(context.tailBlockCount, tailBlocks);
    EXPECT_EQ(context.bitCountLow, 8 * n);
    EXPECT_EQ(context.bitCountHigh, 0u);
    EXPECT_EQ(context.tailBlocks[n % 64], 0x80);
  }
}

TEST(DigestFraming, WholeBlocksAndTailBlocks) {
  ExpectBlockSplits("SHA-0", Sha0Digest, Sha0);
  ExpectBlockSplits("SHA-1", Sha1Digest, Sha1);
  ExpectBlockSplits("SHA-256", Sha256Digest, Sha256);
  ExpectBlockSplits("RIPEMD-256", Ripemd256Digest, Ripemd256);
}

// MD2 pads with i bytes of value i, a whole block of sixteen 16s when the
// message fills its last block.
TEST(DigestFraming, Md2TailBlock) {
  const std::uint32_t cases[][3] = {{1, 0, 15}, {15, 0, 1}, {16, 1, 16}, {17, 1, 15}, {105, 6, 7}};
  for (const auto& [n, fullBlocks, padValue] : cases) {
    SCOPED_TRACE("length " + std::to_string(n));
    std::vector<char> buffer = BufferWithMessage(n);
    Md2Digest(buffer.data(), n);
    EXPECT_EQ(Md2.fullBlockCount, fullBlocks);
    const std::uint32_t rest = 16 - padValue;
    for (std::uint32_t i = 0; i < rest; ++i) {
      EXPECT_EQ(Md2.tailBlock[i], static_cast<unsigned char>(MessageByte(n - rest + i)));
    }
    for (std::uint32_t i = rest; i < 16; ++i) EXPECT_EQ(Md2.tailBlock[i], padValue);
  }
}

}  // namespace
