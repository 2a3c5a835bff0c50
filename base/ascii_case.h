// Names and extensions compared without regard to the case of ASCII
// letters, the same in every locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace varnock {

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(start[i])) return false;
  }
  return true;
}

constexpr bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         StartsWithIgnoringCase(text.substr(text.size() - end.size()), end);
}

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

}  // namespace varnock
