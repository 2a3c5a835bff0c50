#include "cli/engine/hash_input.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "base/cpu_features.h"
#include "cli/engine/hash_split.h"
#include "cli/system/platform.h"
#include "cli/system/threads.h"
#include "stream/whole_input.h"

namespace varnock::cli {

namespace {

// Pieces in flight between the reading thread and the hashing ones.
constexpr unsigned PiecesInFlight = 4;

// What a file cut short under a view of it says.
constexpr char ChangedWhileRead[] = "file changed as we read it";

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

// Whether hashing from a view of the file beats reading it. On the
// machines measured, the digests that run on the SHA extensions (SHA-1,
// SHA-224, SHA-256) hashed a view 1.15 to 1.25 times slower than read
// pieces, which the system's copy had just brought into the cache; the
// others hashed a view as fast or faster (the CRCs 1.7 times), and BLAKE3
// needs one to share a file over threads.
bool PaysToMap(const Algorithms& algorithms) {
  if (!ActiveCpuFeatures().shaExtensions) return true;
  for (const HashAlgorithmInfo* info : algorithms) {
    switch (info->algorithm) {
      case HashAlgorithm::Sha1:
      case HashAlgorithm::Sha224:
      case HashAlgorithm::Sha256:
        return false;
      default:
        break;
    }
  }
  return true;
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

// Where an input's pieces come from: read into a buffer, or, for a regular
// file the system maps, viewed where they lie, without a copy.
class Pieces {
 public:
  Pieces(InputStream& input, const unsigned char* view, std::uint64_t viewSize)
      : input_(input), view_(view), viewSize_(viewSize) {}

  // Goes on from offset in the view, all before it done with.
  void SkipTo(std::uint64_t offset) { at_ = released_ = offset; }

  bool mapped() const { return view_ != nullptr; }

  // The next piece into data and its size: 0 at the end, -1 with why on
  // failure. Read pieces go into buffer.
  std::ptrdiff_t Next(unsigned char* buffer, const unsigned char*& data, std::string& why) {
    if (mapped() && at_ == viewSize_) {
      // The end of the view. A file cut short within its last page gives
      // zeros there rather than a signal: its size tells. One that grew is
      // read on from there.
      const std::int64_t now = input_.Size();
      if (now < static_cast<std::int64_t>(viewSize_)) {
        why = ChangedWhileRead;
        return -1;
      }
      if (now == static_cast<std::int64_t>(viewSize_)) return 0;
      if (!input_.SeekTo(static_cast<std::int64_t>(viewSize_))) {
        why = ChangedWhileRead;
        return -1;
      }
      view_ = nullptr;
    }
    if (!mapped()) {
      data = buffer;
      return input_.Read(buffer, PieceSize, why);
    }
    // The pieces before those in flight are read: their memory goes back.
    const std::uint64_t read = at_ > PiecesInFlight * PieceSize ? at_ - PiecesInFlight * PieceSize : 0;
    input_.Unneeded(static_cast<std::size_t>(released_), static_cast<std::size_t>(read));
    released_ = std::max(released_, read);
    const std::uint64_t size = std::min<std::uint64_t>(PieceSize, viewSize_ - at_);
    data = view_ + at_;
    at_ += size;
    return static_cast<std::ptrdiff_t>(size);
  }

 private:
  InputStream& input_;
  const unsigned char* view_;
  std::uint64_t viewSize_;
  std::uint64_t at_ = 0;
  std::uint64_t released_ = 0;
};

// Adds a piece to some of the hashes (indexes, or all when null). A piece
// of a view is read under the guard: false when the file was cut short
// under it.
bool AddPiece(Hashes& hashes, const std::vector<std::size_t>* some, const unsigned char* data,
              std::size_t size, bool mapped) {
  struct Adding {
    Hashes& hashes;
    const std::vector<std::size_t>* some;
    const unsigned char* data;
    std::size_t size;
  } adding{hashes, some, data, size};
  const auto add = [](void* context) {
    const Adding& a = *static_cast<const Adding*>(context);
    if (a.some == nullptr) {
      for (const auto& hash : a.hashes) hash->Add(a.data, a.size);
    } else {
      for (const std::size_t i : *a.some) a.hashes[i]->Add(a.data, a.size);
    }
  };
  if (!mapped) {
    add(&adding);
    return true;
  }
  return TouchMapped(data, data + size, add, &adding);
}

// Reading and hashing in turn, on the calling thread, to the end or until
// at least limit bytes are done. Returns whether the input ended (or failed).
bool HashInTurn(Pieces& pieces, Hashes& hashes, unsigned char* piece, std::uint64_t limit,
                Progress& progress, Progress::Input& shown, HashResult& result) {
  for (std::uint64_t done = 0; done < limit;) {
    const unsigned char* data = nullptr;
    const std::ptrdiff_t got = pieces.Next(piece, data, result.why);
    if (got < 0) return true;
    if (got == 0) {
      Answers(hashes, result);
      return true;
    }
    if (!AddPiece(hashes, nullptr, data, static_cast<std::size_t>(got), pieces.mapped())) {
      result.why = ChangedWhileRead;
      return true;
    }
    progress.Advance(shown, static_cast<std::uint64_t>(got));
    done += static_cast<std::uint64_t>(got);
  }
  return false;
}

// The calling thread reads pieces into a ring (or, for a view, only points
// at them); each group of algorithms hashes every piece on a thread of its
// own, and the last group done with a piece gives its place back.
class ReadAhead {
 public:
  ReadAhead(Hashes& hashes, const std::vector<std::vector<std::size_t>>& groups)
      : hashes_(hashes), groups_(groups), free_(PiecesInFlight) {
    for (Slot& slot : slots_) slot.buffer.reset(new unsigned char[PieceSize]);
    for (std::size_t g = 0; g < groups_.size(); ++g) ready_.emplace_back(new Semaphore);
  }

  // Returns false, having read nothing, when a thread could not be had:
  // the caller then reads and hashes on its own.
  bool Run(Pieces& pieces, Progress& progress, Progress::Input& shown, HashResult& result) {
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
        const std::ptrdiff_t got = cutShort_.load() ? 0 : pieces.Next(slot.buffer.get(), slot.data, result.why);
        slot.mapped = pieces.mapped();
        failed = got < 0;
        slot.size = got > 0 ? static_cast<std::size_t>(got) : 0;
        slot.users.store(static_cast<unsigned>(groups_.size()));
        for (const auto& ready : ready_) ready->Post();
        if (slot.size == 0) break;  // the end, or a failure: the groups stop there
        progress.Advance(shown, slot.size);
      }
      if (failed) return true;  // the threads end at the empty piece, and are joined here
    }
    if (cutShort_.load()) {
      result.why = ChangedWhileRead;
      return true;
    }
    Answers(hashes_, result);
    return true;
  }

