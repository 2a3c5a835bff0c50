// The window's twenty operations as the command line names them.
#pragma once

#include <string>
#include <string_view>

#include "core/command_table.h"

namespace varnock::cli {

// The operation called word: its command-line name ("sha256"), its id
// ("111") or its button label ("SHA-256"), in any case; null for none.
const CommandRow* FindOperation(std::string_view word);

// The most that any operation reads.
std::size_t LongestReadLimit();

// One line per operation: id, name, label, read limit, accepted lengths.
std::string OperationList();

}  // namespace varnock::cli
