// Inputs hashed on several threads, their reports made in the order they
// were asked for. The calling thread asks and reports; worker threads
// hash. The files that a walk finds are handed over in batches (see
// hash_batch.h); any other input alone. A slow input holds back only the
// reports after it, never the hashing of the inputs after it, within a
// bounded number held ahead: inputs and messages alike count toward it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/engine/hash_batch.h"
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
  // The most files of a walk in one hand-over.
  static constexpr std::size_t BatchSize = 64;

 private:
  struct Item {
    InputName name;
    Algorithms algorithms;
    Report report;
    HashResult result;
  };
  struct Job {
    std::vector<Item> items;     // one input, or a batch of a walk's files
    std::function<void()> then;  // or for what follows them
    bool done = false;
    // An input that reads standard input after another: it waits for its
    // turn, which the one before gives when it is done.
    std::unique_ptr<Semaphore> turn;
    Job* nextOnStandardInput = nullptr;
    std::size_t Held() const { return items.empty() ? 1 : items.size(); }
  };
  // What a thread hashes with: its pieces and the block of its batches.
  struct Buffers {
    Buffers() : piece(new unsigned char[PieceSize]), block(new unsigned char[BatchBytes + 1]) {}
    std::unique_ptr<unsigned char[]> piece;
    std::unique_ptr<unsigned char[]> block;
  };

  // Hands the batch being gathered over, if there is one.
  void HandOverBatch();
  void Submit(std::unique_ptr<Job> job);
  // Makes reports, or with no worker does all that is held, until no more
  // than MostHeld are held.
  void KeepWithinBound();
  bool StartWorkers();
  void Work();
  // Hashes a job's inputs, then marks it done; helpers: threads to read one
  // input ahead.
  void HashJob(Job& job, unsigned helpers, Buffers& buffers);
  void HashItems(Job& job, unsigned helpers, Buffers& buffers);
  // Makes the reports that are due; with wait, waits for the first one.
  void ReportDone(bool wait);
  void MakeReports(Job& job);
  // Links an input that reads standard input behind the one before it.
  void QueueOnStandardInput(Job& job);
  void DoneWithStandardInput(Job& job);

  unsigned threads_;            // 1 once no worker thread could be had
  Progress& progress_;
  Buffers buffers_;                         // the calling thread's
  std::unique_ptr<Job> gathering_;          // a batch not yet handed over
  std::deque<std::unique_ptr<Job>> jobs_;   // in the order asked; guarded by mutex_
  std::size_t held_ = 0;                    // inputs and messages in jobs_; guarded by mutex_
  std::size_t nextToStart_ = 0;             // index into jobs_ of the next for a worker
  bool stopping_ = false;
  Mutex mutex_;
  Semaphore queued_;   // one post per job for the workers, and one per worker to stop
  Job* awaited_ = nullptr;  // the job the calling thread waits for; guarded by mutex_
  Semaphore done_;     // posted when that job is hashed
  Job* lastOnStandardInput_ = nullptr;  // not yet done; guarded by mutex_
  std::vector<std::unique_ptr<Thread>> workers_;
};

// The number of threads for -j's default: the processors, up to a few.
unsigned DefaultThreads();

}  // namespace varnock::cli
