// The inputs that the FILE arguments of 'hash' stand for: each argument,
// its wildcards expanded where the system leaves that to programs, and
// with -r every regular file under a folder, in the order of the names.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace varnock::cli {

// Calls hash(name) for each input in turn, and complain(message) for
// what cannot be reached (a pattern that matches nothing, a folder that
// cannot be read), and goes on; returns false when something could not.
bool WalkInputs(const std::vector<std::string>& arguments, bool recursive,
                const std::function<void(const std::string&)>& hash,
                const std::function<void(const std::string&)>& complain);

}  // namespace varnock::cli
