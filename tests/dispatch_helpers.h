// Runs a command the way the window does and returns its reply as a string.
#pragma once

#include <string>

#include "core/dispatch.h"

using namespace varnock;

inline constexpr const char* NoReply = "<no reply>";

inline std::string Reply(CommandId id, const std::string& input) {
  const char* reply = DispatchCommand(id, input.c_str());
  return reply == nullptr ? NoReply : reply;
}

inline std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}
