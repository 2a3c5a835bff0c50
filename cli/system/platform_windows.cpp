// varnock-cli on Windows: the wide-character command line and file names,
// handles read and written as raw bytes, consoles written in Unicode. Only
// what Windows XP's kernel32 and msvcrt export.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "cli/system/long_paths.h"
#include "cli/system/platform.h"
#include "cli/system/utf8.h"
#include "cli/system/windows_text.h"

namespace varnock::cli {

namespace {

// ---- Text in code pages --------------------------------------------------------

std::string Narrow(std::wstring_view text, UINT codePage) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string converted(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), length, converted.data(), size, nullptr, nullptr);
  return converted;
}

std::wstring Widen(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), size);
  return wide;
}

std::wstring Wide(const std::string& utf8) { return Widen(utf8, CP_UTF8); }

// A name as the wide file calls take it: in the form that reaches paths of
// any length (\\?\), which the program's manifest declares it can use.
std::wstring SystemPath(const std::string& utf8) { return LongPathForm(Wide(utf8)); }

// A name or line in UTF-8, or, when it is not valid UTF-8, in the ANSI code
// page (the window's answers, and names in sums files written on Windows).
UINT CodePageOf(std::string_view text) { return IsUtf8(text) ? CP_UTF8 : CP_ACP; }

// ---- Errors ----------------------------------------------------------------------

// The system's own words for an error, on one line.
std::string Why(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_DIRECTORY:
      return "Not a directory";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    default:
      return SystemErrorText(error);
  }
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME;
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// ---- Names -----------------------------------------------------------------------

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// The kind of a folder entry or of what a name leads to, from its attributes.
EntryKind KindOfAttributes(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Other;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Directory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::Other;
  return EntryKind::File;
}

std::wstring Capitals(std::wstring_view name) {
  std::wstring upper(name);
  if (!upper.empty()) {
    LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, name.data(), static_cast<int>(name.size()),
                 upper.data(), static_cast<int>(upper.size()));
  }
  return upper;
}

bool IsDotOrDotDot(const wchar_t* name) {
  return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0;
}

// Calls found for each entry that pattern (a folder's path and a last part
// with * or ?) matches, "." and ".." left out. Returns NO_ERROR, or the
// error that started or ended the search early (ERROR_FILE_NOT_FOUND: none).
template <typename Found>
DWORD FindEach(const std::wstring& pattern, Found found) {
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return GetLastError();
  do {
    if (!IsDotOrDotDot(entry.cFileName)) found(entry);
  } while (FindNextFileW(search, &entry));
  const DWORD why = GetLastError();
  FindClose(search);
  return why == ERROR_NO_MORE_FILES ? NO_ERROR : why;
}

}  // namespace

const char PathSeparator = '\\';
const bool EscapeNames = false;
const bool SlashQuestionIsHelp = true;

bool ExpandWildcards(const std::string& typed, std::vector<ArgumentName>& names, std::string& error) {
  names.clear();
  // cmd.exe's quoting turns the '\' that ends "C:\dir one\" (or "%~dp0")
  // into a '"', which no name can hold.
  std::string argument = typed;
  if (argument.size() > 1 && argument.back() == '"') argument.back() = '\\';
  for (char& c : argument) c = c == '/' ? '\\' : c;
  // Only the last part is a pattern; the folder before it stays as typed.
  std::size_t last = argument.size();
  while (last > 0 && !IsSeparator(argument[last - 1])) --last;
  if (argument.find_first_of("*?", last) == std::string::npos) {
    names.push_back({argument});
    return true;
  }
  const std::string folder = argument.substr(0, last);
  const DWORD why = FindEach(SystemPath(argument), [&](const WIN32_FIND_DATAW& found) {
    names.push_back({folder + Narrow(found.cFileName, CP_UTF8), true, KindOfAttributes(found.dwFileAttributes)});
  });
  if (why != NO_ERROR && why != ERROR_FILE_NOT_FOUND) {
    error = Why(why);
    return false;
  }
  if (names.empty()) {
    error = "no file matches";
    return false;
  }
  std::sort(names.begin(), names.end(),
            [](const ArgumentName& a, const ArgumentName& b) { return NameBefore(a.name, b.name); });
  return true;
}

std::string NameFromSumsFile(std::string_view listed) {
  // Written in UTF-8, or by older tools in the ANSI code page.
  std::string name = IsUtf8(listed) ? std::string(listed) : Narrow(Widen(listed, CP_ACP), CP_UTF8);
  for (char& c : name) c = c == '/' ? '\\' : c;
  return name;
}

std::string PortableName(std::string_view name) {
  std::string portable(name);
  for (char& c : portable) c = c == '\\' ? '/' : c;
  return portable;
}

// ---- Folders -------------------------------------------------------------------

EntryKind KindOf(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return IsMissing(GetLastError()) ? EntryKind::Missing : EntryKind::Other;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    // A link or junction: what it leads to (opening it follows it).
    const HANDLE target = CreateFileW(wide.c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
      return IsMissing(GetLastError()) ? EntryKind::Missing : EntryKind::Other;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(target, &information) != 0;
    CloseHandle(target);
    if (!known) return EntryKind::Other;
    attributes = information.dwFileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT);
  }
  return KindOfAttributes(attributes);
}

