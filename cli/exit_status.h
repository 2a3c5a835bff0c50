// The exit statuses of varnock-cli, as scripts expect them.
#pragma once

#include <string>

namespace varnock::cli {

inline constexpr int ExitSuccess = 0;
// A text refused or too long, a file not read, a sum that did not match.
inline constexpr int ExitFailure = 1;
// The command line itself is wrong.
inline constexpr int ExitUsage = 2;

// Tells what is wrong with the command line on standard error and returns
// ExitUsage.
int UsageError(const std::string& what);

}  // namespace varnock::cli
