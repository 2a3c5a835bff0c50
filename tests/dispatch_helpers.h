// Runs a command the way the window does and returns its reply as a string.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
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

// One row of a table of the window's replies: a command, a text, the reply.
struct ReplyCase {
  CommandId id;
  std::string input;
  std::string expected;
};

// A row for one command's table.
struct TextAndReply {
  std::string input;
  std::string expected;
};

// Checks every row; a failure names its command and text.
inline void ExpectReplies(std::initializer_list<ReplyCase> cases) {
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " on \"" << c.input << "\"");
    EXPECT_EQ(Reply(c.id, c.input), c.expected);
  }
}

inline void ExpectReplies(CommandId id, std::initializer_list<TextAndReply> cases) {
  for (const TextAndReply& c : cases) {
    SCOPED_TRACE(testing::Message() << id << " on \"" << c.input << "\"");
    EXPECT_EQ(Reply(id, c.input), c.expected);
  }
}
