// Standard output gathered in large pieces, and the program's messages on
// standard error.
#pragma once

#include <string>
#include <string_view>

namespace varnock::cli {

// Gathered output goes out when a block is full, before any message on
// standard error (so that a terminal shows both in order), and at the end.
// One at a time.
class Output {
 public:
  Output();
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Write(std::string_view text);
  // Writes what is gathered. After a failed write nothing more is written,
  // and this keeps returning false.
  bool Flush();
  // Why the write failed.
  const std::string& Failure() const { return failure_; }

 private:
  std::string gathered_;
  std::string failure_;
  bool failed_ = false;
};

// "varnock-cli: " and message and a line feed, on standard error.
void Complain(std::string_view message);

// Writes text on standard output and returns success, or says why the
// write failed and returns the failure status.
int Print(std::string_view text);

// Flushes output and returns status, or says why the write failed and
// returns the failure status.
int FinishOutput(Output& output, int status);

}  // namespace varnock::cli
