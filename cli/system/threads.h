// The little of threads that varnock-cli uses: a thread, a mutex and a
// counting semaphore, and the number of processors. One source for POSIX
// systems (pthreads) and one for Windows (the system's own calls, within
// what Windows XP has: critical sections and semaphores, no condition
// variables or slim locks).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
  Thread();
  ~Thread();  // joins the thread, if one was started
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Runs run on a new thread. False, with the system's reason in why, when
  // the system has none to give: the caller then does without it.
  bool Start(std::function<void()> run, std::string& why);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// For tests: the next count calls of Thread::Start fail as they would on a
// system out of threads.
void FailThreadStarts(unsigned count);

// The processors this process may run on; at least 1.
unsigned ProcessorCount();

// A clock that only goes forward, in milliseconds from an arbitrary start.
std::uint64_t MonotonicMilliseconds();

}  // namespace varnock::cli
