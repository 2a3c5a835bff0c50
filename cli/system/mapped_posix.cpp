// Files read in place on POSIX systems: mapped into memory, and read under a
// guard against SIGBUS, which a file cut short while it is mapped raises at
// the first access beyond its new end. The signal goes to the thread that
// made the access; the guard is that thread's own, so threads need no
// locks to read mapped files at once.
#include <sys/mman.h>
#include <unistd.h>

#include <csetjmp>
#include <csignal>
#include <cstring>

#include "cli/system/platform.h"

namespace varnock::cli {

namespace {

struct Guard {
  sigjmp_buf jump;
  const unsigned char* begin;
  const unsigned char* end;
};

// The handler reads it: initial-exec, so that reaching it allocates nothing.
thread_local Guard* guarded __attribute__((tls_model("initial-exec"))) = nullptr;

struct sigaction previousHandler;

extern "C" void OnBusError(int signal, siginfo_t* info, void* context) {
  const Guard* guard = guarded;
  const auto* address = static_cast<const unsigned char*>(info->si_addr);
  if (guard != nullptr && address >= guard->begin && address < guard->end) {
    siglongjmp(guarded->jump, 1);
  }
  // Not a mapped file's: as it would have been without this handler.
  if (previousHandler.sa_flags & SA_SIGINFO) {
    previousHandler.sa_sigaction(signal, info, context);
  } else if (previousHandler.sa_handler != SIG_DFL && previousHandler.sa_handler != SIG_IGN) {
    previousHandler.sa_handler(signal);
  } else {
    ::signal(signal, SIG_DFL);
    raise(signal);
  }
}

void InstallHandler() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previousHandler);
    return true;
  }();
  (void)installed;
}

}  // namespace

const unsigned char* InputStream::Map(std::size_t size) {
  // Standard input is read from where it stands, which a view would not
  // move: it is never mapped.
  if (!owned_) return nullptr;
  if (mapped_ != nullptr || size == 0) return static_cast<const unsigned char*>(mapped_);
  void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, static_cast<int>(handle_), 0);
  if (view == MAP_FAILED) return nullptr;
  madvise(view, size, MADV_SEQUENTIAL);
  InstallHandler();
  mapped_ = view;
  mappedSize_ = size;
  return static_cast<const unsigned char*>(view);
}

void InputStream::Unneeded(std::size_t from, std::size_t to) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  from = (from + page - 1) / page * page;
  to = to / page * page;
  if (mapped_ == nullptr || to <= from || to > mappedSize_) return;
  madvise(static_cast<unsigned char*>(mapped_) + from, to - from, MADV_DONTNEED);
}

void InputStream::Unmap() {
  if (mapped_ != nullptr) munmap(mapped_, mappedSize_);
  mapped_ = nullptr;
}

bool TouchMapped(const unsigned char* begin, const unsigned char* end, void (*touch)(void*), void* context) {
  Guard guard;
  guard.begin = begin;
  guard.end = end;
  if (sigsetjmp(guard.jump, 1) != 0) {
    guarded = nullptr;
    return false;
  }
  guarded = &guard;
  touch(context);
  guarded = nullptr;
  return true;
}

}  // namespace varnock::cli
