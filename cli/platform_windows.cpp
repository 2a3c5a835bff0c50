// varnock-cli on Windows: the wide-character command line and file names,
// handles read and written as raw bytes.
#include <windows.h>

#include "cli/platform.h"

namespace varnock::cli {

namespace {

std::string Convert(const wchar_t* text, UINT codePage) {
  const int size = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string converted(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, text, -1, converted.data(), size, nullptr, nullptr);
  converted.pop_back();  // the terminator
  return converted;
}

std::wstring Wide(const std::string& utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  if (size <= 1) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
  wide.pop_back();
  return wide;
}

// The system's own words for an error, on one line.
std::string Why(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    default:
      break;
  }
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text = length > 0 ? Convert(message, CP_UTF8) : "error " + std::to_string(error);
  LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' ||
                           text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

InputStream::~InputStream() {
  if (owned_) CloseHandle(Handle(handle_));
}

bool InputStream::Open(const std::string& name, std::string& error, bool* missing) {
  if (missing != nullptr) *missing = false;
  if (name == "-") {
    handle_ = reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE));
    return true;
  }
  const HANDLE file = CreateFileW(Wide(name).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD why = GetLastError();
    if (missing != nullptr) *missing = why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND;
    error = Why(why);
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  owned_ = true;
  if (GetFileType(file) == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
    error = Why(GetLastError());
    return false;
  }
  return true;
}

std::ptrdiff_t InputStream::Read(unsigned char* buffer, std::size_t size, std::string& error) {
  DWORD got = 0;
  const DWORD wanted = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  if (ReadFile(Handle(handle_), buffer, wanted, &got, nullptr)) return static_cast<std::ptrdiff_t>(got);
  const DWORD why = GetLastError();
  // The writer of a pipe has closed its end: that is the end of the input.
  if (why == ERROR_BROKEN_PIPE || why == ERROR_HANDLE_EOF) return 0;
  error = why == ERROR_ACCESS_DENIED ? "Is a directory or cannot be read" : Why(why);
  return -1;
}

std::int64_t InputStream::Size() const {
  if (GetFileType(Handle(handle_)) != FILE_TYPE_DISK) return -1;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(Handle(handle_), &size)) return -1;
  return size.QuadPart;
}

bool WriteOutput(const char* data, std::size_t size, std::string& error) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  while (size > 0) {
    DWORD written = 0;
    const DWORD chunk = size > 0x100000u ? 0x100000u : static_cast<DWORD>(size);
    if (!WriteFile(out, data, chunk, &written, nullptr)) {
      error = Why(GetLastError());
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

void WriteError(std::string_view text) {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

bool ErrorIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace varnock::cli

int wmain(int argc, wchar_t** argv) {
  varnock::cli::Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.utf8.push_back(varnock::cli::Convert(argv[i], CP_UTF8));
    arguments.ansi.push_back(varnock::cli::Convert(argv[i], CP_ACP));
  }
  return varnock::cli::Run(arguments);
}
