#include "cli/hash/sums_file_extensions.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "stream/hash_algorithms.h"

namespace varnock::cli {

std::vector<std::string> SumsFileExtensions() {
  std::vector<std::string> extensions;
  const auto add = [&](std::string extension) {
    for (char& c : extension) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) {
      extensions.push_back(std::move(extension));
    }
  };
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    std::string_view stems = info.sumsFileStems;
    while (!stems.empty()) {
      const std::size_t space = stems.find(' ');
      const std::string_view stem = stems.substr(0, space);
      if (!stem.empty()) {
        add("." + std::string(stem));
        add("." + std::string(stem) + "sum");
      }
      stems.remove_prefix(space == std::string_view::npos ? stems.size() : space + 1);
    }
  }
  add(".sfv");
  return extensions;
}

}  // namespace varnock::cli
