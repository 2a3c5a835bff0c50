// The one entry through which the window runs the twenty text operations.
#pragma once

#include "core/command_table.h"

namespace varnock {

inline constexpr char RefusalText[] = "Please enter something!";

// Runs operation command id on the Input text and returns the reply text,
// which lives in a global work area until the next command. A window
// command and an id not in the table give no reply (null).
const char* DispatchCommand(CommandId id, const char* inputText);

}  // namespace varnock
