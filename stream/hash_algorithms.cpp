#include "stream/hash_algorithms.h"

namespace varnock {

const HashAlgorithmInfo* FindHashAlgorithm(std::string_view name) {
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    const std::string_view own = info.name;
    std::size_t k = 0;
    bool same = !name.empty();
    for (char c : name) {
      if (c == '-') continue;
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (k == own.size() || own[k] != c) {
        same = false;
        break;
      }
      ++k;
    }
    if (same && k == own.size()) return &info;
  }
  return nullptr;
}

}  // namespace varnock
