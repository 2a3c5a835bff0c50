// varnock-cli on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/platform.h"

namespace varnock::cli {

namespace {

std::string Why(int error) { return std::strerror(error); }

}  // namespace

InputStream::~InputStream() {
  if (owned_) close(static_cast<int>(handle_));
}

bool InputStream::Open(const std::string& name, std::string& error) {
  if (name == "-") {
    handle_ = STDIN_FILENO;
    return true;
  }
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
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

}  // namespace varnock::cli

int main(int argc, char** argv) {
  varnock::cli::Arguments arguments;
  for (int i = 1; i < argc; ++i) arguments.utf8.emplace_back(argv[i]);
  arguments.ansi = arguments.utf8;
  return varnock::cli::Run(arguments);
}
