#include "cli/text/operations.h"

#include "base/ascii_case.h"

namespace varnock::cli {

namespace {

std::string Padded(std::string text, std::size_t width, bool right = false) {
  const std::size_t room = width > text.size() ? width - text.size() : 0;
  return right ? std::string(room, ' ') + text : text + std::string(room, ' ');
}

}  // namespace

const CommandRow* FindOperation(std::string_view word) {
  for (const CommandRow& row : CommandTable) {
    if (row.kind != CommandKind::Operation) continue;
    if (SameIgnoringCase(word, row.name) || SameIgnoringCase(word, row.label) ||
        word == std::to_string(row.id)) {
      return &row;
    }
  }
  return nullptr;
}

std::size_t LongestReadLimit() {
  std::size_t longest = 0;
  for (const CommandRow& row : CommandTable) longest = std::max<std::size_t>(longest, row.readLimit);
  return longest;
}

std::string OperationList() {
  std::string list = "ID   NAME          LABEL           LIMIT  ACCEPTS\n";
  for (const CommandRow& row : CommandTable) {
    if (row.kind != CommandKind::Operation) continue;
    list += Padded(std::to_string(row.id), 5) + Padded(row.name, 14) + Padded(row.label, 14) +
            Padded(std::to_string(row.readLimit), 7, true) + "  " + std::to_string(row.minLength) +
            "-" + std::to_string(row.maxLength) + "\n";
  }
  return list;
}

}  // namespace varnock::cli
