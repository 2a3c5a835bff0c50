// 'hash': the digests and checksums of whole files and streams, and the
// checking of sums files.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "cli/engine/hash_jobs.h"
#include "cli/hash/hash_options.h"
#include "cli/output/output.h"

namespace varnock::cli {

// The words after 'hash'; returns the exit status.
int RunHash(std::span<const std::string_view> words);

// What 'hash' and 'hash -c' share: work asks jobs for inputs and writes the
// reports to output, setting status where something failed; returns the
// exit status once every report is made and the output is written.
int RunJobs(const HashOptions& options,
            const std::function<void(Output& output, HashJobs& jobs, int& status)>& work);

}  // namespace varnock::cli
