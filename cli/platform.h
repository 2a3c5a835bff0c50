// What varnock-cli needs of its operating system: the command line, files
// and standard input read as raw bytes, standard output and error written
// as raw bytes, and whether standard error is a terminal. One source for
// POSIX systems, one for Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnock::cli {

// The arguments after the program's name, each twice: in UTF-8 (options,
// names, file names) and in the bytes of the system's ANSI code page (a
// text to work on, taken as the window takes typed text). On POSIX systems
// both are the bytes as given.
struct Arguments {
  std::vector<std::string> utf8;
  std::vector<std::string> ansi;
};

// The program proper; returns the exit status.
int Run(const Arguments& arguments);

// A file or standard input, read from where it stands to its end, in
// binary: no line-ending translation, no end at Ctrl-Z.
class InputStream {
 public:
  InputStream() = default;
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // Opens the file named in UTF-8, or standard input for "-". Returns
  // false, with why in error, when it cannot.
  bool Open(const std::string& name, std::string& error);
  // Reads up to size bytes into buffer: returns how many, 0 at the end,
  // -1 with why in error on failure.
  std::ptrdiff_t Read(unsigned char* buffer, std::size_t size, std::string& error);
  // The size in bytes when the input is a regular file, else -1.
  std::int64_t Size() const;

 private:
  std::intptr_t handle_ = -1;
  bool owned_ = false;
};

// Writes all of data to standard output; false, with why in error, when it
// cannot.
bool WriteOutput(const char* data, std::size_t size, std::string& error);

// Writes text to standard error as it comes.
void WriteError(std::string_view text);

// Whether standard error is a terminal (a console on Windows).
bool ErrorIsTerminal();

}  // namespace varnock::cli
