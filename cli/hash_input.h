// One input (a file, or standard input for "-") hashed with several
// algorithms at once, read in pieces in constant memory.
#pragma once

#include <string>
#include <vector>

#include "cli/hash_options.h"
#include "cli/progress.h"

namespace varnock::cli {

enum class HashOutcome { Hashed, Missing, Failed };

// The answers, one per algorithm, or why the input could not be read.
HashOutcome HashInput(const std::string& name, const Algorithms& algorithms,
                      std::vector<std::string>& answers, std::string& why, Progress& progress);

}  // namespace varnock::cli
