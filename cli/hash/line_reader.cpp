#include "cli/hash/line_reader.h"

#include <cstring>
#include <utility>

namespace varnock::cli {

LineReader::LineReader(Read read, char end) : read_(std::move(read)), end_(end) {}

LineReader::Result LineReader::Ended(std::string& line) {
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

LineReader::Result LineReader::Next(std::string& line) {
  for (;;) {
    if (pieceStart_ == pieceEnd_) {
      // The last line may lack its ending.
      if (atEnd_) return skipping_ || !pending_.empty() ? Ended(line) : Result::End;
      const std::ptrdiff_t got = read_(piece_, sizeof piece_, failure_);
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
    if (found != nullptr) return Ended(line);
  }
}

}  // namespace varnock::cli
