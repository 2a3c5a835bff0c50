// Threads on POSIX systems, through the C++ library.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cli/threads.h"

namespace varnock::cli {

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
  std::thread thread;
};
Thread::Thread(std::function<void()> run) : state_(new State) {
  state_->thread = std::thread(std::move(run));
}
Thread::~Thread() { state_->thread.join(); }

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
