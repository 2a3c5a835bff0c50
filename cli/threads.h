// The little of threads that varnock-cli uses: a thread, a mutex and a
// counting semaphore, and the number of processors. One source for POSIX
// systems (the C++ library's threads) and one for Windows (the system's
// own calls, within what Windows XP has: critical sections and
// semaphores, no condition variables or slim locks).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace varnock::cli {

class Mutex {
 public:
  Mutex();
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  void Lock();
  void Unlock();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

class Locked {
 public:
  explicit Locked(Mutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
  ~Locked() { mutex_.Unlock(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  Mutex& mutex_;
};

class Semaphore {
 public:
  explicit Semaphore(unsigned initial = 0);
  ~Semaphore();
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;
  void Post(unsigned count = 1);
  void Wait();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

class Thread {
 public:
  explicit Thread(std::function<void()> run);
  ~Thread();  // joins
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The processors this process may run on; at least 1.
unsigned ProcessorCount();

// A clock that only goes forward, in milliseconds from an arbitrary start.
std::uint64_t MonotonicMilliseconds();

}  // namespace varnock::cli
