// Explorer's menus through the registry, for the current user only
// (HKEY_CURRENT_USER\Software\Classes: no administrator needed), with the
// calls that Windows XP's advapi32 has (no RegDeleteTree):
//
//   SystemFileAssociations\.sha256\shell\VarnockCheck  "Check with Varnock"
//     command  "C:\...\varnock-cli.exe" hash -c --from-explorer "%1"
//   *\shell\VarnockHash, Directory\shell\VarnockHash   "Hash with Varnock"
//     command  "C:\...\varnock-cli.exe" hash --from-explorer "%1"
//
// SystemFileAssociations\.EXT adds verbs to whichever program owns .EXT,
// now or later, without touching .EXT or that program's ProgID; '*' and
// Directory take verbs beside the system's. Nothing that exists is
// changed: keys and values are only added. Each verb key records how many
// of the keys above it were made with it (VarnockMadeKeys), so that
// --unregister removes those when they are left empty, and no others.
#include <windows.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "cli/hash/sums_file_extensions.h"
#include "cli/output/exit_status.h"
#include "cli/output/output.h"
#include "cli/system/explorer_menus.h"
#include "cli/system/windows_text.h"

namespace varnock::cli {

namespace {

constexpr wchar_t Classes[] = L"Software\\Classes";
constexpr wchar_t MadeKeys[] = L"VarnockMadeKeys";

struct Verb {
  const wchar_t* key;
  const wchar_t* text;
  const wchar_t* options;
};
// A sums file's folder is where its names are read from, whatever folder
// Explorer starts the program in; a folder is hashed as -r does.
constexpr Verb Check{L"VarnockCheck", L"Check with Varnock", L"hash -c --from-explorer"};
constexpr Verb Hash{L"VarnockHash", L"Hash with Varnock", L"hash --from-explorer"};

// The classes that take "Hash with Varnock": every file, then folders.
constexpr const wchar_t* HashedClasses[] = {L"*", L"Directory"};

// ---- Keys --------------------------------------------------------------------------

class Key {
 public:
  Key() = default;
  ~Key() {
    if (handle_ != nullptr) RegCloseKey(handle_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY* Out() { return &handle_; }
  HKEY Get() const { return handle_; }

 private:
  HKEY handle_ = nullptr;
};

// What the registry refused, and where.
struct Failure {
  std::wstring path;
  LONG code = ERROR_SUCCESS;
};

std::wstring Parent(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

std::size_t Depth(const std::wstring& path) {
  return static_cast<std::size_t>(std::count(path.begin(), path.end(), L'\\'));
}

LONG Open(HKEY root, const std::wstring& path, REGSAM access, Key& key) {
  return RegOpenKeyExW(root, path.c_str(), 0, access, key.Out());
}

bool Exists(HKEY root, const std::wstring& path) {
  Key key;
  return Open(root, path, KEY_QUERY_VALUE, key) == ERROR_SUCCESS;
}

// A string value; empty when there is none (or it is not a string).
std::wstring StringValue(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size < sizeof(wchar_t)) {
    return {};
  }
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  value.resize(std::min<std::size_t>(value.size(), size / sizeof(wchar_t)));
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return value;
}

DWORD NumberValue(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD number = 0;
  DWORD size = sizeof number;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD) {
    return 0;
  }
  return number;
}

LONG SetString(HKEY key, const wchar_t* name, const std::wstring& value) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

LONG SetNumber(HKEY key, const wchar_t* name, DWORD number) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

bool IsEmpty(HKEY root, const std::wstring& path) {
  Key key;
  if (Open(root, path, KEY_QUERY_VALUE, key) != ERROR_SUCCESS) return false;
  DWORD subkeys = 0;
  DWORD values = 0;
  return RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                          nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
         subkeys == 0 && values == 0;
}

// The names of a key's subkeys.
std::vector<std::wstring> Subkeys(HKEY root, const std::wstring& path) {
  std::vector<std::wstring> names;
  Key key;
  if (Open(root, path, KEY_ENUMERATE_SUB_KEYS, key) != ERROR_SUCCESS) return names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];  // the longest key name the registry allows, and its end
    DWORD length = 256;
    const LONG got = RegEnumKeyExW(key.Get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (got != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  return names;
}

// A key and all under it, deepest first: RegDeleteKeyW takes only keys
// without subkeys.
LONG DeleteTree(HKEY root, const std::wstring& path) {
  for (const std::wstring& name : Subkeys(root, path)) {
    const LONG deleted = DeleteTree(root, path + L"\\" + name);
    if (deleted != ERROR_SUCCESS) return deleted;
  }
  return RegDeleteKeyW(root, path.c_str());
}

// ---- Registering ---------------------------------------------------------------------

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
    if (length == 0) return {};
    // XP fills the buffer without its end when the path is longer.
    if (length < size) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring Command(const std::wstring& program, const Verb& verb) {
  return L"\"" + program + L"\" " + verb.options + L" \"%1\"";
}

// Whether a program owns the extension (its default value names a ProgID),
// for this user or for all.
bool HasOwner(const std::wstring& extension) {
  for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    Key key;
    if (Open(root, std::wstring(Classes) + L"\\" + extension, KEY_QUERY_VALUE, key) == ERROR_SUCCESS &&
        !StringValue(key.Get(), nullptr).empty()) {
      return true;
    }
  }
  return false;
}

// Adds verb to the class at path under Classes. A verb added before keeps
// its record of what was made with it, and takes this program's path.
// ownExtension: the extension whose menu this is, for a double-click to
// check where no program owns it (empty: never the default).
bool AddVerb(const std::wstring& path, const Verb& verb, const std::wstring& program,
             const std::wstring& ownExtension, Failure& failure) {
  const std::wstring shell = std::wstring(Classes) + L"\\" + path + L"\\shell";
  const std::wstring verbPath = shell + L"\\" + verb.key;
  DWORD made = 0;
  {
    Key existing;
    if (Open(HKEY_CURRENT_USER, verbPath, KEY_QUERY_VALUE, existing) == ERROR_SUCCESS) {
      made = NumberValue(existing.Get(), MadeKeys);
    } else {
      // Up to Software\Classes itself, which a new profile may lack (Wine's does).
      for (std::wstring above = shell; Depth(above) > 0 && !Exists(HKEY_CURRENT_USER, above);
           above = Parent(above)) {
        ++made;
      }
    }
  }
  const auto set = [&](const std::wstring& at, const wchar_t* name, auto value) {
    Key key;
    LONG code = RegCreateKeyExW(HKEY_CURRENT_USER, at.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_SET_VALUE, nullptr, key.Out(), nullptr);
    if (code == ERROR_SUCCESS) {
      if constexpr (std::is_same_v<decltype(value), DWORD>) {
        code = SetNumber(key.Get(), name, value);
      } else {
        code = SetString(key.Get(), name, value);
      }
    }
    if (code != ERROR_SUCCESS) failure = {at, code};
    return code == ERROR_SUCCESS;
  };
  // The record first, so that a run cut short leaves nothing unaccounted for.
  if (!set(verbPath, MadeKeys, made) || !set(verbPath, nullptr, std::wstring(verb.text)) ||
      !set(verbPath + L"\\command", nullptr, Command(program, verb))) {
    return false;
  }
  // The shell key is this program's own: its default verb can be too.
  if (!ownExtension.empty() && made >= 1 && !HasOwner(ownExtension)) {
    return set(shell, nullptr, std::wstring(verb.key));
  }
  return true;
}

// ---- Unregistering -------------------------------------------------------------------

// A verb found in place, with the keys that were made with it.
struct FoundVerb {
  std::wstring path;
  const Verb* verb;
  DWORD made;
};

void FindVerb(const std::wstring& path, const Verb& verb, std::vector<FoundVerb>& found) {
  const std::wstring verbPath = std::wstring(Classes) + L"\\" + path + L"\\shell\\" + verb.key;
  Key key;
  if (Open(HKEY_CURRENT_USER, verbPath, KEY_QUERY_VALUE, key) != ERROR_SUCCESS) return;
  found.push_back({verbPath, &verb, NumberValue(key.Get(), MadeKeys)});
}

// Removes the verbs found and then the keys made with them that nothing
// else has come into since, deepest first: a key such as
// SystemFileAssociations, made with the first verb, empties only with the
// last. Software itself is never among them.
bool RemoveVerbs(const std::vector<FoundVerb>& found, Failure& failure) {
  std::vector<std::wstring> made;
  for (const FoundVerb& verb : found) {
    std::wstring above = verb.path;
    for (DWORD level = 0; level < verb.made && Depth(Parent(above)) > 0; ++level) {
      above = Parent(above);
      made.push_back(above);
    }
    // A default verb set on a shell key made with it goes with it.
    if (verb.made >= 1) {
      Key shell;
      if (Open(HKEY_CURRENT_USER, Parent(verb.path), KEY_QUERY_VALUE | KEY_SET_VALUE, shell) ==
              ERROR_SUCCESS &&
          StringValue(shell.Get(), nullptr) == verb.verb->key) {
        RegDeleteValueW(shell.Get(), nullptr);
      }
    }
    const LONG code = DeleteTree(HKEY_CURRENT_USER, verb.path);
    if (code != ERROR_SUCCESS) {
      failure = {verb.path, code};
      return false;
    }
  }
  std::sort(made.begin(), made.end(), [](const std::wstring& a, const std::wstring& b) {
    return Depth(a) != Depth(b) ? Depth(a) > Depth(b) : a < b;
  });
  made.erase(std::unique(made.begin(), made.end()), made.end());
  for (const std::wstring& path : made) {
    if (!IsEmpty(HKEY_CURRENT_USER, path)) continue;
    const LONG code = RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
    if (code != ERROR_SUCCESS) {
      failure = {path, code};
      return false;
    }
  }
  return true;
}

// ---- Messages -------------------------------------------------------------------------

int Refused(const char* what, const Failure& failure) {
  Complain(std::string(what) + ": HKEY_CURRENT_USER\\" + Utf8FromWide(failure.path) + ": " +
           SystemErrorText(static_cast<unsigned long>(failure.code)));
  return ExitFailure;
}

std::string KindsOfSumsFile(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " kind" : " kinds") + " of sums file";
}

}  // namespace

int RegisterExplorerMenus() {
  constexpr char Cannot[] = "cannot add to Explorer's menus";
  const std::wstring program = ProgramPath();
  if (program.empty()) {
    Complain(std::string(Cannot) + ": this program's own path is unknown: " +
             SystemErrorText(GetLastError()));
    return ExitFailure;
  }
  Failure failure;
  const std::vector<std::string> extensions = SumsFileExtensions();
  for (const std::string& extension : extensions) {
    const std::wstring wide(extension.begin(), extension.end());  // ASCII
    if (!AddVerb(L"SystemFileAssociations\\" + wide, Check, program, wide, failure)) {
      return Refused(Cannot, failure);
    }
  }
  for (const wchar_t* hashed : HashedClasses) {
    if (!AddVerb(hashed, Hash, program, {}, failure)) return Refused(Cannot, failure);
  }
  return Print("Registered 'Check with Varnock' for " + KindsOfSumsFile(extensions.size()) +
               " and 'Hash with Varnock' for files and folders (current user)\n");
}

int UnregisterExplorerMenus() {
  // Wherever a verb is, also on extensions that an older version knew.
  std::vector<FoundVerb> found;
  const std::wstring associations = L"SystemFileAssociations";
  for (const std::wstring& name : Subkeys(HKEY_CURRENT_USER, Classes + (L"\\" + associations))) {
    FindVerb(associations + L"\\" + name, Check, found);
  }
  const std::size_t checks = found.size();
  FindVerb(HashedClasses[0], Hash, found);
  const bool files = found.size() > checks;
  FindVerb(HashedClasses[1], Hash, found);
  const bool folders = found.size() > checks + (files ? 1 : 0);

  Failure failure;
  if (!RemoveVerbs(found, failure)) return Refused("cannot remove from Explorer's menus", failure);
  if (found.empty()) {
    return Print("Nothing to remove: 'Check with Varnock' and 'Hash with Varnock' are not registered "
                 "(current user)\n");
  }
  std::string removed = "Removed";
  if (checks > 0) removed += " 'Check with Varnock' from " + KindsOfSumsFile(checks);
  if (checks > 0 && (files || folders)) removed += " and";
  if (files || folders) {
    removed += " 'Hash with Varnock' from ";
    removed += files && folders ? "files and folders" : files ? "files" : "folders";
  }
  return Print(removed + " (current user)\n");
}

}  // namespace varnock::cli
