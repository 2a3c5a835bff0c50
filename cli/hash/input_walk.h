// The inputs that the FILE and SUMFILE arguments of 'hash' stand for: each
// argument, its wildcards expanded where the system leaves that to
// programs, and with -r every regular file under a folder, in the order of
// the names.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "cli/engine/hash_input.h"
#include "cli/system/platform.h"

namespace varnock::cli {

using MessageCall = std::function<void(const std::string&)>;

// Calls each(name) for each name that the arguments stand for (a folder
// that a pattern matched is skipped, as cmd.exe's own commands skip them,
// unless folders is set), and complain(message) for a pattern that matches
// nothing, and goes on; returns false when something could not be reached.
bool ExpandArguments(std::span<const std::string_view> arguments, bool folders,
                     const std::function<void(const ArgumentName&)>& each, const MessageCall& complain);

// As ExpandArguments, and with recursive every regular file under each
// folder instead of the folder, depth first, at any depth; complain(message)
// also for a folder that cannot be read.
bool WalkInputs(std::span<const std::string_view> arguments, bool recursive,
                const std::function<void(InputName)>& hash, const MessageCall& complain);

}  // namespace varnock::cli