bool NameBefore(std::string_view a, std::string_view b) {
  // As dir lists a folder on NTFS: the names in capitals, unit by unit; then,
  // for names that differ only in case (which Wine's folders can hold), the
  // units themselves.
  const std::wstring wideA = Wide(std::string(a)), wideB = Wide(std::string(b));
  const std::wstring capitalsA = Capitals(wideA), capitalsB = Capitals(wideB);
  if (capitalsA != capitalsB) return capitalsA < capitalsB;
  return wideA < wideB;
}

struct Folder {
  std::wstring path;  // as the file calls take it, without a last separator
};

namespace {

std::wstring Within(const Folder& folder, std::string_view name) {
  return folder.path + L"\\" + Wide(std::string(name));
}

FolderRef FolderAt(std::wstring path, bool followLinks, std::string& error) {
  // A drive's root is "C:\\" ("C:" alone names the volume, or the drive's
  // current folder).
  const bool drive = !path.empty() && path.back() == L':';
  const DWORD attributes = GetFileAttributesW((drive ? path + L"\\" : path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = Why(GetLastError());
    return nullptr;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (!followLinks && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))) {
    error = Why(ERROR_DIRECTORY);
    return nullptr;
  }
  // Kept without its last separators ("C:\\" as "C:"), for names to be
  // joined to it with one.
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return std::make_shared<const Folder>(Folder{std::move(path)});
}

}  // namespace

FolderRef OpenFolder(const std::string& path, std::string& error) {
  return FolderAt(SystemPath(path), true, error);
}

FolderRef OpenSubfolder(const Folder& folder, std::string_view name, std::string& error) {
  if (name == "..") {
    const std::size_t last = folder.path.find_last_of(L"\\");
    if (last == std::wstring::npos) {
      error = Why(ERROR_PATH_NOT_FOUND);
      return nullptr;
    }
    return FolderAt(folder.path.substr(0, last), true, error);
  }
  return FolderAt(Within(folder, name), false, error);
}

std::string FolderIdentity(const Folder& folder) { return Narrow(folder.path, CP_UTF8); }

bool ListFolder(const Folder& folder, FolderEntries& entries, std::string& error) {
  entries.Clear();
  bool full = false;
  const DWORD why = FindEach(folder.path + L"\\*", [&](const WIN32_FIND_DATAW& found) {
    full = full || !entries.Add(Narrow(found.cFileName, CP_UTF8), KindOfAttributes(found.dwFileAttributes));
  });
  if (full) {
    error = Why(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  // The root of an empty drive has not even "." and "..".
  if (why != NO_ERROR && why != ERROR_FILE_NOT_FOUND) {
    error = Why(why);
    return false;
  }
  return true;
}

// ---- Reading -------------------------------------------------------------------

namespace {

constexpr char IsADirectory[] = "Is a directory";

bool IsDirectoryHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  return GetFileInformationByHandle(handle, &information) != 0 &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

InputStream::~InputStream() {
  if (owned_) CloseHandle(Handle(handle_));
}

bool InputStream::SeekTo(std::int64_t offset) {
  LARGE_INTEGER to{};
  to.QuadPart = offset;
  return SetFilePointerEx(Handle(handle_), to, nullptr, FILE_BEGIN) != 0;
}

// Files are read with ReadFile: a view of a file cut short while it is
// read would fault in ways a program cannot soundly catch here.
const unsigned char* InputStream::Map(std::size_t) { return nullptr; }

void InputStream::Unmap() {}

void InputStream::Unneeded(std::size_t, std::size_t) {}

bool TouchMapped(const unsigned char*, const unsigned char*, void (*touch)(void*), void* context) {
  touch(context);
  return true;
}

bool InputStream::Open(const std::string& name, std::string& error, bool* missing) {
  if (missing != nullptr) *missing = false;
  if (name == "-") {
    handle_ = reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE));
    return true;
  }
  return OpenPath(SystemPath(name), error, missing);
}

bool InputStream::Open(const Folder& folder, const std::string& name, std::string& error, bool* missing) {
  if (missing != nullptr) *missing = false;
  return OpenPath(Within(folder, name), error, missing);
}

bool InputStream::OpenPath(const std::wstring& wide, std::string& error, bool* missing) {
  // Opening a folder would only say "access denied".
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = IsADirectory;
    return false;
  }
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD why = GetLastError();
    if (missing != nullptr) *missing = IsMissing(why);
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
  // Standard input can be a folder's handle.
  error = IsDirectoryHandle(Handle(handle_)) ? IsADirectory : Why(why);
  return -1;
}

std::int64_t InputStream::Size() const {
  if (GetFileType(Handle(handle_)) != FILE_TYPE_DISK) return -1;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(Handle(handle_), &size)) return -1;
  return size.QuadPart;
}

// ---- Writing -------------------------------------------------------------------

