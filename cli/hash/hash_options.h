// The command line of 'hash': what to do, to which inputs, and how.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/hash/sum_lines.h"
#include "stream/hash_algorithms.h"

namespace varnock::cli {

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
  bool list = false;            // --list
  bool sfv = false;             // --sfv: SFV files written, or read by -c
  bool portable = false;        // --portable: names written with '/' between folders
  bool fromExplorer = false;    // --from-explorer: as Explorer's verbs run it
  bool expect = false;          // --expect DIGEST
  ParsedSumLine expected;       // its algorithm (from an "ALGORITHM:" prefix) and digits
  unsigned threads = 0;         // -j; 0 for the default
  // FILE or SUMFILE arguments as given: views of the command line's words.
  std::vector<std::string_view> names;
};

// The usage lines of 'hash', and its options as --help lists them.
extern const char HashUsage[];
std::string HashHelp();

// One line per algorithm, for --list: its name, the digits of its answers
// and the tags that sums files give it.
std::string AlgorithmTable();

// Reads the words after 'hash' into options; false, with what is wrong in
// error, for a command line that cannot be run.
bool ParseHashOptions(std::span<const std::string_view> words, HashOptions& options,
                      std::string& error);

// The algorithms to hash with: those of -a, or sha256.
Algorithms AlgorithmsToHash(const HashOptions& options);

// "md5, sha1 or sha256".
std::string AlgorithmList(const Algorithms& algorithms, const char* lastJoin);

}  // namespace varnock::cli
