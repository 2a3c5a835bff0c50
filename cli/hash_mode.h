// 'hash': the digests and checksums of whole files and streams, and the
// checking of sums files.
#pragma once

#include <string>
#include <vector>

namespace varnock::cli {

// The words after 'hash'; returns the exit status.
int RunHash(const std::vector<std::string>& words);

}  // namespace varnock::cli
