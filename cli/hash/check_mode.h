// 'hash -c': the sums that sums files list, checked against the files;
// and 'hash --expect', one digest checked against one file.
#pragma once

#include "cli/hash/hash_options.h"

namespace varnock::cli {

// Returns the exit status.
int CheckSums(const HashOptions& options);

// hash --expect DIGEST FILE: one file against one digest, reported as a
// line of a sums file would be.
int CheckExpected(const HashOptions& options);

}  // namespace varnock::cli
