// Whole files and streams: their digests and checksums, and checking them
// against sum files.
#pragma once

#include <string>
#include <vector>

namespace varnock::cli {

// words are the arguments after "hash".
int RunHash(const std::vector<std::string>& words);

}  // namespace varnock::cli