 private:
  struct Slot {
    std::unique_ptr<unsigned char[]> buffer;
    const unsigned char* data = nullptr;  // in buffer, or in the view when mapped
    std::size_t size = 0;
    bool mapped = false;
    std::atomic<unsigned> users{0};
  };

  void HashGroup(std::size_t group) {
    for (std::size_t n = 0;; ++n) {
      ready_[group]->Wait();
      Slot& slot = slots_[n % PiecesInFlight];
      const std::size_t size = slot.size;
      // Once a view was cut short, the pieces still in flight are passed.
      if (size > 0 && !cutShort_.load() && !AddPiece(hashes_, &groups_[group], slot.data, size, slot.mapped)) {
        cutShort_.store(true);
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
  std::atomic<bool> cutShort_{false};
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
  Pieces pieces(input, nullptr, 0);
  HashInTurn(pieces, hashes, piece, ~std::uint64_t{0}, progress, shown, result);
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
  // A large regular file is hashed where the system maps it, without the
  // copy that reading makes, where that pays (PaysToMap).
  const unsigned char* view =
      size >= MapFrom && PaysToMap(algorithms) ? input.Map(static_cast<std::size_t>(size)) : nullptr;
  Pieces pieces(input, view, view != nullptr ? static_cast<std::uint64_t>(size) : 0);
  constexpr std::uint64_t Whole = ~std::uint64_t{0};
  UnitsHashed split = UnitsHashed::NoThread;
  if (CanHashSplit(algorithms, view, size)) {
    // One algorithm whose tree shares the input's whole units over the
    // threads; the bytes after them go as any input's.
    std::unique_ptr<SplitHash> tree(new SplitHash);
    split = HashWholeUnits(input, view, static_cast<std::uint64_t>(size), helpers, *tree, progress, shown);
    if (split == UnitsHashed::All) {
      hashes[0] = std::move(tree);
      pieces.SkipTo(static_cast<std::uint64_t>(size) / SplitUnitBytes * SplitUnitBytes);
      HashInTurn(pieces, hashes, piece, Whole, progress, shown, result);
    } else if (split == UnitsHashed::CutShort) {
      result.why = ChangedWhileRead;
    }
  }
  if (split != UnitsHashed::NoThread) {
    // Done above.
  } else if (helpers == 0 || (size >= 0 && size < readAheadFrom)) {
    HashInTurn(pieces, hashes, piece, Whole, progress, shown, result);
  } else if (size >= 0 || !HashInTurn(pieces, hashes, piece, static_cast<std::uint64_t>(readAheadFrom),
                                      progress, shown, result)) {
    // A stream of unknown length is read ahead only once it has passed the
    // size that pays for the threads: a short one never starts them.
    // The reading thread mostly waits for the system's copy: each helper
    // and the calling thread's own core take a share of the algorithms.
    const auto groups = ShareOut(algorithms, helpers + 1);
    if (!ReadAhead(hashes, groups).Run(pieces, progress, shown, result)) {
      HashInTurn(pieces, hashes, piece, Whole, progress, shown, result);
    }
  }
  if (result.outcome == HashOutcome::Hashed) progress.Finish();
}

}  // namespace varnock::cli
