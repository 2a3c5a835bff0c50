// The lines of an untrusted input, one at a time, in time linear in its
// size and in bounded memory: each byte is looked at once, and a line
// longer than MaxLineLength is not kept but reported as too long.
#pragma once

#include <cstddef>
#include <string>

#include "cli/platform.h"

namespace varnock::cli {

class LineReader {
 public:
  // Lines end at end (a line feed, or a zero byte for NUL-ended lines); a
  // carriage return before a line feed is dropped too.
  LineReader(InputStream& input, char end);

  static constexpr std::size_t MaxLineLength = 64 * 1024;

  enum class Result { Line, TooLong, End, Failed };
  // The next line into line (Line), or that it was longer than
  // MaxLineLength (TooLong: line is then empty), or the end of the input,
  // or a read failure (failure() says why).
  Result Next(std::string& line);
  const std::string& failure() const { return failure_; }

 private:
  InputStream& input_;
  char end_;
  std::string pending_;  // the start of the current line
  bool skipping_ = false;  // inside a line already found too long
  unsigned char piece_[16 * 1024];
  std::size_t pieceStart_ = 0;
  std::size_t pieceEnd_ = 0;
  bool atEnd_ = false;
  std::string failure_;
};

}  // namespace varnock::cli
