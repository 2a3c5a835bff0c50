// BLAKE3's compression in vector lanes: one lane for each of 4 (SSE4.1),
// 8 (AVX2) or 16 (AVX-512) inputs of the same shape, hashed side by side.
// Each state word is one vector holding that word of every input, and the
// message words are transposed into the same form as they are loaded, so
// the rounds are the portable ones with a vector for each word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "digest/blake3.h"

namespace varnock {

// Inputs of blockCount 64-byte blocks each, lane j's at first + j * stride,
// each hashed from the key as chaining value: whole chunks (stride 1024,
// 16 blocks, a counter per lane) or parents (stride 64, one block,
// counter 0). Every block has flags, the first also startFlags and the
// last endFlags.
struct Blake3Lanes {
  const unsigned char* first;
  std::size_t stride;
  std::size_t blockCount;
  std::uint64_t counter;  // lane 0's
  bool counterPerLane;    // lane j's counter is counter + j, else counter
  std::uint32_t flags;
  std::uint32_t startFlags;
  std::uint32_t endFlags;
};

// Write the lanes' chaining values to values, lane j's to values[j]; the
// values may be where the inputs lie, as all blocks are read before any
// value is written. Call only when ActiveCpuFeatures() has the set.
void Blake3LanesSse41(const Blake3Lanes& lanes, Blake3ChainingValue* values);   // 4 lanes
void Blake3LanesAvx2(const Blake3Lanes& lanes, Blake3ChainingValue* values);    // 8 lanes
void Blake3LanesAvx512(const Blake3Lanes& lanes, Blake3ChainingValue* values);  // 16 lanes

}  // namespace varnock
