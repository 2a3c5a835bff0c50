#include "cli/line_reader.h"

#include <cstring>

namespace varnock::cli {

LineReader::LineReader(InputStream& input, char end) : input_(input), end_(end) {}

LineReader::Result LineReader::Next(std::string& line) {
  for (;;) {
    if (pieceStart_ == pieceEnd_) {
      if (atEnd_) break;
      const std::ptrdiff_t got = input_.Read(piece_, sizeof piece_, failure_);
      if (got < 0) return Result::Failed;
      atEnd_ = got == 0;
      pieceStart_ = 0;
      pieceEnd_ = static_cast<std::size_t>(got);
      continue;
    }
    const unsigned char* from = piece_ + pieceStart_;
    const std::size_t available = pieceEnd_ - pieceStart_;
    const void* found = std::memchr(from, static_cast<unsigned char>(end_), available);
    const std::size_t taken =
        found != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - from)
                         : available;
    pieceStart_ += taken + (found != nullptr ? 1 : 0);
    if (!skipping_) {
      if (pending_.size() + taken > MaxLineLength) {
        skipping_ = true;
        pending_.clear();
      } else {
        pending_.append(reinterpret_cast<const char*>(from), taken);
      }
    }
    if (found == nullptr) continue;
    if (skipping_) {
      skipping_ = false;
      line.clear();
      return Result::TooLong;
    }
    line.swap(pending_);
    pending_.clear();
    if (end_ == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
    return Result::Line;
  }
  // The last line may lack its ending.
  if (skipping_) {
    skipping_ = false;
    line.clear();
    return Result::TooLong;
  }
  if (pending_.empty()) return Result::End;
  line.swap(pending_);
  pending_.clear();
  if (end_ == '\n' && line.back() == '\r') line.pop_back();
  return Result::Line;
}

}  // namespace varnock::cli
