#include "cli/engine/hash_input.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "cli/system/platform.h"
#include "cli/system/threads.h"
#include "stream/whole_input.h"

namespace varnock::cli {

namespace {

// Pieces in flight between the reading thread and the hashing ones.
constexpr unsigned PiecesInFlight = 4;

using Hashes = std::vector<std::unique_ptr<WholeInputHash>>;

// The algorithms (by index) in at most groups groups of about equal cost:
// the costliest first, each into the cheapest group so far.
std::vector<std::vector<std::size_t>> ShareOut(const Algorithms& algorithms, unsigned groups) {
  std::vector<std::size_t> order(algorithms.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return algorithms[a]->cost > algorithms[b]->cost;
  });
  std::vector<std::vector<std::size_t>> shared(std::min<std::size_t>(groups, algorithms.size()));
  std::vector<unsigned> load(shared.size(), 0);
  for (const std::size_t i : order) {
    const std::size_t least =
        static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    shared[least].push_back(i);
    load[least] += algorithms[i]->cost;
  }
  return shared;
}

void Answers(Hashes& hashes, HashResult& result) {
  result.answers.clear();
  for (const auto& hash : hashes) {
    char answer[MaxAnswerSize];
    hash->Finish(answer);
    result.answers.emplace_back(answer);
  }
  result.outcome = HashOutcome::Hashed;
}

// Reading and hashing in turn, on the calling thread, to the end or until
// at least limit bytes are done. Returns whether the input ended (or failed).
bool HashInTurn(InputStream& input, Hashes& hashes, unsigned char* piece, std::uint64_t limit,
                Progress& progress, Progress::Input& shown, HashResult& result) {
  for (std::uint64_t done = 0; done < limit;) {
    const std::ptrdiff_t got = input.Read(piece, PieceSize, result.why);
    if (got < 0) return true;
    if (got == 0) {
      Answers(hashes, result);
      return true;
    }
    for (const auto& hash : hashes) hash->Add(piece, static_cast<std::size_t>(got));
    progress.Advance(shown, static_cast<std::uint64_t>(got));
    done += static_cast<std::uint64_t>(got);
  }
  return false;
}

// The calling thread reads pieces into a ring; each group of algorithms
// hashes every piece on a thread of its own, and the last group done with
// a piece gives its place back to the reader.
class ReadAhead {
 public:
  ReadAhead(Hashes& hashes, const std::vector<std::vector<std::size_t>>& groups)
      : hashes_(hashes), groups_(groups), free_(PiecesInFlight) {
    for (Slot& slot : slots_) slot.data.reset(new unsigned char[PieceSize]);
    for (std::size_t g = 0; g < groups_.size(); ++g) ready_.emplace_back(new Semaphore);
  }

  // Returns false, having read nothing, when a thread could not be had:
  // the caller then reads and hashes on its own.
  bool Run(InputStream& input, Progress& progress, Progress::Input& shown, HashResult& result) {
    {
      std::vector<std::unique_ptr<Thread>> threads;
      for (std::size_t g = 0; g < groups_.size(); ++g) {
        threads.emplace_back(new Thread);
        std::string why;
        if (!threads.back()->Start([this, g] { HashGroup(g); }, why)) {
          threads.pop_back();
          // Those started stop at an empty piece, and are joined here.
          slots_[0].size = 0;
          slots_[0].users.store(static_cast<unsigned>(threads.size()));
          for (std::size_t started = 0; started < threads.size(); ++started) ready_[started]->Post();
          return false;
        }
      }
      bool failed = false;
      for (std::size_t n = 0;; ++n) {
        free_.Wait();
        Slot& slot = slots_[n % PiecesInFlight];
        const std::ptrdiff_t got = input.Read(slot.data.get(), PieceSize, result.why);
        failed = got < 0;
        slot.size = got > 0 ? static_cast<std::size_t>(got) : 0;
        slot.users.store(static_cast<unsigned>(groups_.size()));
        for (const auto& ready : ready_) ready->Post();
        if (slot.size == 0) break;  // the end, or a failure: the groups stop there
        progress.Advance(shown, slot.size);
      }
      if (failed) return true;  // the threads end at the empty piece, and are joined here
    }
    Answers(hashes_, result);
    return true;
  }

 private:
  struct Slot {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
    std::atomic<unsigned> users{0};
  };

  void HashGroup(std::size_t group) {
    for (std::size_t n = 0;; ++n) {
      ready_[group]->Wait();
      Slot& slot = slots_[n % PiecesInFlight];
      const std::size_t size = slot.size;
      if (size > 0) {
        for (const std::size_t i : groups_[group]) hashes_[i]->Add(slot.data.get(), size);
      }
      if (slot.users.fetch_sub(1) == 1) free_.Post();
      if (size == 0) return;
    }
  }

  Hashes& hashes_;
  const std::vector<std::vector<std::size_t>>& groups_;
  Slot slots_[PiecesInFlight];
  Semaphore free_;
  std::vector<std::unique_ptr<Semaphore>> ready_;
};

}  // namespace

bool OpenInput(const InputName& name, InputStream& input, HashResult& result) {
  result = HashResult{};
  bool missing = false;
  const bool opened = name.folder ? input.Open(*name.folder, name.inFolder, result.why, &missing)
                                  : input.Open(name.shown, result.why, &missing);
  if (!opened) result.outcome = missing ? HashOutcome::Missing : HashOutcome::Failed;
  return opened;
}

void HashRest(InputStream& input, const unsigned char* ahead, std::size_t aheadSize,
              const Algorithms& algorithms, unsigned char* piece, Progress& progress,
              Progress::Input& shown, HashResult& result) {
  Hashes hashes;
  for (const HashAlgorithmInfo* info : algorithms) {
    hashes.push_back(StartHash(*info));
    if (aheadSize > 0) hashes.back()->Add(ahead, aheadSize);
  }
  HashInTurn(input, hashes, piece, ~std::uint64_t{0}, progress, shown, result);
}

void HashInput(const InputName& name, const Algorithms& algorithms, unsigned helpers,
               unsigned char* piece, Progress& progress, HashResult& result,
               std::int64_t readAheadFrom) {
  InputStream input;
  if (!OpenInput(name, input, result)) return;
  Hashes hashes;
  for (const HashAlgorithmInfo* info : algorithms) hashes.push_back(StartHash(*info));
  Progress::Input shown;
  const std::int64_t size = input.Size();
  progress.Start(shown, name.shown, size);
  constexpr std::uint64_t Whole = ~std::uint64_t{0};
  if (helpers == 0 || (size >= 0 && size < readAheadFrom)) {
    HashInTurn(input, hashes, piece, Whole, progress, shown, result);
  } else if (size >= 0 || !HashInTurn(input, hashes, piece, static_cast<std::uint64_t>(readAheadFrom),
                                      progress, shown, result)) {
    // A stream of unknown length is read ahead only once it has passed the
    // size that pays for the threads: a short one never starts them.
    // The reading thread mostly waits for the system's copy: each helper
    // and the calling thread's own core take a share of the algorithms.
    const auto groups = ShareOut(algorithms, helpers + 1);
    if (!ReadAhead(hashes, groups).Run(input, progress, shown, result)) {
      HashInTurn(input, hashes, piece, Whole, progress, shown, result);
    }
  }
  if (result.outcome == HashOutcome::Hashed) progress.Finish();
}

}  // namespace varnock::cli
