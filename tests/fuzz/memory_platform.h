// varnock-cli's platform over a file system held in memory, for the
// fuzzer: files are named byte strings, a folder is every name that has
// files under it, standard input is a buffer and standard output and error
// are kept as strings. Nothing touches the real system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnock::memory {

// Forgets every file, empties standard input and the captured output, and
// lets reads take as much as they ask for.
void Reset();

// Adds (or replaces) a file; a name holding '/' puts it in folders.
void AddFile(const std::string& name, std::string_view bytes);

// What standard input holds, read from its start.
void SetStandardInput(std::string_view bytes);

// The most bytes one read of a file or standard input gives, as a pipe or
// a slow disk may give fewer than asked for; 0 for no limit.
void SetReadLimit(std::size_t bytes);

const std::string& StandardOutput();
const std::string& StandardError();

}  // namespace varnock::memory
