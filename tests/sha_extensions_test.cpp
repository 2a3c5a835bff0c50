// The SHA-extension compressions against the portable transforms, which the
// vector tests already hold to published digests and OpenSSL: random
// chaining values and random blocks at odd addresses must give the same
// words, and nothing past the state may change.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/cpu_features.h"
#include "cpu_paths.h"
#include "digest/sha0_sha1.h"
#include "digest/sha256.h"
#include "digest/sha_extensions.h"

using namespace varnock;

namespace {

using Compression = void (*)(std::uint32_t* state, const unsigned char* blocks,
                             std::size_t blockCount);

// The portable transform, one block at a time through its global context.
template <auto& context, void (*transform)(const unsigned char*)>
void CompressPortably(std::uint32_t* state, const unsigned char* blocks, std::size_t blockCount) {
  OnlyPortableCode portable;
  std::memcpy(context.state, state, sizeof context.state);
  for (std::size_t i = 0; i < blockCount; ++i) transform(blocks + 64 * i);
  std::memcpy(state, context.state, sizeof context.state);
}

// Room for the longest state and one word behind it.
using StateWords = std::array<std::uint32_t, 9>;

struct Algorithm {
  const char* name;
  Compression withExtensions;
  Compression portably;
  std::size_t stateWords;
  std::uint32_t initialState[8];
  std::uint32_t abcDigest[8];  // published for the message "abc"
};

const Algorithm Algorithms[] = {
    {"SHA-1", varnock::Sha1CompressWithExtensions, CompressPortably<Sha1, Sha1Transform>, 5,
     {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0},
     {0xa9993e36, 0x4706816a, 0xba3e2571, 0x7850c26c, 0x9cd0d89d}},
    {"SHA-256", varnock::Sha256CompressWithExtensions, CompressPortably<Sha256, Sha256Transform>, 8,
     {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab,
      0x5be0cd19},
     {0xba7816bf, 0x8f01cfea, 0x414140de, 0x5dae2223, 0xb00361a3, 0x96177a9c, 0xb410ff61,
      0xf20015ad}},
};

class ShaExtensions : public testing::Test {
 protected:
  void SetUp() override {
    if (!varnock::DetectedCpuFeatures().shaExtensions) GTEST_SKIP() << "no SHA extensions";
  }

  // Random state and blocks at a random odd address, in a buffer that ends
  // with the last block so that the sanitizers see any read beyond it.
  void ExpectSameAsPortable(const Algorithm& algorithm, std::size_t blockCount) {
    const std::size_t offset = 1 + 2 * (RandomWord() % 8);
    std::vector<unsigned char> buffer(offset + 64 * blockCount);
    for (unsigned char& byte : buffer) byte = static_cast<unsigned char>(RandomWord());
    StateWords expected;
    for (std::uint32_t& word : expected) word = RandomWord();
    StateWords actual = expected;

    SCOPED_TRACE(std::string(algorithm.name) + ", " + std::to_string(blockCount) +
                 " blocks at offset " + std::to_string(offset));
    algorithm.portably(expected.data(), buffer.data() + offset, blockCount);
    algorithm.withExtensions(actual.data(), buffer.data() + offset, blockCount);
    EXPECT_EQ(actual, expected);
  }

  std::uint32_t RandomWord() { return static_cast<std::uint32_t>(generator()); }

  std::mt19937 generator{20240611};
};

TEST_F(ShaExtensions, AgreeWithPortableOnShortRandomMessages) {
  for (const Algorithm& algorithm : Algorithms) {
    for (int trial = 0; trial < 200; ++trial) ExpectSameAsPortable(algorithm, RandomWord() % 21);
  }
}

TEST_F(ShaExtensions, AgreeWithPortableOnALongRandomMessage) {
  for (const Algorithm& algorithm : Algorithms) ExpectSameAsPortable(algorithm, 700);
}

// "abc" padded by hand: 0x80 after it, zeros, and its bit count, 24, in the
// block's last byte.
TEST_F(ShaExtensions, AbcGivesThePublishedDigest) {
  unsigned char block[64] = {'a', 'b', 'c', 0x80};
  block[63] = 24;
  for (const Algorithm& algorithm : Algorithms) {
    SCOPED_TRACE(algorithm.name);
    std::uint32_t state[8];
    std::memcpy(state, algorithm.initialState, sizeof state);
    algorithm.withExtensions(state, block, 1);
    for (std::size_t i = 0; i < algorithm.stateWords; ++i) {
      EXPECT_EQ(state[i], algorithm.abcDigest[i]) << "word " << i;
    }
  }
}

}  // namespace
