#include "stream/hash_algorithms.h"

namespace varnock {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A name as names are compared: lower case, without '-', '/' and '_'.
bool SameFolded(std::string_view a, std::string_view b) {
  std::size_t i = 0, k = 0;
  const auto skip = [](std::string_view s, std::size_t& at) {
    while (at < s.size() && (s[at] == '-' || s[at] == '/' || s[at] == '_')) ++at;
  };
  for (;;) {
    skip(a, i);
    skip(b, k);
    if (i == a.size() || k == b.size()) return i == a.size() && k == b.size();
    if (Lower(a[i++]) != Lower(b[k++])) return false;
  }
}

// Calls found(word) for each space-separated word of list until it says true.
template <typename Found>
bool AnyWord(std::string_view list, Found found) {
  while (!list.empty()) {
    const std::size_t space = list.find(' ');
    const std::string_view word = list.substr(0, space);
    if (!word.empty() && found(word)) return true;
    if (space == std::string_view::npos) break;
    list.remove_prefix(space + 1);
  }
  return false;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (Lower(text[i]) != Lower(start[i])) return false;
  }
  return true;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

}  // namespace

const HashAlgorithmInfo* FindHashAlgorithm(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    const auto same = [&](std::string_view own) { return SameFolded(name, own); };
    if (same(info.name) || same(info.tag) || same(info.opensslTag) || same(info.rhashTag) ||
        AnyWord(info.otherNames, same)) {
      return &info;
    }
  }
  return nullptr;
}

const HashAlgorithmInfo* AlgorithmOfSumsFile(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    const bool implied = AnyWord(info.sumsFileStems, [&](std::string_view stem) {
      // SHA256SUMS, sha256sums.txt; x.sha256, x.sha256sum
      const bool listName = StartsWithIgnoringCase(fileName, stem) &&
                            StartsWithIgnoringCase(fileName.substr(stem.size()), "sums");
      const bool suffix = StartsWithIgnoringCase(extension, stem) &&
                          (SameIgnoringCase(extension.substr(stem.size()), "") ||
                           SameIgnoringCase(extension.substr(stem.size()), "sum"));
      return listName || suffix;
    });
    if (implied) return &info;
  }
  return nullptr;
}

const HashAlgorithmInfo* UsualAlgorithmForLength(std::size_t digits) {
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    if (info.usualForLength && info.answerLength == digits) return &info;
  }
  return nullptr;
}

// No two usual algorithms share a length.
constexpr bool OneUsualPerLength() {
  for (const HashAlgorithmInfo& a : HashAlgorithms) {
    for (const HashAlgorithmInfo& b : HashAlgorithms) {
      if (&a != &b && a.usualForLength && b.usualForLength && a.answerLength == b.answerLength) {
        return false;
      }
    }
  }
  return true;
}
static_assert(OneUsualPerLength());

}  // namespace varnock
