#include "cli/engine/progress.h"

#include <atomic>
#include <cstdio>

#include "cli/system/platform.h"
#include "cli/output/quote.h"

namespace varnock::cli {

namespace {

constexpr std::uint64_t FirstShow = 1000;  // milliseconds
constexpr std::uint64_t ShowEvery = 250;

std::atomic<Progress*> shown{nullptr};  // the progress whose line is on the terminal

std::string MiB(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024.0));
  return text;
}

}  // namespace

Progress::Progress()
    : enabled_(ErrorIsTerminal()),
      start_(MonotonicMilliseconds()),
      nextShow_(start_ + FirstShow) {}

Progress::~Progress() {
  const Locked locked(mutex_);
  Clear();
}

void Progress::Start(Input& input, std::string_view name, std::int64_t size) {
  input.name = enabled_ ? Quoted(name) : std::string();
  input.size = size;
  input.done = 0;
}

void Progress::Finish() {
  if (!enabled_) return;
  const Locked locked(mutex_);
  ++inputsDone_;
}

void Progress::Advance(Input& input, std::uint64_t bytes) {
  input.done += bytes;
  if (!enabled_) return;  // nothing to show: no lock for the threads to meet at
  const Locked locked(mutex_);
  totalDone_ += bytes;
  const std::uint64_t now = MonotonicMilliseconds();
  if (now >= nextShow_) {
    nextShow_ = now + ShowEvery;
    Show(input, now);
  }
}

void Progress::Show(const Input& input, std::uint64_t now) {
  const double seconds = static_cast<double>(now - start_) / 1000.0;
  const std::string speed = MiB(static_cast<double>(totalDone_) / seconds) + "/s";
  std::string percent;
  if (input.size > 0) {
    // A file that grows while it is read stays at 100%.
    const double fraction = static_cast<double>(input.done) / static_cast<double>(input.size);
    percent = std::to_string(fraction >= 1.0 ? 100 : static_cast<int>(100.0 * fraction)) + "%";
  }
  std::string line;
  if (inputsDone_ == 0) {
    line = input.name + ": " + MiB(static_cast<double>(input.done));
    if (input.size > 0) line += " of " + MiB(static_cast<double>(input.size)) + " (" + percent + ")";
    line += ", " + speed;
  } else {
    line = std::to_string(inputsDone_) + (inputsDone_ == 1 ? " file, " : " files, ") +
           MiB(static_cast<double>(totalDone_)) + ", " + speed + "; " + input.name;
    if (input.size > 0) line += " " + percent;
  }
  const std::size_t width = line.size();
  if (width < shownWidth_) line += std::string(shownWidth_ - width, ' ');
  shownWidth_ = width;
  shown.store(this);
  SetInterruptText("\r" + std::string(line.size(), ' ') + "\r");
  WriteError("\r" + line);
}

void Progress::Clear() {
  if (shownWidth_ == 0) return;
  WriteError("\r" + std::string(shownWidth_, ' ') + "\r");
  SetInterruptText("");
  shownWidth_ = 0;
  Progress* self = this;
  shown.compare_exchange_strong(self, nullptr);
}

void Progress::ClearShown() {
  if (Progress* progress = shown.load()) {
    const Locked locked(progress->mutex_);
    progress->Clear();
  }
}

}  // namespace varnock::cli
