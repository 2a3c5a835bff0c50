// One large mapped file hashed on several threads where its algorithm's
// tree allows it (stream/split_input.h: BLAKE3): in rounds, each thread
// takes one unit of the file and hashes it where it lies; the calling
// thread then joins the round's values in order.
#pragma once

#include <cstdint>

#include "cli/engine/hash_input.h"

namespace varnock::cli {

// Whether HashSplit applies: one algorithm that splits, helpers to share
// with, and at least two whole units in view.
bool CanHashSplit(const Algorithms& algorithms, unsigned helpers, const unsigned char* view,
                  std::int64_t size);

// Hashes input, whose first size bytes are mapped at view, into result;
// false, with nothing hashed, when no thread could be had. A file cut
// short under the view is reported in result; one that grew is read on
// into piece.
bool HashSplit(InputStream& input, const unsigned char* view, std::uint64_t size, unsigned helpers,
               unsigned char* piece, Progress& progress, Progress::Input& shown, HashResult& result);

}  // namespace varnock::cli
