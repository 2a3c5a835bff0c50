#include "stream/hash_algorithms.h"

#include <array>

#include "base/ascii_case.h"

namespace varnock {

namespace {

// ---- BLAKE2b's shorter digests: 8 to 504 bits ------------------------------

constexpr unsigned Blake2bLengthCount = 63;

// "blake2b-504" and "BLAKE2b-504" with their terminating zeros.
struct Blake2bLengthNames {
  char name[12];
  char tag[12];
};

constexpr Blake2bLengthNames NamesOfLength(unsigned bits) {
  Blake2bLengthNames names{"blake2b-", "BLAKE2b-"};
  char digits[3] = {};
  std::size_t count = 0;
  for (unsigned rest = bits; rest > 0; rest /= 10) digits[count++] = static_cast<char>('0' + rest % 10);
  for (std::size_t i = 0; i < count; ++i) {
    names.name[8 + i] = names.tag[8 + i] = digits[count - 1 - i];
  }
  return names;
}

constexpr std::array<Blake2bLengthNames, Blake2bLengthCount> MakeBlake2bLengthNames() {
  std::array<Blake2bLengthNames, Blake2bLengthCount> names{};
  for (unsigned i = 0; i < Blake2bLengthCount; ++i) names[i] = NamesOfLength(8 * (i + 1));
  return names;
}

constexpr std::array<Blake2bLengthNames, Blake2bLengthCount> Blake2bLengthNameTable =
    MakeBlake2bLengthNames();

constexpr std::array<HashAlgorithmInfo, Blake2bLengthCount> MakeBlake2bLengths() {
  const HashAlgorithmInfo& full = InfoOf(HashAlgorithm::Blake2b);
  std::array<HashAlgorithmInfo, Blake2bLengthCount> rows{};
  for (unsigned i = 0; i < Blake2bLengthCount; ++i) {
    const Blake2bLengthNames& names = Blake2bLengthNameTable[i];
    rows[i] = {HashAlgorithm::Blake2b, names.name, names.tag, names.tag, names.tag, "",
               2 * (i + 1), full.cost, false, ""};
  }
  return rows;
}

constexpr std::array<HashAlgorithmInfo, Blake2bLengthCount> Blake2bLengths = MakeBlake2bLengths();
static_assert(std::string_view(Blake2bLengths[0].name) == "blake2b-8" &&
              std::string_view(Blake2bLengths[31].tag) == "BLAKE2b-256" &&
              Blake2bLengths[31].answerLength == 64 &&
              std::string_view(Blake2bLengths[62].name) == "blake2b-504");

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
    if (AsciiLower(a[i++]) != AsciiLower(b[k++])) return false;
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

}  // namespace

namespace {

bool Names(const HashAlgorithmInfo& info, std::string_view name) {
  const auto same = [&](std::string_view own) { return SameFolded(name, own); };
  return same(info.name) || same(info.tag) || same(info.opensslTag) || same(info.rhashTag) ||
         AnyWord(info.otherNames, same);
}

}  // namespace

const HashAlgorithmInfo* FindHashAlgorithm(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    if (Names(info, name)) return &info;
  }
  for (const HashAlgorithmInfo& info : Blake2bLengths) {
    if (Names(info, name)) return &info;
  }
  return nullptr;
}

const HashAlgorithmInfo* Blake2bOfLength(unsigned bits) {
  // b2sum takes 0 for its default length.
  if (bits == 0 || bits == 512) return &InfoOf(HashAlgorithm::Blake2b);
  if (bits % 8 != 0 || bits > 512) return nullptr;
  return &Blake2bLengths[bits / 8 - 1];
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
