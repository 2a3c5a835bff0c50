// One large mapped file hashed on several threads where its algorithm's
// tree allows it (stream/split_input.h: BLAKE3): in rounds, each thread
// takes one unit of the file and hashes it where it lies; the calling
// thread then joins the round's values in order. The bytes after the last
// whole unit are left to the caller.
#pragma once

#include <cstdint>

#include "cli/engine/hash_input.h"
#include "stream/split_input.h"

namespace varnock::cli {

// Whether HashWholeUnits applies: one algorithm that splits, and at least
// two whole units in view. Even on one thread, a whole unit at a time is
// the tree's fastest way.
bool CanHashSplit(const Algorithms& algorithms, const unsigned char* view, std::int64_t size);

enum class UnitsHashed {
  All,       // the whole units of the view, into hash
  NoThread,  // nothing: no thread could be had
  CutShort,  // the file was cut short under the view
};

// Hashes the whole units among the first size bytes of input, mapped at
// view, into hash, on the calling thread and helpers more.
UnitsHashed HashWholeUnits(InputStream& input, const unsigned char* view, std::uint64_t size,
                           unsigned helpers, SplitHash& hash, Progress& progress,
                           Progress::Input& shown);

}  // namespace varnock::cli
