// The lines of an untrusted input, one at a time, in time linear in its
// size and in bounded memory: each byte is looked at once, and a line
// longer than MaxLineLength is not kept but reported as too long.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace varnock::cli {

class LineReader {
 public:
  // Reads up to size bytes into buffer: how many, 0 at the end, -1 with why
  // in error on failure (InputStream::Read).
  using Read = std::function<std::ptrdiff_t(unsigned char* buffer, std::size_t size, std::string& error)>;

  // Lines end at end (a line feed, or a zero byte for NUL-ended lines); a
  // carriage return before a line feed is dropped too.
  LineReader(Read read, char end);

  static constexpr std::size_t MaxLineLength = 64 * 1024;

  enum class Result { Line, TooLong, End, Failed };
  // The next line into line (Line), or that it was longer than
  // MaxLineLength (TooLong: line is then empty), or the end of the input,
  // or a read failure (failure() says why).
  Result Next(std::string& line);
  const std::string& failure() const { return failure_; }

 private:
  // The line gathered so far, as the result of a line that has ended.
  Result Ended(std::string& line);

  Read read_;
  char end_;
  std::string pending_;    // the start of the current line
  bool skipping_ = false;  // inside a line already found too long
  unsigned char piece_[16 * 1024];
  std::size_t pieceStart_ = 0;
  std::size_t pieceEnd_ = 0;
  bool atEnd_ = false;
  std::string failure_;
};

}  // namespace varnock::cli
