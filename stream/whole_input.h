// The nine digests and three checksums over inputs of any length, given in
// pieces of any size: start, add bytes, finish. Each reuses its algorithm's
// one compression function (or CRC loop); only the buffering of a partial
// block and the padding with a 64-bit length live here. For every text the
// window can hold, the answer is the window's. The algorithms and their
// names are those of stream/hash_algorithms.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "stream/hash_algorithms.h"

namespace varnock {

// The longest answer, for buffers: 64 digits and a terminating zero.
inline constexpr std::size_t MaxAnswerSize = 65;

class WholeInputHash {
 public:
  virtual ~WholeInputHash() = default;
  virtual void Add(const unsigned char* data, std::size_t size) = 0;
  // Writes the answer as the window writes it (digests in lower-case
  // hexadecimal, checksums in upper-case of fixed width) and a terminating
  // zero into answer, which has room for MaxAnswerSize bytes. The hash is
  // spent afterwards.
  virtual void Finish(char* answer) = 0;
};

std::unique_ptr<WholeInputHash> StartHash(HashAlgorithm algorithm);

}  // namespace varnock
