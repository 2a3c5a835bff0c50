// The commands of the main window and how each operation command runs.
#pragma once

#include <cstdint>

#include "core/command_ids.h"

namespace varnock {

using CommandId = std::uint16_t;

enum class CommandKind : std::uint8_t { Operation, Window };

// Runs one operation on the n characters already read into InputBuffer.
using OperationCall = void (*)(std::uint32_t n);

struct CommandRow {
  CommandId id;
  const char* control;  // the control's name, e.g. "IDC_MD5"
  const char* label;    // the button label
  const char* name;     // the command-line name, e.g. "md5"
  CommandKind kind;
  // Operations only: the Input text is read into a space of id bytes, so
  // at most id - 1 characters; a read length outside minLength..maxLength
  // is refused.
  std::uint16_t readLimit;
  std::uint16_t minLength;
  std::uint16_t maxLength;
  OperationCall call;
  char* replyArea;
};

// The twenty operation commands and the four window commands.
inline constexpr int CommandCount = 24;
extern const CommandRow CommandTable[CommandCount];

// The row of a command id, or null for an id not in the table.
const CommandRow* FindCommand(CommandId id);

}  // namespace varnock
