// One large input hashed on several threads at once, where the algorithm's
// tree allows it (BLAKE3): the input's units of SplitUnitBytes, each at an
// offset that is a multiple of its size, are whole subtrees, so each is
// hashed on any thread into a value (ValueOfUnit), and the values are
// joined in the input's order on one (SplitHash). The bytes after the last
// whole unit are added as they are, as to any WholeInputHash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "stream/hash_algorithms.h"
#include "stream/whole_input.h"

namespace varnock {

// A unit per thread is in memory at once: a mebibyte keeps a thread within
// its share of the memory bound.
inline constexpr std::size_t SplitUnitBytes = 1024 * 1024;

// Whether algorithm's tree lets an input be split so.
bool CanSplit(const HashAlgorithmInfo& algorithm);

struct UnitValue {
  unsigned char bytes[32];
};

// The value of the unit numbered number (its offset over SplitUnitBytes).
// Needs no state: any thread may call it. It reads the unit's bytes and
// does nothing else.
UnitValue ValueOfUnit(const unsigned char* unit, std::uint64_t number);

class SplitHash final : public WholeInputHash {
 public:
  SplitHash();
  ~SplitHash() override;
  SplitHash(const SplitHash&) = delete;
  SplitHash& operator=(const SplitHash&) = delete;

  // The next unit of the input, by its value. An input that is one unit
  // and nothing more must be given whole with Add.
  void AddUnit(const UnitValue& value);
  // The next bytes of the input (after the last whole unit).
  void Add(const unsigned char* data, std::size_t size) override;
  void Finish(char* answer) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace varnock
