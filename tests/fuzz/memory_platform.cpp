// cli/platform.h over the memory file system of memory_platform.h, with
// POSIX's spelling of names: '/' between folders, escapes in sum lines, the
// shell's wildcards already expanded.
#include "memory_platform.h"

#include <algorithm>
#include <map>

#include "cli/system/platform.h"

namespace varnock {

namespace {

struct System {
  std::map<std::string, std::string, std::less<>> files;
  std::string input;           // standard input
  std::size_t inputAt = 0;     // how far it has been read, across opens
  std::size_t readLimit = 0;
  std::string output;
  std::string error;
};

System& TheSystem() {
  static System system;
  return system;
}

// "./a" is "a"; "." and "" are the top folder, written "".
std::string_view Normal(std::string_view path) {
  while (path.size() >= 2 && path.substr(0, 2) == "./") path.remove_prefix(2);
  return path == "." ? std::string_view() : path;
}

// The names under folder, as "folder/..." (or every name for the top).
std::string FolderPrefix(std::string_view folder) {
  if (folder.empty()) return {};
  return folder.back() == '/' ? std::string(folder) : std::string(folder) + '/';
}

bool IsFolder(std::string_view path) {
  const System& system = TheSystem();
  if (path.empty()) return true;
  const std::string prefix = FolderPrefix(path);
  const auto next = system.files.lower_bound(prefix);
  return next != system.files.end() && next->first.compare(0, prefix.size(), prefix) == 0;
}

// Whether a folder on the way to path is a file, as open() says ENOTDIR.
bool ThroughFile(std::string_view path) {
  for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
       slash = path.find('/', slash + 1)) {
    if (TheSystem().files.count(path.substr(0, slash)) > 0) return true;
  }
  return false;
}

// What an open InputStream reads: a file's bytes, or standard input.
struct Reader {
  const std::string* bytes;
  std::size_t* at;
  std::size_t ownAt = 0;
  bool file;
};

Reader standardInput{nullptr, nullptr, 0, false};

}  // namespace

// ---- What the fuzzer sets and reads ----------------------------------------------

namespace memory {

void Reset() {
  System& system = TheSystem();
  system.files.clear();
  system.input.clear();
  system.inputAt = 0;
  system.readLimit = 0;
  system.output.clear();
  system.error.clear();
}

void AddFile(const std::string& name, std::string_view bytes) {
  TheSystem().files[std::string(Normal(name))] = bytes;
}

void SetStandardInput(std::string_view bytes) {
  TheSystem().input = bytes;
  TheSystem().inputAt = 0;
}

void SetReadLimit(std::size_t bytes) { TheSystem().readLimit = bytes; }

const std::string& StandardOutput() { return TheSystem().output; }
const std::string& StandardError() { return TheSystem().error; }

}  // namespace memory

// ---- The platform ----------------------------------------------------------------

