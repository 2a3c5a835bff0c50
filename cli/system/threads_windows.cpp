// Threads on Windows, with the calls Windows XP already has.
#include <windows.h>
#include <process.h>

#include <cerrno>
#include <cstring>

#include "cli/system/threads.h"

namespace varnock::cli {

struct Mutex::State {
  CRITICAL_SECTION section;
};
Mutex::Mutex() : state_(new State) { InitializeCriticalSection(&state_->section); }
Mutex::~Mutex() { DeleteCriticalSection(&state_->section); }
void Mutex::Lock() { EnterCriticalSection(&state_->section); }
void Mutex::Unlock() { LeaveCriticalSection(&state_->section); }

struct Semaphore::State {
  HANDLE handle;
};
Semaphore::Semaphore(unsigned initial) : state_(new State) {
  state_->handle = CreateSemaphoreW(nullptr, static_cast<LONG>(initial), 0x7FFFFFFF, nullptr);
}
Semaphore::~Semaphore() { CloseHandle(state_->handle); }
void Semaphore::Post(unsigned count) { ReleaseSemaphore(state_->handle, static_cast<LONG>(count), nullptr); }
void Semaphore::Wait() { WaitForSingleObject(state_->handle, INFINITE); }

struct Thread::State {
  std::function<void()> run;
  HANDLE handle = nullptr;
};

namespace {

unsigned __stdcall RunThread(void* state) {
  static_cast<std::function<void()>*>(state)->operator()();
  return 0;
}

volatile LONG failingStarts = 0;

// Takes one of the failures that tests asked for, if any is left.
bool TakeFailure() {
  for (;;) {
    const LONG left = failingStarts;
    if (left <= 0) return false;
    if (InterlockedCompareExchange(&failingStarts, left - 1, left) == left) return true;
  }
}

}  // namespace

void FailThreadStarts(unsigned count) { InterlockedExchange(&failingStarts, static_cast<LONG>(count)); }

Thread::Thread() : state_(new State) {}

bool Thread::Start(std::function<void()> run, std::string& why) {
  state_->run = std::move(run);
  if (TakeFailure()) {
    errno = EAGAIN;
  } else {
    // _beginthreadex rather than CreateThread: the thread may use the C runtime.
    state_->handle = reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 0, RunThread, &state_->run, 0, nullptr));
  }
  if (state_->handle != nullptr) return true;
  why = std::strerror(errno);
  return false;
}

Thread::~Thread() {
  if (state_->handle == nullptr) return;
  WaitForSingleObject(state_->handle, INFINITE);
  CloseHandle(state_->handle);
}

unsigned ProcessorCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  unsigned count = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
    for (; process != 0; process &= process - 1) ++count;
  }
  return count > 0 ? count : 1;
}

std::uint64_t MonotonicMilliseconds() {
  // GetTickCount64 is not in Windows XP: count the wraps of GetTickCount.
  static Mutex guard;
  static DWORD last = 0;
  static std::uint64_t wraps = 0;
  const Locked locked(guard);
  const DWORD now = GetTickCount();
  if (now < last) ++wraps;
  last = now;
  return (wraps << 32) | now;
}

}  // namespace varnock::cli

// The C++ runtime's locks come from winpthreads, whose clock calls
// GetTickCount64, which Windows XP's kernel32 lacks: the loader would
// refuse the program before it starts. Its import slot is filled here with
// the same clock built on GetTickCount, so that kernel32 is not asked.
namespace {

ULONGLONG WINAPI TickCount64WithoutVista() { return varnock::cli::MonotonicMilliseconds(); }

}  // namespace

extern "C" {
extern ULONGLONG(WINAPI* const VarnockTickCount64Slot)(void) __asm__("__imp__GetTickCount64@0");
ULONGLONG(WINAPI* const VarnockTickCount64Slot)(void) = TickCount64WithoutVista;
}
