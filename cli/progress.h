// A progress line on standard error over a whole run of 'hash': the input
// being read with its percentage where its size is known, and, once more
// than one input is done, how many, the bytes and the speed. Shown only
// when standard error is a terminal and the run has taken a second;
// cleared before any message and at the end, and when the program is
// interrupted.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnock::cli {

class Progress {
 public:
  Progress();
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void StartInput(std::string_view name, std::int64_t size);
  void Advance(std::uint64_t bytes);
  void FinishInput();

  // Takes the line off the terminal, until it is next shown; Complain
  // calls this before every message.
  static void ClearShown();

 private:
  using Clock = std::chrono::steady_clock;

  void Show(Clock::time_point now);
  void Clear();

  bool enabled_;
  std::string name_;
  std::int64_t size_ = -1;
  std::uint64_t inputDone_ = 0;
  std::uint64_t totalDone_ = 0;
  std::uint64_t inputsDone_ = 0;
  Clock::time_point start_;
  Clock::time_point nextShow_;
  std::size_t shownWidth_ = 0;
};

}  // namespace varnock::cli
