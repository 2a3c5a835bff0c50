#include "cli/engine/hash_jobs.h"

#include <algorithm>

#include "base/cpu_features.h"

namespace varnock::cli {

unsigned DefaultThreads() { return std::min(ProcessorCount(), 8u); }

HashJobs::HashJobs(unsigned threads, Progress& progress)
    : threads_(threads != 0 ? threads : DefaultThreads()), progress_(progress) {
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
  const bool fromWalk = name.folder != nullptr;
  Item item{std::move(name), std::move(algorithms), std::move(report), {}};
  if (fromWalk) {
    if (!gathering_) gathering_.reset(new Job);
    gathering_->items.push_back(std::move(item));
    if (gathering_->items.size() == BatchSize) HandOverBatch();
    return;
  }
  HandOverBatch();
  std::unique_ptr<Job> job(new Job);
  job->items.push_back(std::move(item));
  Submit(std::move(job));
}

void HashJobs::Then(std::function<void()> then) {
  HandOverBatch();
  bool held = false;
  {
    const Locked locked(mutex_);
    held = !jobs_.empty();
    if (held) {
      std::unique_ptr<Job> job(new Job);
      job->then = std::move(then);
      job->done = true;
      ++held_;
      jobs_.push_back(std::move(job));
    }
  }
  if (!held) {
    then();  // nothing held ahead of it
    return;
  }
  KeepWithinBound();
}

void HashJobs::HandOverBatch() {
  if (gathering_) Submit(std::move(gathering_));
}

void HashJobs::Submit(std::unique_ptr<Job> job) {
  if (threads_ == 1) {
    HashJob(*job, 0, buffers_);
    MakeReports(*job);
    return;
  }
  // The first job waits: if no other comes, it is hashed on this thread
  // (with the others to read ahead), and no worker is ever started.
  std::size_t jobs = 1;
  {
    const Locked locked(mutex_);
    const bool first = jobs_.empty();
    const Item& item = job->items.front();
    if (!item.name.folder && item.name.shown == "-") QueueOnStandardInput(*job);
    if (workers_.empty() && !first) {
      jobs += static_cast<std::size_t>(
          std::count_if(jobs_.begin(), jobs_.end(), [](const auto& held) { return !held->items.empty(); }));
    }
    held_ += job->Held();
    jobs_.push_back(std::move(job));
    if (workers_.empty() && first) return;
  }
  if (workers_.empty() && !StartWorkers()) {
    // No thread to be had: everything on this thread, as with -j 1.
    threads_ = 1;
    Finish();
    return;
  }
  queued_.Post(static_cast<unsigned>(jobs));
  ReportDone(false);
  KeepWithinBound();
}

void HashJobs::KeepWithinBound() {
  for (;;) {
    {
      const Locked locked(mutex_);
      if (held_ <= MostHeld) return;
    }
    if (workers_.empty()) {
      Finish();  // the one job waiting is hashed here
      return;
    }
    ReportDone(true);
  }
}

void HashJobs::Finish() {
  HandOverBatch();
  if (!workers_.empty()) {
    for (;;) {
      {
        const Locked locked(mutex_);
        if (jobs_.empty()) return;
      }
      ReportDone(true);
    }
  }
  // No worker: what is held (at most one job of inputs, and what follows
  // it) is done here, in order.
  for (;;) {
    std::unique_ptr<Job> job;
    {
      const Locked locked(mutex_);
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      held_ -= job->Held();
    }
    if (!job->items.empty()) HashJob(*job, threads_ - 1, buffers_);
    MakeReports(*job);
  }
}

void HashJobs::HashJob(Job& job, unsigned helpers, Buffers& buffers) {
  HashItems(job, helpers, buffers);
  const Locked locked(mutex_);
  DoneWithStandardInput(job);
  job.done = true;
}

void HashJobs::HashItems(Job& job, unsigned helpers, Buffers& buffers) {
  if (job.turn) job.turn->Wait();
  if (job.items.size() == 1 && !job.items[0].name.folder) {
    Item& item = job.items[0];
    HashInput(item.name, item.algorithms, helpers, buffers.piece.get(), progress_, item.result);
    return;
  }
  std::vector<BatchInput> inputs;
  for (Item& item : job.items) inputs.push_back({item.name, &item.algorithms, &item.result});
  HashBatch(inputs, buffers.block.get(), buffers.piece.get(), progress_);
}

void HashJobs::MakeReports(Job& job) {
  if (job.items.empty()) {
    job.then();
    return;
  }
  for (Item& item : job.items) item.report(item.result);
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
  Buffers buffers;
  for (;;) {
    queued_.Wait();
    Job* job = nullptr;
    {
      const Locked locked(mutex_);
      if (stopping_) return;
      while (nextToStart_ < jobs_.size() && jobs_[nextToStart_]->items.empty()) ++nextToStart_;
      job = jobs_[nextToStart_++].get();
    }
    HashItems(*job, 0, buffers);
    bool awaited = false;
    {
      const Locked locked(mutex_);
      DoneWithStandardInput(*job);
      job->done = true;
      awaited = job == awaited_;
      if (awaited) awaited_ = nullptr;
    }
    // Only the job the calling thread waits for wakes it: it then makes
    // every report that is due at once, rather than waking for each job.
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
        held_ -= job->Held();
        if (nextToStart_ > 0) --nextToStart_;
      }
    }
    if (job) {
      MakeReports(*job);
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
