// Which algorithm a digest in a sums file (or given with --expect) is
// checked with, or why none can be:
//   - the one its line's tag names, or that its "ALGORITHM:" prefix names;
//   - else the one of -a whose digests have its length;
//   - else the one the sums file's name implies (SHA512SUMS, x.sha256,
//     B2SUMS for BLAKE2b of any length), whose length it must have;
//   - else the usual one for its length (the table's), the others of that
//     length named in case it fails.
#pragma once

#include <cstddef>
#include <string>

#include "stream/hash_algorithms.h"

namespace varnock::cli {

struct AlgorithmChoice {
  const HashAlgorithmInfo* algorithm = nullptr;
  std::string problem;       // why none, when algorithm is null: "md5 has 32 digits, not 40"
  bool ambiguous = false;    // -a names several of its length
  std::string otherChoices;  // other algorithms of its length, when only the length chose
};

// named: the tag's or prefix's algorithm, or null; fromOptions: those of
// -a; sumsFile: the sums file's name ("-" or empty for none).
AlgorithmChoice ChooseAlgorithm(const HashAlgorithmInfo* named, std::size_t digits,
                                const Algorithms& fromOptions, const std::string& sumsFile);

}  // namespace varnock::cli
