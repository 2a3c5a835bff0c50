// Many whole inputs already in memory, such as the small files of a tree,
// each hashed with one algorithm: side by side in vector lanes where the
// algorithm has them (digest/lanes.h), one after another where it has not.
// The answers are those of StartHash.
#pragma once

#include <cstddef>

#include "digest/lanes.h"
#include "stream/hash_algorithms.h"

namespace varnock {

// Whether the algorithm hashes several inputs at once: worth gathering
// inputs for.
bool HasLanes(const HashAlgorithmInfo& algorithm);

// Writes input i's answer, as StartHash's Finish writes it, at answers +
// i * MaxAnswerSize.
void HashMany(const HashAlgorithmInfo& algorithm, const MessageRef* inputs, std::size_t count, char* answers);

}  // namespace varnock
