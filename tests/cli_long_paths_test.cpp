// The "\\?\" form of the paths a user may give, and a file past 260
// characters reached through it. Windows only.
#ifdef _WIN32

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "cli/system/long_paths.h"

using namespace varnock::cli;

namespace {

std::wstring CurrentFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

std::wstring TempFolder() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  folder.resize(GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()));
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

// A folder of this test's own under the temporary folder, made as it is
// entered and removed (with what the test left in it) as it is left.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(TempFolder() + L"\\varnock-long-paths-" + std::to_wstring(GetCurrentProcessId())) {
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~ScratchFolder() { Remove(LongPathForm(path_)); }
  const std::wstring& Path() const { return path_; }

 private:
  static void Remove(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring inside = folder + L"\\" + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          Remove(inside);
        } else {
          DeleteFileW(inside.c_str());
        }
      } while (FindNextFileW(search, &entry));
      FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
  }
  std::wstring path_;
};

// The current folder set for one test, and set back after it.
class InFolder {
 public:
  explicit InFolder(const std::wstring& folder) : before_(CurrentFolder()) {
    SetCurrentDirectoryW(folder.c_str());
  }
  ~InFolder() { SetCurrentDirectoryW(before_.c_str()); }

 private:
  std::wstring before_;
};

TEST(LongPaths, EachKindOfPathInTheSystemsLongForm) {
  const ScratchFolder scratch;
  const std::wstring here = scratch.Path() + L"\\here";
  ASSERT_TRUE(CreateDirectoryW(here.c_str(), nullptr));
  const InFolder inHere(here);
  const std::wstring current = CurrentFolder();  // as the system spells it
  const std::wstring parent = current.substr(0, current.rfind(L'\\'));
  const std::wstring drive = current.substr(0, 2);  // "C:"
  ASSERT_EQ(drive[1], L':');

  const struct {
    std::wstring path;
    std::wstring longForm;
  } cases[] = {
      // A drive's path: the prefix, the separators made '\', "." and ".." resolved.
      {L"C:\\a\\b", L"\\\\?\\C:\\a\\b"},
      {L"C:/a/b", L"\\\\?\\C:\\a\\b"},
      {L"z:\\a\\.\\b\\..\\c", L"\\\\?\\z:\\a\\c"},
      {L"C:\\a\\..\\..\\..\\b", L"\\\\?\\C:\\b"},
      {L"C:/a//b", L"\\\\?\\C:\\a\\b"},
      // A trailing separator stays; the root's is the one that matters.
      {L"C:\\", L"\\\\?\\C:\\"},
      {L"C:/", L"\\\\?\\C:\\"},
      {L"C:\\a\\b\\", L"\\\\?\\C:\\a\\b\\"},
      // Trailing dots and spaces go, as the short form loses them.
      {L"C:\\a\\b. .", L"\\\\?\\C:\\a\\b"},
      // Relative to the current folder.
      {L"x", L"\\\\?\\" + current + L"\\x"},
      {L"a\\b", L"\\\\?\\" + current + L"\\a\\b"},
      {L"a/b", L"\\\\?\\" + current + L"\\a\\b"},
      {L".\\x", L"\\\\?\\" + current + L"\\x"},
      {L"..\\x", L"\\\\?\\" + parent + L"\\x"},
      {L".", L"\\\\?\\" + current},
      // Relative to the current folder's drive: its current folder, its root.
      {drive + L"x", L"\\\\?\\" + current + L"\\x"},
      {L"\\x", L"\\\\?\\" + drive + L"\\x"},
      // (Not "/x": Wine takes a path that starts with '/' for a Unix one.)
      {L"\\x/y", L"\\\\?\\" + drive + L"\\x\\y"},
      // A share.
      {L"\\\\server\\share\\x", L"\\\\?\\UNC\\server\\share\\x"},
      {L"//server/share/x", L"\\\\?\\UNC\\server\\share\\x"},
      {L"\\\\server\\share\\", L"\\\\?\\UNC\\server\\share\\"},
      {L"\\\\server\\share\\a\\..\\b", L"\\\\?\\UNC\\server\\share\\b"},
      // Already the system's own form: untouched, even where it is odd.
      {L"\\\\?\\C:\\a\\..\\b", L"\\\\?\\C:\\a\\..\\b"},
      {L"\\\\?\\UNC\\server\\share\\x", L"\\\\?\\UNC\\server\\share\\x"},
      {L"\\\\.\\C:", L"\\\\.\\C:"},
      {L"\\\\.\\pipe\\name", L"\\\\.\\pipe\\name"},
      {L"\\??\\C:\\x", L"\\??\\C:\\x"},
      // Devices, as the system resolves them.
      {L"NUL", L"\\\\.\\NUL"},
      {L"CON", L"\\\\.\\CON"},
      {L"COM1", L"\\\\.\\COM1"},
      // Nothing to resolve: as given, for the file call to refuse.
      {L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.c_str());
    EXPECT_EQ(LongPathForm(c.path), c.longForm);
  }
}

// Wine has no 260-character limit, so this shows only that the converted
// paths work, not that the short ones would fail; Windows before 10's
// long-path setting (and after it, without the setting or the manifest)
// refuses the short form of such a path.
TEST(LongPaths, AFilePast260CharactersIsMadeAndReadBackThroughTheLongForm) {
  const ScratchFolder scratch;
  std::wstring folder = scratch.Path();
  const std::wstring part(60, L'd');
  while (folder.size() < 400) {
    folder += L"\\" + part;
    ASSERT_TRUE(CreateDirectoryW(LongPathForm(folder).c_str(), nullptr)) << GetLastError();
  }
  const std::wstring file = LongPathForm(folder + L"\\file.txt");
  ASSERT_GT(file.size(), 400u);

  const char written[] = "past MAX_PATH";
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError();
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(handle, written, sizeof written, &done, nullptr));
  CloseHandle(handle);

  // Read back through a relative path from inside the deep folder, too.
  const InFolder inside(scratch.Path() + L"\\" + part);
  const std::wstring below = folder.substr(scratch.Path().size() + part.size() + 2);
  const std::wstring relative = LongPathForm(below + L"\\file.txt");
  EXPECT_EQ(relative, file);
  handle = CreateFileW(relative.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                       nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError();
  std::vector<char> read(sizeof written + 8);
  EXPECT_TRUE(ReadFile(handle, read.data(), static_cast<DWORD>(read.size()), &done, nullptr));
  CloseHandle(handle);
  EXPECT_EQ(std::string(read.data(), done), std::string(written, sizeof written));
}

}  // namespace

#endif  // _WIN32
