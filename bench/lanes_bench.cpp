// The digests of many messages at once (digest/lanes.h) beside the same
// messages one at a time, on batches of 64 messages as a tree of small
// files gives them: 4 KiB each, 200 bytes each, and 200 bytes to 8 KiB
// mixed. One at a time is the same call with one message, which never
// uses lanes; it runs on the processor's features (the SHA extensions
// where it has them), and for SHA-1 and SHA-256 also on portable code.
// Many at once runs on each lane path: AVX-512 (VBMI for MD2), AVX2, and
// for SHA-256 AVX2 without the SHA extensions, the only place it has AVX2
// lanes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "base/cpu_features.h"
#include "bench/counters.h"
#include "bench/registration.h"
#include "digest/lanes.h"

using namespace varnock;

namespace {

struct Algorithm {
  const char* name;
  ManyFunction many;
  std::size_t digestSize;
  bool hasShaExtensions;
};

const Algorithm Algorithms[] = {
    {"md2", Md2Many, Md2DigestSize, false},
    {"md4", Md4Many, Md4DigestSize, false},
    {"md5", Md5Many, Md5DigestSize, false},
    {"ripemd128", Ripemd128Many, Ripemd128DigestSize, false},
    {"ripemd160", Ripemd160Many, Ripemd160DigestSize, false},
    {"sha0", Sha0Many, Sha0DigestSize, false},
    {"sha1", Sha1Many, Sha1DigestSize, true},
    {"sha256", Sha256Many, Sha256DigestSize, true},
};

struct MessageSet {
  const char* name;
  std::size_t shortest;
  std::size_t longest;
};

constexpr std::size_t BatchSize = 64;
const MessageSet MessageSets[] = {{"64x4KiB", 4096, 4096},
                                  {"64x200B", 200, 200},
                                  {"64x200B-8KiB", 200, 8192}};

struct Path {
  const char* name;
  CpuFeatures allowed;
};
const Path AllFeatures{"", AllCpuFeatures};
const Path Portable{"_portable", {}};
const Path LanePaths[] = {
    {"_avx512", AllCpuFeatures},
    {"_avx2", {true, true, true, true, false, false}},
};
const Path Avx2WithoutSha{"_avx2_nosha", {false, true, true, true, false, false}};

// Each message in an allocation of its own, as files read one by one are.
struct Batch {
  std::vector<std::vector<unsigned char>> messages;
  std::vector<MessageRef> refs;
  std::size_t bytes = 0;
};

Batch MakeBatch(const MessageSet& set) {
  std::mt19937 random(64);
  std::uniform_int_distribution<std::size_t> length(set.shortest, set.longest);
  Batch batch;
  for (std::size_t i = 0; i < BatchSize; ++i) {
    std::vector<unsigned char> message(length(random));
    for (unsigned char& byte : message) byte = static_cast<unsigned char>(random());
    batch.bytes += message.size();
    batch.messages.push_back(std::move(message));
  }
  for (const auto& message : batch.messages) batch.refs.push_back({message.data(), message.size()});
  return batch;
}

class Features {
 public:
  explicit Features(const CpuFeatures& allowed) { LimitCpuFeatures(allowed); }
  ~Features() { LimitCpuFeatures(AllCpuFeatures); }
  Features(const Features&) = delete;
  Features& operator=(const Features&) = delete;
};

void Many(benchmark::State& state, const Algorithm* algorithm, const MessageSet* set,
          CpuFeatures allowed) {
  const Features features(allowed);
  const Batch batch = MakeBatch(*set);
  std::vector<unsigned char> digests(algorithm->digestSize * BatchSize);
  for (auto _ : state) {
    algorithm->many(batch.refs.data(), batch.refs.size(), digests.data());
    benchmark::DoNotOptimize(digests.data());
  }
  CountBytes(state, batch.bytes);
}

void OneAtATime(benchmark::State& state, const Algorithm* algorithm, const MessageSet* set,
                CpuFeatures allowed) {
  const Features features(allowed);
  const Batch batch = MakeBatch(*set);
  std::vector<unsigned char> digests(algorithm->digestSize * BatchSize);
  for (auto _ : state) {
    for (std::size_t i = 0; i < BatchSize; ++i) {
      algorithm->many(&batch.refs[i], 1, digests.data() + i * algorithm->digestSize);
    }
    benchmark::DoNotOptimize(digests.data());
  }
  CountBytes(state, batch.bytes);
}

void Register(const char* kind, decltype(&Many) function, const Algorithm& algorithm,
              const MessageSet& set, const Path& path) {
  const std::string name =
      std::string("BM_Lanes/") + algorithm.name + "/" + set.name + "/" + kind + path.name;
  benchmark::RegisterBenchmark(name.c_str(), function, &algorithm, &set, path.allowed);
}

}  // namespace

void RegisterLanesBenchmarks() {
  for (const Algorithm& algorithm : Algorithms) {
    for (const MessageSet& set : MessageSets) {
      Register("one_at_a_time", OneAtATime, algorithm, set, AllFeatures);
      if (algorithm.hasShaExtensions) {
        Register("one_at_a_time", OneAtATime, algorithm, set, Portable);
      }
      Register("many", Many, algorithm, set, LanePaths[0]);
      if (algorithm.many == Sha256Many) {
        Register("many", Many, algorithm, set, Avx2WithoutSha);
      } else {
        Register("many", Many, algorithm, set, LanePaths[1]);
      }
    }
  }
}
