#include "cli/progress.h"

#include <cstdio>

#include "cli/platform.h"

namespace varnock::cli {

namespace {

constexpr auto FirstShow = std::chrono::seconds(1);
constexpr auto ShowEvery = std::chrono::milliseconds(250);

std::string MiB(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024.0));
  return text;
}

}  // namespace

Progress::Progress(std::string name, std::int64_t size)
    : enabled_(ErrorIsTerminal()),
      name_(std::move(name)),
      size_(size),
      start_(Clock::now()),
      nextShow_(start_ + FirstShow) {}

void Progress::Advance(std::uint64_t bytes) {
  done_ += bytes;
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now < nextShow_) return;
  nextShow_ = now + ShowEvery;

  const double seconds = std::chrono::duration<double>(now - start_).count();
  std::string line = name_ + ": " + MiB(static_cast<double>(done_));
  if (size_ > 0) {
    line += " of " + MiB(static_cast<double>(size_)) + " (" +
            std::to_string(static_cast<int>(100.0 * static_cast<double>(done_) /
                                            static_cast<double>(size_))) +
            "%)";
  }
  line += ", " + MiB(static_cast<double>(done_) / seconds) + "/s";
  if (line.size() < shownWidth_) line += std::string(shownWidth_ - line.size(), ' ');
  shownWidth_ = line.size();
  WriteError("\r" + line);
}

Progress::~Progress() {
  if (shownWidth_ > 0) WriteError("\r" + std::string(shownWidth_, ' ') + "\r");
}

}  // namespace varnock::cli
