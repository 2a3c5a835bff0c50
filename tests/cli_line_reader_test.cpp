// The line reader of 'hash -c' over inputs that come in pieces of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cli/hash/line_reader.h"

using namespace varnock::cli;

namespace {

// The lines of input read in pieces of at most piece bytes, each as
// "LINE" or "(too long)", then "(end)" or "(failed: WHY)".
std::vector<std::string> Lines(const std::string& input, char end, std::size_t piece,
                               bool failAtEnd = false) {
  std::size_t at = 0;
  LineReader reader([&](unsigned char* buffer, std::size_t size, std::string& error) -> std::ptrdiff_t {
    if (at == input.size() && failAtEnd) {
      error = "Input/output error";
      return -1;
    }
    const std::size_t taken = std::min({size, piece, input.size() - at});
    std::memcpy(buffer, input.data() + at, taken);
    at += taken;
    return static_cast<std::ptrdiff_t>(taken);
  }, end);
  std::vector<std::string> lines;
  std::string line;
  for (;;) {
    switch (reader.Next(line)) {
      case LineReader::Result::Line: lines.push_back(line); break;
      case LineReader::Result::TooLong: lines.emplace_back("(too long)"); break;
      case LineReader::Result::End: lines.emplace_back("(end)"); return lines;
      case LineReader::Result::Failed: lines.push_back("(failed: " + reader.failure() + ")"); return lines;
    }
  }
}

using Expected = std::vector<std::string>;

TEST(LineReader, LinesInPiecesOfEverySize) {
  const std::string longest(LineReader::MaxLineLength, 'x');
  const struct {
    const char* what;
    std::string input;
    char end;
    Expected lines;
  } cases[] = {
      {"nothing", "", '\n', {"(end)"}},
      {"one line", "abc\n", '\n', {"abc", "(end)"}},
      {"the last without its ending", "abc\ndef", '\n', {"abc", "def", "(end)"}},
      {"CR LF", "abc\r\ndef\r\n", '\n', {"abc", "def", "(end)"}},
      {"a lone CR kept", "a\rb\n", '\n', {"a\rb", "(end)"}},
      {"a last CR dropped", "abc\r", '\n', {"abc", "(end)"}},
      {"empty lines", "\n\n", '\n', {"", "", "(end)"}},
      {"zero-ended", std::string("a\nb\0c\0", 6), '\0', {"a\nb", "c", "(end)"}},
      {"zero-ended keeps CR", std::string("a\r\0", 3), '\0', {"a\r", "(end)"}},
      {"the longest kept", longest + "\nz\n", '\n', {longest, "z", "(end)"}},
      {"one byte more", longest + "x\nz\n", '\n', {"(too long)", "z", "(end)"}},
      {"too long at the end", longest + "x", '\n', {"(too long)", "(end)"}},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1} << 20}) {
      SCOPED_TRACE(testing::Message() << c.what << ", pieces of " << piece);
      EXPECT_EQ(Lines(c.input, c.end, piece), c.lines);
    }
  }
}

TEST(LineReader, AReadFailureEndsTheLines) {
  EXPECT_EQ(Lines("abc\nde", '\n', 100, true), (Expected{"abc", "(failed: Input/output error)"}));
}

}  // namespace
