// A progress line on standard error while a long input is hashed: bytes
// done, the percentage where the size is known, and the speed. Shown only
// when standard error is a terminal and the input has taken a second,
// cleared when the input is done.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace varnock::cli {

class Progress {
 public:
  Progress(std::string name, std::int64_t size);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Advance(std::uint64_t bytes);

 private:
  using Clock = std::chrono::steady_clock;

  bool enabled_;
  std::string name_;
  std::int64_t size_;
  std::uint64_t done_ = 0;
  Clock::time_point start_;
  Clock::time_point nextShow_;
  std::size_t shownWidth_ = 0;
};

}  // namespace varnock::cli
