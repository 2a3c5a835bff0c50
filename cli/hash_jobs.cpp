#include "cli/hash_jobs.h"

#include <algorithm>

#include "base/cpu_features.h"

namespace varnock::cli {

namespace {

// Inputs hashed ahead of the first report still due; their answers wait
// in memory, a few hundred bytes each.
constexpr std::size_t MostInWaiting = 256;

}  // namespace

unsigned DefaultThreads() { return std::min(ProcessorCount(), 8u); }

HashJobs::HashJobs(unsigned threads, Progress& progress)
    : threads_(threads != 0 ? threads : DefaultThreads()),
      progress_(progress),
      piece_(new unsigned char[PieceSize]) {
  ActiveCpuFeatures();  // asked here, before any thread, which then only reads the answer
}

HashJobs::~HashJobs() {
  Finish();
  {
    const Locked locked(mutex_);
    stopping_ = true;
  }
  queued_.Post(static_cast<unsigned>(workers_.size()));
  workers_.clear();  // joins them
}

void HashJobs::Hash(std::string name, Algorithms algorithms, Report report) {
  std::unique_ptr<Job> job(new Job);
  job->name = std::move(name);
  job->algorithms = std::move(algorithms);
  job->report = std::move(report);
  if (threads_ == 1) {
    HashInput(job->name, job->algorithms, 0, piece_.get(), progress_, job->result);
    job->report(job->result);
    return;
  }
  {
    const Locked locked(mutex_);
    jobs_.push_back(std::move(job));
  }
  // The first input waits: if no other comes, it is hashed on this thread
  // (with the others to read ahead), and no worker is ever started.
  if (workers_.empty()) {
    if (!inputWaiting_) {
      inputWaiting_ = true;
      return;
    }
    StartWorkers();
    queued_.Post();  // the one that waited
  }
  queued_.Post();
  ReportDone(false);
  for (;;) {
    {
      const Locked locked(mutex_);
      if (jobs_.size() <= MostInWaiting) break;
    }
    ReportDone(true);
  }
}

void HashJobs::Then(std::function<void()> then) {
  {
    const Locked locked(mutex_);
    if (!jobs_.empty()) {
      std::unique_ptr<Job> job(new Job);
      job->then = std::move(then);
      job->done = true;
      jobs_.push_back(std::move(job));
      return;
    }
  }
  then();
}

void HashJobs::Finish() {
  if (workers_.empty()) {
    // Nothing started: at most one input waits, before any Then.
    while (!jobs_.empty()) {
      std::unique_ptr<Job> job = std::move(jobs_.front());
      jobs_.pop_front();
      if (job->report) {
        HashHere(*job);
        job->report(job->result);
      } else {
        job->then();
      }
    }
    return;
  }
  for (;;) {
    {
      const Locked locked(mutex_);
      if (jobs_.empty()) return;
    }
    ReportDone(true);
  }
}

void HashJobs::HashHere(Job& job) {
  HashInput(job.name, job.algorithms, threads_ - 1, piece_.get(), progress_, job.result);
}

void HashJobs::StartWorkers() {
  for (unsigned i = 0; i < threads_; ++i) workers_.emplace_back(new Thread([this] { Work(); }));
}

void HashJobs::Work() {
  const std::unique_ptr<unsigned char[]> piece(new unsigned char[PieceSize]);
  for (;;) {
    queued_.Wait();
    Job* job = nullptr;
    {
      const Locked locked(mutex_);
      if (stopping_) return;
      while (nextToStart_ < jobs_.size() && !jobs_[nextToStart_]->report) ++nextToStart_;
      job = jobs_[nextToStart_++].get();
    }
    HashInput(job->name, job->algorithms, 0, piece.get(), progress_, job->result);
    bool awaited = false;
    {
      const Locked locked(mutex_);
      job->done = true;
      awaited = job == awaited_;
      if (awaited) awaited_ = nullptr;
    }
    // Only the input the calling thread waits for wakes it: it then makes
    // every report that is due at once, rather than waking for each input.
    if (awaited) done_.Post();
  }
}

void HashJobs::ReportDone(bool wait) {
  for (;;) {
    std::unique_ptr<Job> job;
    {
      const Locked locked(mutex_);
      if (!jobs_.empty() && jobs_.front()->done) {
        job = std::move(jobs_.front());
        jobs_.pop_front();
        if (nextToStart_ > 0) --nextToStart_;
      }
    }
    if (job) {
      if (job->report) {
        job->report(job->result);
      } else {
        job->then();
      }
      wait = false;  // one report made: the wait is over
      continue;
    }
    if (!wait) return;
    {
      const Locked locked(mutex_);
      if (jobs_.empty() || jobs_.front()->done) continue;
      awaited_ = jobs_.front().get();
    }
    done_.Wait();
  }
}

}  // namespace varnock::cli
