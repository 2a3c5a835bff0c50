#include "cli/progress.h"

#include <cstdio>

#include "cli/platform.h"
#include "cli/quote.h"

namespace varnock::cli {

namespace {

constexpr auto FirstShow = std::chrono::seconds(1);
constexpr auto ShowEvery = std::chrono::milliseconds(250);

Progress* shown = nullptr;  // the progress whose line is on the terminal

std::string MiB(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024.0));
  return text;
}

}  // namespace

Progress::Progress()
    : enabled_(ErrorIsTerminal()), start_(Clock::now()), nextShow_(start_ + FirstShow) {}

Progress::~Progress() { Clear(); }

void Progress::StartInput(std::string_view name, std::int64_t size) {
  name_ = Quoted(name);
  size_ = size;
  inputDone_ = 0;
}

void Progress::FinishInput() { ++inputsDone_; }

void Progress::Advance(std::uint64_t bytes) {
  inputDone_ += bytes;
  totalDone_ += bytes;
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now >= nextShow_) {
    nextShow_ = now + ShowEvery;
    Show(now);
  }
}

void Progress::Show(Clock::time_point now) {
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const std::string speed = MiB(static_cast<double>(totalDone_) / seconds) + "/s";
  std::string percent;
  if (size_ > 0) {
    // A file that grows while it is read stays at 100%.
    const double fraction = static_cast<double>(inputDone_) / static_cast<double>(size_);
    percent = std::to_string(fraction >= 1.0 ? 100 : static_cast<int>(100.0 * fraction)) + "%";
  }
  std::string line;
  if (inputsDone_ == 0) {
    line = name_ + ": " + MiB(static_cast<double>(inputDone_));
    if (size_ > 0) line += " of " + MiB(static_cast<double>(size_)) + " (" + percent + ")";
    line += ", " + speed;
  } else {
    line = std::to_string(inputsDone_) + (inputsDone_ == 1 ? " file, " : " files, ") +
           MiB(static_cast<double>(totalDone_)) + ", " + speed + "; " + name_;
    if (size_ > 0) line += " " + percent;
  }
  const std::size_t width = line.size();
  if (width < shownWidth_) line += std::string(shownWidth_ - width, ' ');
  shownWidth_ = width;
  shown = this;
  SetInterruptText("\r" + std::string(line.size(), ' ') + "\r");
  WriteError("\r" + line);
}

void Progress::Clear() {
  if (shownWidth_ == 0) return;
  WriteError("\r" + std::string(shownWidth_, ' ') + "\r");
  SetInterruptText("");
  shownWidth_ = 0;
  if (shown == this) shown = nullptr;
}

void Progress::ClearShown() {
  if (shown != nullptr) shown->Clear();
}

}  // namespace varnock::cli
