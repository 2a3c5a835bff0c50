// Threads on POSIX systems: pthreads, and the C++ library's locks.
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "cli/system/threads.h"

namespace varnock::cli {

namespace {

std::atomic<unsigned> failingStarts{0};

// Takes one of the failures that tests asked for, if any is left.
bool TakeFailure() {
  unsigned left = failingStarts.load();
  while (left > 0 && !failingStarts.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0;
}

}  // namespace

void FailThreadStarts(unsigned count) { failingStarts.store(count); }

struct Mutex::State {
  std::mutex mutex;
};
Mutex::Mutex() : state_(new State) {}
Mutex::~Mutex() = default;
void Mutex::Lock() { state_->mutex.lock(); }
void Mutex::Unlock() { state_->mutex.unlock(); }

struct Semaphore::State {
  std::mutex mutex;
  std::condition_variable posted;
  unsigned count;
};
Semaphore::Semaphore(unsigned initial) : state_(new State) { state_->count = initial; }
Semaphore::~Semaphore() = default;
void Semaphore::Post(unsigned count) {
  {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->count += count;
  }
  if (count == 1) {
    state_->posted.notify_one();
  } else {
    state_->posted.notify_all();
  }
}
void Semaphore::Wait() {
  std::unique_lock<std::mutex> lock(state_->mutex);
  state_->posted.wait(lock, [this] { return state_->count > 0; });
  --state_->count;
}

struct Thread::State {
  std::function<void()> run;
  pthread_t thread{};
  bool started = false;
};

namespace {

extern "C" void* RunThread(void* state) {
  static_cast<std::function<void()>*>(state)->operator()();
  return nullptr;
}

}  // namespace

Thread::Thread() : state_(new State) {}

bool Thread::Start(std::function<void()> run, std::string& why) {
  state_->run = std::move(run);
  const int error = TakeFailure() ? EAGAIN : pthread_create(&state_->thread, nullptr, RunThread, &state_->run);
  if (error != 0) {
    why = std::strerror(error);
    return false;
  }
  state_->started = true;
  return true;
}

Thread::~Thread() {
  if (state_->started) pthread_join(state_->thread, nullptr);
}

unsigned ProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}

std::uint64_t MonotonicMilliseconds() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace varnock::cli
