// What the benchmarks run on, and which of them run twice: once with the
// processor's features and once with the portable code only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_table.h"

// For each operation a text of exactly its read limit (the accepted maximum
// for "Hex > Dec"), made of what the operation is meant to read.
std::string InputAtReadLimit(const varnock::CommandRow& row);

// Long inputs for the whole-input layer: large enough that starting and
// finishing a hash vanish beside the compression, small enough for the L2 cache.
inline constexpr std::size_t WholeInputSize = 64 * 1024;
std::vector<unsigned char> WholeInputMessage();

// The algorithms (by operation name) whose code is chosen by the processor's
// features: SHA-1, SHA-224 and SHA-256 with the SHA extensions, the three
// CRCs with carry-less multiply, SHA-512's family and SHA-3 with AVX2,
// BLAKE3 with SSE4.1, AVX2 and AVX-512.
bool HasProcessorPath(std::string_view name);

// While it lives, only the portable code runs when portableOnly is set;
// otherwise it changes nothing.
class CodePath {
 public:
  explicit CodePath(bool portableOnly);
  ~CodePath();
  CodePath(const CodePath&) = delete;
  CodePath& operator=(const CodePath&) = delete;

 private:
  bool portableOnly_;
};
