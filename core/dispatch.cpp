#include "core/dispatch.h"

#include <cstring>

#include "base/text.h"
#include "base/work_areas.h"

namespace varnock {

namespace {

// Copies at most limit characters of text into InputBuffer and terminates
// them; returns how many were copied.
std::uint32_t ReadInput(const char* text, std::uint32_t limit) {
  const void* end = std::memchr(text, '\0', limit);
  const auto n = end != nullptr ? static_cast<std::uint32_t>(static_cast<const char*>(end) - text)
                                : limit;
  std::memmove(InputBuffer, text, n);
  InputBuffer[n] = '\0';
  return n;
}

}  // namespace

const char* DispatchCommand(CommandId id, const char* inputText) {
  const CommandRow* row = FindCommand(id);
  if (row == nullptr || row->kind != CommandKind::Operation) return nullptr;
  const std::uint32_t n = ReadInput(inputText, row->readLimit);
  if (n < row->minLength || n > row->maxLength) return RefusalText;
  row->call(n);
  return row->replyArea;
}

}  // namespace varnock
