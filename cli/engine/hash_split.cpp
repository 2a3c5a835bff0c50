#include "cli/engine/hash_split.h"

#include <atomic>
#include <memory>
#include <vector>

#include "cli/system/platform.h"
#include "cli/system/threads.h"

namespace varnock::cli {

namespace {

// One thread's unit of a round: where it lies, and its value once hashed.
struct Unit {
  const unsigned char* data = nullptr;
  std::uint64_t number = 0;
  UnitValue value{};
  bool cut = false;  // the file was cut short under it
};

void HashUnit(Unit& unit) {
  const auto hash = [](void* context) {
    Unit& u = *static_cast<Unit*>(context);
    u.value = ValueOfUnit(u.data, u.number);
  };
  unit.cut = !TouchMapped(unit.data, unit.data + SplitUnitBytes, hash, &unit);
}

}  // namespace

bool CanHashSplit(const Algorithms& algorithms, const unsigned char* view, std::int64_t size) {
  return algorithms.size() == 1 && CanSplit(*algorithms[0]) && view != nullptr &&
         size >= static_cast<std::int64_t>(2 * SplitUnitBytes);
}

UnitsHashed HashWholeUnits(InputStream& input, const unsigned char* view, std::uint64_t size,
                           unsigned helpers, SplitHash& hash, Progress& progress,
                           Progress::Input& shown) {
  const std::size_t threads = helpers + 1;
  std::vector<Unit> units(threads);
  std::vector<std::unique_ptr<Semaphore>> start;
  Semaphore finished;
  std::atomic<bool> stopping{false};
  std::vector<std::unique_ptr<Thread>> workers;
  for (std::size_t t = 1; t < threads; ++t) start.emplace_back(new Semaphore);
  for (std::size_t t = 1; t < threads; ++t) {
    workers.emplace_back(new Thread);
    std::string why;
    const bool started = workers.back()->Start([&, t] {
      for (;;) {
        start[t - 1]->Wait();
        if (stopping.load()) return;
        if (units[t].data != nullptr) HashUnit(units[t]);
        finished.Post();
      }
    }, why);
    if (!started) {
      workers.pop_back();
      stopping.store(true);
      for (std::size_t w = 0; w < workers.size(); ++w) start[w]->Post();
      return UnitsHashed::NoThread;
    }
  }

  const std::uint64_t wholeUnits = size / SplitUnitBytes;
  bool cut = false;
  for (std::uint64_t next = 0; next < wholeUnits && !cut;) {
    // A round: a unit for each thread while there are units.
    std::size_t inRound = 0;
    for (Unit& unit : units) {
      unit.data = next < wholeUnits ? view + next * SplitUnitBytes : nullptr;
      unit.number = next;
      if (unit.data != nullptr) {
        ++next;
        ++inRound;
      }
    }
    for (const auto& semaphore : start) semaphore->Post();
    if (units[0].data != nullptr) HashUnit(units[0]);
    for (std::size_t w = 0; w < workers.size(); ++w) finished.Wait();
    for (std::size_t i = 0; i < inRound; ++i) {
      cut = cut || units[i].cut;
      if (!cut) hash.AddUnit(units[i].value);
    }
    // The round's units are read: their memory goes back.
    input.Unneeded(static_cast<std::size_t>((next - inRound) * SplitUnitBytes),
                   static_cast<std::size_t>(next * SplitUnitBytes));
    progress.Advance(shown, inRound * SplitUnitBytes);
  }
  stopping.store(true);
  for (const auto& semaphore : start) semaphore->Post();
  workers.clear();  // joins them
  return cut ? UnitsHashed::CutShort : UnitsHashed::All;
}

}  // namespace varnock::cli
