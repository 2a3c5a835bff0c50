// The "\\?\" form of a path, from the system's own resolution of it.
#include "cli/system/long_paths.h"

#include <windows.h>

namespace varnock::cli {

namespace {

bool StartsWith(std::wstring_view text, std::wstring_view start) {
  return text.substr(0, start.size()) == start;
}

// Forms the system passes on untouched: "\\?\" and "\??\" as they are,
// "\\.\" for devices.
bool IsSystemForm(std::wstring_view path) {
  return StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\") || StartsWith(path, L"\\??\\");
}

// The full path the system makes of path, or empty when it makes none. The
// current folder can change between the two calls, hence the loop.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size == 0) return {};
    if (size < full.size()) {
      full.resize(size);
      return full;
    }
    full.resize(size);
  }
}

}  // namespace

std::wstring LongPathForm(std::wstring_view path) {
  if (IsSystemForm(path)) return std::wstring(path);
  const std::wstring given(path);
  const std::wstring full = FullPath(given);
  if (full.empty()) return given;
  // "//?/C:/x" and device names come back in the system's form.
  if (IsSystemForm(full)) return full;
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace varnock::cli
