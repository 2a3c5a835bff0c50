// The command line of 'hash': what to do, to which inputs, and how.
#pragma once

#include <string>
#include <vector>

#include "stream/whole_input.h"

namespace varnock::cli {

using Algorithms = std::vector<const HashAlgorithmInfo*>;

struct HashOptions {
  Algorithms algorithms;        // as -a names them; empty without -a
  bool check = false;           // -c
  bool recursive = false;       // -r
  bool tagged = false;          // --tag
  bool binary = false;          // -b
  bool zero = false;            // -z: NUL-ended lines, no escapes
  bool quiet = false;           // --quiet
  bool status = false;          // --status
  bool strict = false;          // --strict
  bool warn = false;            // -w
  bool ignoreMissing = false;   // --ignore-missing
  bool help = false;            // -h, --help, /?
  unsigned threads = 0;         // -j; 0 for the default
  std::vector<std::string> names;  // FILE or SUMFILE arguments as given
};

// The usage lines of 'hash', and its options as --help lists them.
extern const char HashUsage[];
extern const char HashHelp[];

// Reads the words after 'hash'. Returns ExitSuccess, or (having said why)
// the usage status.
int ParseHashOptions(const std::vector<std::string>& words, HashOptions& options);

// The algorithms to hash with: those of -a, or sha256.
Algorithms AlgorithmsToHash(const HashOptions& options);

// "md5, sha1 or sha256".
std::string AlgorithmList(const Algorithms& algorithms, const char* lastJoin);

}  // namespace varnock::cli
