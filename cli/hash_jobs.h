// Inputs hashed on several threads, their reports made in the order they
// were asked for. The calling thread asks and reports; worker threads
// hash. A slow input holds back only the reports after it, never the
// hashing of the inputs after it (within a bounded number in waiting).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/hash_input.h"
#include "cli/threads.h"

namespace varnock::cli {

class HashJobs {
 public:
  // threads: how many may hash at once (1: all on the calling thread; 0:
  // DefaultThreads()).
  HashJobs(unsigned threads, Progress& progress);
  ~HashJobs();
  HashJobs(const HashJobs&) = delete;
  HashJobs& operator=(const HashJobs&) = delete;

  using Report = std::function<void(HashResult&)>;

  // Hashes name; report runs on the calling thread, after the reports of
  // everything asked before.
  void Hash(std::string name, Algorithms algorithms, Report report);
  // Runs then on the calling thread after the reports asked before.
  void Then(std::function<void()> then);
  // Waits for every input and makes every report still due.
  void Finish();

 private:
  struct Job {
    std::string name;
    Algorithms algorithms;
    Report report;             // for an input
    std::function<void()> then;  // or for what follows one
    HashResult result;
    bool done = false;
  };

  void StartWorkers();
  void Work();
  // Makes the reports that are due; with wait, waits for the first one.
  void ReportDone(bool wait);
  // Hashes the one input still waiting on the calling thread.
  void HashHere(Job& job);

  const unsigned threads_;
  Progress& progress_;
  std::unique_ptr<unsigned char[]> piece_;  // the calling thread's
  std::deque<std::unique_ptr<Job>> jobs_;   // in the order asked; guarded by mutex_
  std::size_t nextToStart_ = 0;             // index into jobs_ of the next for a worker
  bool inputWaiting_ = false;  // an input was asked for before any worker started
  bool stopping_ = false;
  Mutex mutex_;
  Semaphore queued_;   // one post per input for the workers, and one per worker to stop
  Job* awaited_ = nullptr;  // the input the calling thread waits for; guarded by mutex_
  Semaphore done_;     // posted when that input is hashed
  std::vector<std::unique_ptr<Thread>> workers_;
};

// The number of threads for -j's default: the processors, up to a few.
unsigned DefaultThreads();

}  // namespace varnock::cli
