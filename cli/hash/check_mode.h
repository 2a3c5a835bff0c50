// 'hash -c': the sums that sums files list, checked against the files.
#pragma once

#include "cli/hash/hash_options.h"

namespace varnock::cli {

// Returns the exit status.
int CheckSums(const HashOptions& options);

}  // namespace varnock::cli
