// A progress line on standard error over a whole run of 'hash': the input
// being read with its percentage where its size is known, and, once more
// than one input is done, how many, the bytes and the speed. Shown only
// when standard error is a terminal and the run has taken a second;
// cleared before any message or output and at the end, and when the
// program is interrupted. Inputs may be read on several threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/system/threads.h"

namespace varnock::cli {

class Progress {
 public:
  // One input being read.
  struct Input {
    std::string name;  // quoted
    std::int64_t size = -1;
    std::uint64_t done = 0;
  };

  Progress();
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Start(Input& input, std::string_view name, std::int64_t size);
  void Advance(Input& input, std::uint64_t bytes);
  // One more input is done.
  void Finish();

  // Takes the line off the terminal until it is next shown; Complain and
  // the writing of output call this first.
  static void ClearShown();

 private:
  void Show(const Input& input, std::uint64_t now);
  void Clear();

  const bool enabled_;
  Mutex mutex_;
  std::uint64_t totalDone_ = 0;
  std::uint64_t inputsDone_ = 0;
  const std::uint64_t start_;
  std::uint64_t nextShow_;
  std::size_t shownWidth_ = 0;
};

}  // namespace varnock::cli
