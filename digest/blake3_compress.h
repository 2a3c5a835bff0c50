// BLAKE3's compression function and the constants that every path of it
// shares: the portable code, the vector paths and the tree above them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

// SHA-256's initial words, BLAKE3's key in hashing mode.
inline constexpr std::uint32_t Blake3IV[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// The domain flags of a compression's last state word.
inline constexpr std::uint32_t Blake3ChunkStart = 1;
inline constexpr std::uint32_t Blake3ChunkEnd = 2;
inline constexpr std::uint32_t Blake3Parent = 4;
inline constexpr std::uint32_t Blake3Root = 8;

// The order in which round r takes the message words: the words as given
// in round 0, permuted once more for each round after it.
struct Blake3Schedule {
  unsigned char order[7][16];
};

inline constexpr Blake3Schedule Blake3MessageOrder = [] {
  constexpr unsigned char permutation[16] = {2, 6, 3, 10, 7, 0, 4, 13, 1, 11, 12, 5, 9, 14, 15, 8};
  Blake3Schedule schedule{};
  for (unsigned char i = 0; i < 16; ++i) schedule.order[0][i] = i;
  for (int r = 1; r < 7; ++r) {
    for (int i = 0; i < 16; ++i) schedule.order[r][i] = schedule.order[r - 1][permutation[i]];
  }
  return schedule;
}();

// The first eight words of the compression of block (blockSize bytes of
// it used, the rest zero) into chainingValue: all that a chaining value
// and a 32-byte answer need. out may be chainingValue.
void Blake3Compress(const std::uint32_t* chainingValue, const unsigned char* block,
                    std::uint64_t counter, std::uint32_t blockSize, std::uint32_t flags,
                    std::uint32_t* out);

}  // namespace varnock
