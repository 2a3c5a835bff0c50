#include "cli/hash/sums_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace varnock::cli {

namespace {

constexpr std::uint32_t Replacement = 0xFFFD;  // for a surrogate without its pair

}  // namespace

SumsText::SumsText(LineReader::Read raw) : raw_(std::move(raw)) {}

bool SumsText::Start(std::string& error) {
  started_ = true;
  // The first three bytes, however few each read gives.
  unsigned char head[3];
  std::size_t have = 0;
  while (have < sizeof head) {
    const std::ptrdiff_t got = raw_(head + have, sizeof head - have, error);
    if (got < 0) return false;
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  std::size_t mark = 0;
  if (have >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
    encoding_ = Encoding::Utf8WithMark;
    mark = 3;
  } else if (have >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
    encoding_ = Encoding::Utf16LittleEndian;
    mark = 2;
  } else if (have >= 2 && head[0] == 0xFE && head[1] == 0xFF) {
    encoding_ = Encoding::Utf16BigEndian;
    mark = 2;
  }
  if (encoding_ == Encoding::Utf16LittleEndian || encoding_ == Encoding::Utf16BigEndian) {
    unitBytes_ = have - mark;
    std::memcpy(units_, head + mark, unitBytes_);
  } else {
    ready_.assign(reinterpret_cast<const char*>(head + mark), have - mark);
  }
  return true;
}

void SumsText::Append(std::uint32_t code) {
  const auto byte = [this](std::uint32_t value) { ready_ += static_cast<char>(value); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

bool SumsText::Convert(std::string& error, bool& failed) {
  const std::ptrdiff_t got = raw_(units_ + unitBytes_, sizeof units_ - unitBytes_, error);
  failed = got < 0;
  if (got <= 0) {
    // The end: a lone half of a pair, or a last odd byte, is no character.
    if (highSurrogate_ != 0 || unitBytes_ != 0) Append(Replacement);
    highSurrogate_ = 0;
    unitBytes_ = 0;
    return false;
  }
  unitBytes_ += static_cast<std::size_t>(got);
  const bool little = encoding_ == Encoding::Utf16LittleEndian;
  std::size_t at = 0;
  for (; at + 1 < unitBytes_; at += 2) {
    const std::uint32_t first = units_[at], second = units_[at + 1];
    const std::uint32_t unit = little ? first | second << 8 : first << 8 | second;
    if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_ != 0) {
      Append(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
      highSurrogate_ = 0;
      continue;
    }
    if (highSurrogate_ != 0) {
      Append(Replacement);
      highSurrogate_ = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate_ = unit;
    } else {
      Append(unit >= 0xDC00 && unit <= 0xDFFF ? Replacement : unit);
    }
  }
  unitBytes_ -= at;
  std::memmove(units_, units_ + at, unitBytes_);
  return true;
}

std::ptrdiff_t SumsText::Read(unsigned char* buffer, std::size_t size, std::string& error) {
  if (!started_ && !Start(error)) return -1;
  const bool utf16 = encoding_ == Encoding::Utf16LittleEndian || encoding_ == Encoding::Utf16BigEndian;
  while (readyAt_ == ready_.size()) {
    ready_.clear();
    readyAt_ = 0;
    if (!utf16) return raw_(buffer, size, error);
    bool failed = false;
    if (!Convert(error, failed)) {
      if (failed) return -1;
      if (ready_.empty()) return 0;
    }
  }
  const std::size_t taken = std::min(size, ready_.size() - readyAt_);
  std::memcpy(buffer, ready_.data() + readyAt_, taken);
  readyAt_ += taken;
  return static_cast<std::ptrdiff_t>(taken);
}

}  // namespace varnock::cli
