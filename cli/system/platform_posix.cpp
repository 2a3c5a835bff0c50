// varnock-cli on POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "cli/system/platform.h"

namespace varnock::cli {

namespace {

std::string Why(int error) { return std::strerror(error); }

EntryKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Directory;
  return EntryKind::Other;
}

}  // namespace

const char PathSeparator = '/';
const bool EscapeNames = true;
const bool SlashQuestionIsHelp = false;

bool ExpandWildcards(const std::string& argument, std::vector<ArgumentName>& names, std::string&) {
  names.assign(1, {argument});  // the shell has expanded them
  return true;
}

std::string NameFromSumsFile(std::string_view name) { return std::string(name); }

std::string PortableName(std::string_view name) { return std::string(name); }

EntryKind KindOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return errno == ENOENT ? EntryKind::Missing : EntryKind::Other;
  return KindOfMode(status.st_mode);
}

bool NameBefore(std::string_view a, std::string_view b) { return a < b; }

struct Folder {
  explicit Folder(int descriptor) : fd(descriptor) {}
  ~Folder() { close(fd); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const int fd;
};

namespace {

FolderRef FolderOf(int fd, std::string& error) {
  if (fd < 0) {
    error = Why(errno);
    return nullptr;
  }
  return std::make_shared<const Folder>(fd);
}

EntryKind KindOfEntry(unsigned char type) {
  switch (type) {
    case DT_REG: return EntryKind::File;
    case DT_DIR: return EntryKind::Directory;
    default: return EntryKind::Other;
  }
}

}  // namespace

FolderRef OpenFolder(const std::string& path, std::string& error) {
  return FolderOf(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), error);
}

FolderRef OpenSubfolder(const Folder& folder, std::string_view name, std::string& error) {
  const std::string entry(name);
  return FolderOf(openat(folder.fd, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), error);
}

std::string FolderIdentity(const Folder& folder) {
  struct stat status {};
  if (fstat(folder.fd, &status) != 0) return {};
  return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

bool ListFolder(const Folder& folder, FolderEntries& entries, std::string& error) {
  entries.Clear();
  // A descriptor of its own for the listing, read from the start.
  const int listing = openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* read = listing < 0 ? nullptr : fdopendir(listing);
  if (read == nullptr) {
    error = Why(errno);
    if (listing >= 0) close(listing);
    return false;
  }
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(read);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // The listing says what most entries are; only where it cannot is the
    // entry asked.
    EntryKind kind = KindOfEntry(entry->d_type);
    if (entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      if (fstatat(folder.fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        kind = KindOfMode(status.st_mode);
      } else {
        kind = errno == ENOENT ? EntryKind::Missing  // gone since it was listed
                               : EntryKind::File;    // let opening it say why it cannot be read
      }
    }
    if (!entries.Add(name, kind)) {
      closedir(read);
      error = Why(EOVERFLOW);
      return false;
    }
  }
  const int readError = errno;
  closedir(read);
  if (readError != 0) {
    error = Why(readError);
    return false;
  }
  return true;
}

InputStream::~InputStream() {
  Unmap();
  if (owned_) close(static_cast<int>(handle_));
}

bool InputStream::SeekTo(std::int64_t offset) {
  return lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) == offset;
}

bool InputStream::Open(const std::string& name, std::string& error, bool* missing) {
  if (missing != nullptr) *missing = false;
  if (name == "-") {
    handle_ = STDIN_FILENO;
    return true;
  }
  return Opened(open(name.c_str(), O_RDONLY | O_CLOEXEC), error, missing);
}

bool InputStream::Open(const Folder& folder, const std::string& name, std::string& error, bool* missing) {
  if (missing != nullptr) *missing = false;
  return Opened(openat(folder.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC), error, missing);
}

bool InputStream::Opened(std::intptr_t fd, std::string& error, bool* missing) {
  if (fd < 0) {
    if (missing != nullptr) *missing = errno == ENOENT;
    error = Why(errno);
    return false;
  }
  handle_ = fd;
  owned_ = true;
  return true;
}

std::ptrdiff_t InputStream::Read(unsigned char* buffer, std::size_t size, std::string& error) {
  for (;;) {
    const ssize_t got = read(static_cast<int>(handle_), buffer, size);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    error = Why(errno);
    return -1;
  }
}

std::int64_t InputStream::Size() const {
  struct stat status {};
  if (fstat(static_cast<int>(handle_), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return status.st_size;
}

bool WriteOutput(const char* data, std::size_t size, std::string& error) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = Why(errno);
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void WriteError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nowhere left to tell
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool ErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

bool ConsoleIsOwn() { return false; }

void WaitForKey() {}

bool ChangeFolder(const std::string& path, std::string& error) {
  if (chdir(path.c_str()) == 0) return true;
  error = Why(errno);
  return false;
}

// ---- Interruptions ---------------------------------------------------------------

namespace {

// Two buffers, so that the handler never sees one half rewritten: the
// program fills the one the handler is not pointed at, then points it there.
struct InterruptText {
  char text[1024];
  std::size_t size;
};
InterruptText interruptTexts[2];
std::atomic<const InterruptText*> interruptText{nullptr};

extern "C" void OnInterrupt(int signal) {
  if (const InterruptText* shown = interruptText.load()) {
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, shown->text, shown->size);
  }
  // Ends as the signal would have ended it, so that the shell sees why.
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void InstallInterruptHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction previous {};
    // One that was started with the signal ignored leaves it ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace

void SetInterruptText(std::string_view text) {
  if (text.empty()) {
    interruptText.store(nullptr);
    return;
  }
  InstallInterruptHandlers();
  InterruptText* spare =
      interruptText.load() == &interruptTexts[0] ? &interruptTexts[1] : &interruptTexts[0];
  spare->size = std::min(text.size(), sizeof spare->text);
  std::memcpy(spare->text, text.data(), spare->size);
  interruptText.store(spare);
}

}  // namespace varnock::cli