namespace cli {

const char PathSeparator = '/';
const bool EscapeNames = true;
const bool SlashQuestionIsHelp = false;

bool ExpandWildcards(const std::string& argument, std::vector<ArgumentName>& names, std::string&) {
  names.assign(1, {argument});
  return true;
}

std::string NameFromSumsFile(std::string_view name) { return std::string(name); }

std::string PortableName(std::string_view name) { return std::string(name); }

EntryKind KindOf(const std::string& path) {
  if (path.empty()) return EntryKind::Missing;
  const std::string_view name = Normal(path);
  if (TheSystem().files.count(name) > 0) return EntryKind::File;
  return IsFolder(name) ? EntryKind::Directory : EntryKind::Missing;
}

bool NameBefore(std::string_view a, std::string_view b) { return a < b; }

// A folder is its path here.
struct Folder {
  std::string path;
};

FolderRef OpenFolder(const std::string& path, std::string& error) {
  if (path.empty() || !IsFolder(Normal(path))) {
    error = TheSystem().files.count(Normal(path)) > 0 ? "Not a directory" : "No such file or directory";
    return nullptr;
  }
  return std::make_shared<const Folder>(Folder{path});
}

FolderRef OpenSubfolder(const Folder& folder, std::string_view name, std::string& error) {
  if (name == "..") {
    const std::size_t slash = folder.path.find_last_of('/');
    return OpenFolder(slash == std::string::npos ? "." : folder.path.substr(0, slash), error);
  }
  return OpenFolder(folder.path + "/" + std::string(name), error);
}

std::string FolderIdentity(const Folder& folder) { return std::string(Normal(folder.path)); }

bool ListFolder(const Folder& opened, FolderEntries& entries, std::string& error) {
  entries.Clear();
  const std::string& path = opened.path;
  const std::string_view folder = Normal(path);
  if (path.empty() || !IsFolder(folder)) {
    error = TheSystem().files.count(folder) > 0 ? "Not a directory" : "No such file or directory";
    return false;
  }
  const std::string prefix = FolderPrefix(folder);
  for (auto it = TheSystem().files.lower_bound(prefix);
       it != TheSystem().files.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    const std::string rest = it->first.substr(prefix.size());
    const std::size_t slash = rest.find('/');
    const std::string name = rest.substr(0, slash);
    if (name.empty()) continue;  // "d//x" is "d/x" to a real system
    bool listed = false;
    for (std::size_t i = 0; i < entries.Count() && !listed; ++i) listed = entries.Name(i) == name;
    if (!listed) entries.Add(name, slash == std::string::npos ? EntryKind::File : EntryKind::Directory);
  }
  return true;
}

bool InputStream::SeekTo(std::int64_t offset) {
  const Reader& reader = *reinterpret_cast<const Reader*>(handle_);
  if (!reader.file || offset < 0 || static_cast<std::size_t>(offset) > reader.bytes->size()) return false;
  *reader.at = static_cast<std::size_t>(offset);
  return true;
}

// Files in memory are read, never mapped, so that every read path is fuzzed.
const unsigned char* InputStream::Map(std::size_t) { return nullptr; }

void InputStream::Unmap() {}

void InputStream::Unneeded(std::size_t, std::size_t) {}

bool TouchMapped(const unsigned char*, const unsigned char*, void (*touch)(void*), void* context) {
  touch(context);
  return true;
}

InputStream::~InputStream() {
  if (owned_) delete reinterpret_cast<Reader*>(handle_);
}

bool InputStream::Open(const std::string& name, std::string& error, bool* missing) {
  if (missing != nullptr) *missing = false;
  System& system = TheSystem();
  if (name == "-") {
    standardInput = {&system.input, &system.inputAt, 0, false};
    handle_ = reinterpret_cast<std::intptr_t>(&standardInput);
    return true;
  }
  const std::string_view normal = Normal(name);
  const auto file = system.files.find(normal);
  if (name.empty() || file == system.files.end()) {
    if (!name.empty() && IsFolder(normal)) {
      error = "Is a directory";
    } else if (ThroughFile(normal)) {
      error = "Not a directory";
    } else {
      error = "No such file or directory";
      if (missing != nullptr) *missing = true;
    }
    return false;
  }
  auto* reader = new Reader{&file->second, nullptr, 0, true};
  reader->at = &reader->ownAt;
  handle_ = reinterpret_cast<std::intptr_t>(reader);
  owned_ = true;
  return true;
}

bool InputStream::Open(const Folder& folder, const std::string& name, std::string& error, bool* missing) {
  return Open(folder.path + "/" + name, error, missing);
}

std::ptrdiff_t InputStream::Read(unsigned char* buffer, std::size_t size, std::string&) {
  const Reader& reader = *reinterpret_cast<const Reader*>(handle_);
  const std::size_t limit = TheSystem().readLimit;
  std::size_t n = std::min(size, reader.bytes->size() - *reader.at);
  if (limit != 0) n = std::min(n, limit);
  std::copy_n(reader.bytes->data() + *reader.at, n, buffer);
  *reader.at += n;
  return static_cast<std::ptrdiff_t>(n);
}

std::int64_t InputStream::Size() const {
  const Reader& reader = *reinterpret_cast<const Reader*>(handle_);
  return reader.file ? static_cast<std::int64_t>(reader.bytes->size()) : -1;
}

bool WriteOutput(const char* data, std::size_t size, std::string&) {
  TheSystem().output.append(data, size);
  return true;
}

void WriteError(std::string_view text) { TheSystem().error += text; }

bool ErrorIsTerminal() { return false; }

bool ConsoleIsOwn() { return false; }

void WaitForKey() {}

bool ChangeFolder(const std::string&, std::string& error) {
  error = "Not supported";
  return false;
}

void SetInterruptText(std::string_view) {}

}  // namespace cli

}  // namespace varnock