namespace {

// Text for a console, line by line: each line in UTF-8, or, when it is not,
// in the ANSI code page, so that both names and the window's answers read
// right whatever the console's own code page.
std::wstring ConsoleText(std::string_view text) {
  std::wstring wide;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    const std::string_view line = text.substr(0, end);
    wide += Widen(line, CodePageOf(line));
    text.remove_prefix(end);
  }
  return wide;
}

// False, with the system's error code, when the console cannot be written.
bool WriteConsoleText(HANDLE console, std::string_view text) {
  const std::wstring wide = ConsoleText(text);
  // Consoles before Windows 8 take only so much in one call.
  constexpr std::size_t Piece = 8192;
  std::size_t done = 0;
  while (done < wide.size()) {
    std::size_t size = std::min(Piece, wide.size() - done);
    // A surrogate pair stays in one piece.
    if (size < wide.size() - done && IS_HIGH_SURROGATE(wide[done + size - 1])) --size;
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(size), &written, nullptr) ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

bool WriteOutput(const char* data, std::size_t size, std::string& error) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsConsole(out)) {
    if (WriteConsoleText(out, {data, size})) return true;
    error = Why(GetLastError());
    return false;
  }
  while (size > 0) {
    DWORD written = 0;
    const DWORD chunk = size > 0x100000u ? 0x100000u : static_cast<DWORD>(size);
    if (!WriteFile(out, data, chunk, &written, nullptr)) {
      const DWORD why = GetLastError();
      // The reader has gone: end as SIGPIPE ends a program on POSIX systems.
      if (why == ERROR_NO_DATA || why == ERROR_BROKEN_PIPE || why == ERROR_PIPE_NOT_CONNECTED) {
        ExitProcess(1);
      }
      error = Why(why);
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

void WriteError(std::string_view text) {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (IsConsole(err)) {
    WriteConsoleText(err, text);
    return;
  }
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD chunk = text.size() > 0x100000u ? 0x100000u : static_cast<DWORD>(text.size());
    if (!WriteFile(err, text.data(), chunk, &written, nullptr) || written == 0) return;
    text.remove_prefix(written);
  }
}

bool ErrorIsTerminal() { return IsConsole(GetStdHandle(STD_ERROR_HANDLE)); }

bool ConsoleIsOwn() {
  // Alone on a console, which shows a window: a console window's own
  // program (cmd.exe) would be on it too, and a program that Wine runs in a
  // terminal gets a console that shows none.
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return false;
  const HWND window = GetConsoleWindow();
  return window != nullptr && IsWindowVisible(window);
}

void WaitForKey() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  FlushConsoleInputBuffer(input);
  for (;;) {
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

bool ChangeFolder(const std::string& path, std::string& error) {
  if (SetCurrentDirectoryW(Wide(path).c_str())) return true;
  error = Why(GetLastError());
  return false;
}

// ---- Interruptions ---------------------------------------------------------------

namespace {

// The console's handler runs on a thread of its own while the program goes
// on, so the text is handed over under a lock: the handler keeps it to the
// end, and the program never changes a text that is being written.
CRITICAL_SECTION interruptLock;
char interruptText[1024];
std::size_t interruptSize = 0;

BOOL WINAPI OnControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  EnterCriticalSection(&interruptLock);
  if (interruptSize > 0) WriteError({interruptText, interruptSize});
  // The status Windows gives a program that Ctrl-C ends. Nothing is left
  // to flush, and the program's thread may hold locks that the ordinary
  // way out (ExitProcess and its DLL notifications) would wait for.
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

}  // namespace

void SetInterruptText(std::string_view text) {
  static bool installed = false;
  if (!installed) {
    if (text.empty()) return;
    installed = true;
    InitializeCriticalSection(&interruptLock);
    SetConsoleCtrlHandler(OnControl, TRUE);
  }
  EnterCriticalSection(&interruptLock);
  interruptSize = std::min(text.size(), sizeof interruptText);
  std::memcpy(interruptText, text.data(), interruptSize);
  LeaveCriticalSection(&interruptLock);
}

// ---- Text of the command line and of the system's errors ------------------------

std::string Utf8FromWide(std::wstring_view text) { return Narrow(text, CP_UTF8); }

std::string SystemErrorText(unsigned long error) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text = length > 0 ? Narrow({message, length}, CP_UTF8) : "error " + std::to_string(error);
  LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' ||
                           text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

std::string InAnsiCodePage(std::wstring_view text, bool& exact) {
  exact = true;
  if (text.empty()) return {};
  // UTF-8 as the ANSI code page (Windows 10's option) takes neither the flag
  // nor the question, and holds every character.
  const bool utf8 = GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* askUsedDefault = utf8 ? nullptr : &usedDefault;
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(CP_ACP, flags, text.data(), length, nullptr, 0, nullptr, askUsedDefault);
  if (size <= 0) {
    exact = false;
    return {};
  }
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, flags, text.data(), length, ansi.data(), size, nullptr,
                      askUsedDefault);
  // No character replaced by '?' or by a look-alike ("best fit"), which the
  // conversion back would show.
  exact = !usedDefault && Widen(ansi, CP_ACP) == text;
  return ansi;
}

std::string AnsiCodePageName() { return "code page " + std::to_string(GetACP()); }

}  // namespace varnock::cli
