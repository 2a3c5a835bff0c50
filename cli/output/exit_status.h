// The exit statuses of varnock-cli, as scripts expect them.
#pragma once

namespace varnock::cli {

inline constexpr int ExitSuccess = 0;
// A text refused or too long, a file not read, a sum that did not match.
inline constexpr int ExitFailure = 1;
// The command line itself is wrong.
inline constexpr int ExitUsage = 2;

}  // namespace varnock::cli
