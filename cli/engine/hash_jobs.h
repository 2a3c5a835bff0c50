// Inputs hashed on several threads, their reports made in the order they
// were asked for. The calling thread asks and reports; worker threads
// hash. A slow input holds back only the reports after it, never the
// hashing of the inputs after it, within a bounded number held ahead:
// inputs and messages alike count toward it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/engine/hash_input.h"
#include "cli/system/threads.h"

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
  // everything asked before. Standard input ("-") is read in the order it
  // is asked for, once: a second "-" reads what the first left, nothing.
  void Hash(InputName name, Algorithms algorithms, Report report);
  // Runs then on the calling thread after the reports asked before.
  void Then(std::function<void()> then);
  // Waits for every input and makes every report still due.
  void Finish();

  // Inputs and messages held in memory ahead of the first report still due.
  static constexpr std::size_t MostHeld = 256;

 private:
  struct Job {
    InputName name;
    Algorithms algorithms;
    Report report;               // for an input
    std::function<void()> then;  // or for what follows one
    HashResult result;
    bool done = false;
    // An input that reads standard input after another: it waits for its
    // turn, which the one before gives when it is done.
    std::unique_ptr<Semaphore> turn;
    Job* nextOnStandardInput = nullptr;
  };

  // Makes reports, or with no worker does all that is held, until no more
  // than MostHeld are held.
  void KeepWithinBound();
  bool StartWorkers();
  void Work();
  // Makes the reports that are due; with wait, waits for the first one.
  void ReportDone(bool wait);
  // Hashes job on the calling thread, with the other threads to read ahead.
  void HashHere(Job& job, unsigned helpers);
  // Links an input that reads standard input behind the one before it.
  void QueueOnStandardInput(Job& job);
  void DoneWithStandardInput(Job& job);

  unsigned threads_;            // 1 once no worker thread could be had
  Progress& progress_;
  std::unique_ptr<unsigned char[]> piece_;  // the calling thread's
  std::deque<std::unique_ptr<Job>> jobs_;   // in the order asked; guarded by mutex_
  std::size_t nextToStart_ = 0;             // index into jobs_ of the next for a worker
  bool stopping_ = false;
  Mutex mutex_;
  Semaphore queued_;   // one post per input for the workers, and one per worker to stop
  Job* awaited_ = nullptr;  // the input the calling thread waits for; guarded by mutex_
  Semaphore done_;     // posted when that input is hashed
  Job* lastOnStandardInput_ = nullptr;  // not yet done; guarded by mutex_
  std::vector<std::unique_ptr<Thread>> workers_;
};

// The number of threads for -j's default: the processors, up to a few.
unsigned DefaultThreads();

}  // namespace varnock::cli
