#include <algorithm>
#include <cstring>

#include "cli/system/platform.h"

namespace varnock::cli {

void FolderEntries::Clear() {
  std::string().swap(block_);
  std::vector<std::uint32_t>().swap(starts_);
}

bool FolderEntries::Add(std::string_view name, EntryKind kind) {
  constexpr std::size_t MostBytes = 0xFFFFFFFFu;
  if (block_.size() + name.size() + 2 > MostBytes) return false;
  block_ += static_cast<char>(kind);
  starts_.push_back(static_cast<std::uint32_t>(block_.size()));
  block_ += name;
  block_ += '\0';
  return true;
}

std::string_view FolderEntries::Name(std::size_t i) const {
  const char* start = block_.data() + starts_[i];
  return {start, std::strlen(start)};
}

EntryKind FolderEntries::Kind(std::size_t i) const {
  return static_cast<EntryKind>(block_[starts_[i] - 1]);
}

void FolderEntries::Sort() {
  std::sort(starts_.begin(), starts_.end(), [this](std::uint32_t a, std::uint32_t b) {
    return NameBefore(block_.data() + a, block_.data() + b);
  });
}

}  // namespace varnock::cli
