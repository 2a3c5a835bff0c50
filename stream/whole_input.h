// Every algorithm of stream/hash_algorithms.h over inputs of any length,
// given in pieces of any size: start, add bytes, finish. Each reuses its
// algorithm's one compression function (or CRC loop); only the buffering of
// a partial block and the padding live here. For every text the window can
// hold, the answer of its twelve is the window's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "stream/hash_algorithms.h"

namespace varnock {

// The longest answer, for buffers: 128 digits and a terminating zero.
inline constexpr std::size_t MaxAnswerSize = 129;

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

std::unique_ptr<WholeInputHash> StartHash(const HashAlgorithmInfo& algorithm);

}  // namespace varnock
