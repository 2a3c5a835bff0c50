// A batch of inputs, as a walk finds the files of a tree, hashed on one
// thread: the small files read whole into one block, each with one read
// where its size says how much there is, then each algorithm over all of
// them at once (side by side in vector lanes where it has them); a larger
// file is read in pieces, alone. One hand-over between threads for the
// whole batch, not one for each file.
#pragma once

#include <cstddef>
#include <vector>

#include "cli/engine/hash_input.h"

namespace varnock::cli {

struct BatchInput {
  InputName name;
  const Algorithms* algorithms;
  HashResult* result;
};

// The room for the small files of a batch, and the largest file read whole.
inline constexpr std::size_t BatchBytes = 768 * 1024;
inline constexpr std::size_t SmallFileBytes = 64 * 1024;

// block: BatchBytes + 1 bytes; piece: PieceSize bytes; both the caller's own.
void HashBatch(const std::vector<BatchInput>& inputs, unsigned char* block, unsigned char* piece,
               Progress& progress);

}  // namespace varnock::cli
