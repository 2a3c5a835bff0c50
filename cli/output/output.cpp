#include "cli/output/output.h"

#include "cli/output/exit_status.h"
#include "cli/system/platform.h"
#include "cli/engine/progress.h"

namespace varnock::cli {

namespace {

constexpr std::size_t FlushAt = 64 * 1024;

Output* current = nullptr;  // the output that messages go after

}  // namespace

Output::Output() { current = this; }

Output::~Output() {
  if (current == this) current = nullptr;
}

void Output::Write(std::string_view text) {
  if (failed_) return;
  gathered_ += text;
  if (gathered_.size() >= FlushAt) Flush();
}

bool Output::Flush() {
  if (!failed_ && !gathered_.empty()) {
    Progress::ClearShown();
    failed_ = !WriteOutput(gathered_.data(), gathered_.size(), failure_);
  }
  gathered_.clear();
  return !failed_;
}

void Complain(std::string_view message) {
  if (current != nullptr) current->Flush();
  Progress::ClearShown();
  std::string line = "varnock-cli: ";
  line += message;
  line += '\n';
  WriteError(line);
}

int Print(std::string_view text) {
  Output output;
  output.Write(text);
  return FinishOutput(output, ExitSuccess);
}

int FinishOutput(Output& output, int status) {
  if (output.Flush()) return status;
  Complain("write error: " + output.Failure());
  return ExitFailure;
}

}  // namespace varnock::cli
