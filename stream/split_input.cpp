#include "stream/split_input.h"

#include <cstring>

#include "base/text.h"
#include "digest/blake3.h"

namespace varnock {

namespace {

constexpr std::uint64_t UnitChunks = SplitUnitBytes / Blake3ChunkSize;
static_assert((UnitChunks & (UnitChunks - 1)) == 0, "a unit is a subtree: a power of two of chunks");

}  // namespace

bool CanSplit(const HashAlgorithmInfo& algorithm) { return algorithm.algorithm == HashAlgorithm::Blake3; }

UnitValue ValueOfUnit(const unsigned char* unit, std::uint64_t number) {
  const Blake3ChainingValue value = Blake3SubtreeValue(unit, UnitChunks, number * UnitChunks);
  UnitValue out;
  std::memcpy(out.bytes, value.bytes, sizeof out.bytes);
  return out;
}

struct SplitHash::State {
  Blake3Hasher hasher;
};

SplitHash::SplitHash() : state_(new State) {}
SplitHash::~SplitHash() = default;

void SplitHash::AddUnit(const UnitValue& value) {
  Blake3ChainingValue chaining;
  std::memcpy(chaining.bytes, value.bytes, sizeof chaining.bytes);
  state_->hasher.AddSubtree(chaining, UnitChunks);
}

void SplitHash::Add(const unsigned char* data, std::size_t size) { state_->hasher.Add(data, size); }

void SplitHash::Finish(char* answer) {
  unsigned char digest[Blake3DigestSize];
  state_->hasher.Finish(digest);
  FormatBytesHex(answer, digest, sizeof digest);
}

}  // namespace varnock
