#include "cli/engine/hash_jobs.h"

#include <algorithm>

#include "base/cpu_features.h"

namespace varnock::cli {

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

void HashJobs::Hash(InputName name, Algorithms algorithms, Report report) {
  std::unique_ptr<Job> job(new Job);
  job->name = std::move(name);
  job->algorithms = std::move(algorithms);
  job->report = std::move(report);
  if (threads_ == 1) {
    HashHere(*job, 0);
    job->report(job->result);
    return;
  }
  // The first input waits: if no other comes, it is hashed on this thread
  // (with the others to read ahead), and no worker is ever started.
  std::size_t inputs = 1;
  {
    const Locked locked(mutex_);
    const bool first = jobs_.empty();
    if (!job->name.folder && job->name.shown == "-") QueueOnStandardInput(*job);
    if (workers_.empty() && !first) {
      inputs += static_cast<std::size_t>(
          std::count_if(jobs_.begin(), jobs_.end(), [](const auto& held) { return bool(held->report); }));
    }
    jobs_.push_back(std::move(job));
    if (workers_.empty() && first) return;
  }
  if (workers_.empty() && !StartWorkers()) {
    // No thread to be had: everything on this thread, as with -j 1.
    threads_ = 1;
    Finish();
    return;
  }
  queued_.Post(static_cast<unsigned>(inputs));
  ReportDone(false);
  KeepWithinBound();
}

void HashJobs::Then(std::function<void()> then) {
  bool held = false;
  {
    const Locked locked(mutex_);
    held = !jobs_.empty();
    if (held) {
      std::unique_ptr<Job> job(new Job);
      job->then = std::move(then);
      job->done = true;
      jobs_.push_back(std::move(job));
    }
  }
  if (!held) {
    then();  // nothing held ahead of it
    return;
  }
  KeepWithinBound();
}

void HashJobs::KeepWithinBound() {
  for (;;) {
    {
      const Locked locked(mutex_);
      if (jobs_.size() <= MostHeld) return;
    }
    if (workers_.empty()) {
      Finish();  // the one input waiting is hashed here
      return;
    }
    ReportDone(true);
  }
}

void HashJobs::Finish() {
  if (!workers_.empty()) {
    for (;;) {
      {
        const Locked locked(mutex_);
        if (jobs_.empty()) return;
      }
      ReportDone(true);
    }
  }
  // No worker: what is held (at most one input, and what follows it) is
  // done here, in order.
  for (;;) {
    std::unique_ptr<Job> job;
    {
      const Locked locked(mutex_);
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (job->report) {
      HashHere(*job, threads_ - 1);
      job->report(job->result);
    } else {
      job->then();
    }
  }
}

void HashJobs::HashHere(Job& job, unsigned helpers) {
  if (job.turn) job.turn->Wait();
  HashInput(job.name, job.algorithms, helpers, piece_.get(), progress_, job.result);
  const Locked locked(mutex_);
  DoneWithStandardInput(job);
  job.done = true;
}

void HashJobs::QueueOnStandardInput(Job& job) {
  if (lastOnStandardInput_ != nullptr) {
    job.turn.reset(new Semaphore);
    lastOnStandardInput_->nextOnStandardInput = &job;
  }
  lastOnStandardInput_ = &job;
}

void HashJobs::DoneWithStandardInput(Job& job) {
  if (job.nextOnStandardInput != nullptr) {
    job.nextOnStandardInput->turn->Post();
  } else if (lastOnStandardInput_ == &job) {
    lastOnStandardInput_ = nullptr;
  }
}

bool HashJobs::StartWorkers() {
  for (unsigned i = 0; i < threads_; ++i) {
    std::unique_ptr<Thread> worker(new Thread);
    std::string why;
    if (!worker->Start([this] { Work(); }, why)) break;  // as many as the system gives
    workers_.push_back(std::move(worker));
  }
  return !workers_.empty();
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
    if (job->turn) job->turn->Wait();
    HashInput(job->name, job->algorithms, 0, piece.get(), progress_, job->result);
    bool awaited = false;
    {
      const Locked locked(mutex_);
      DoneWithStandardInput(*job);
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
