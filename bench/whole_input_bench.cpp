// The whole-input layer (StartHash, Add, Finish) on 64 KiB for each
// algorithm, as varnock-cli hashes a file; the algorithms with a
// processor path a second time with the portable code only; OpenSSL's
// EVP_Digest and zlib's crc32 on the same bytes where they have the
// algorithm.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/counters.h"
#include "bench/inputs.h"
#include "bench/peers.h"
#include "bench/registration.h"
#include "stream/whole_input.h"

using namespace varnock;

namespace {

void WholeInput(benchmark::State& state, HashAlgorithm algorithm, bool portableOnly) {
  const CodePath path(portableOnly);
  const std::vector<unsigned char> message = WholeInputMessage();
  char answer[MaxAnswerSize];
  for (auto _ : state) {
    const auto hash = StartHash(InfoOf(algorithm));
    hash->Add(message.data(), message.size());
    hash->Finish(answer);
    benchmark::DoNotOptimize(answer);
  }
  CountBytes(state, message.size());
}

void OpenSsl(benchmark::State& state, const EVP_MD* md) {
  const std::vector<unsigned char> message = WholeInputMessage();
  TimeOpenSsl(state, md, message.data(), message.size());
}

void Zlib(benchmark::State& state) {
  const std::vector<unsigned char> message = WholeInputMessage();
  TimeZlibCrc32(state, message.data(), message.size());
}

}  // namespace

void RegisterWholeInputBenchmarks() {
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    const std::string name = info.name;
    benchmark::RegisterBenchmark(("BM_WholeInput/" + name).c_str(), WholeInput, info.algorithm,
                                 false);
    if (HasProcessorPath(name)) {
      benchmark::RegisterBenchmark(("BM_WholeInputPortable/" + name).c_str(), WholeInput,
                                   info.algorithm, true);
    }
    if (const EVP_MD* md = OpenSslDigestFor(name)) {
      benchmark::RegisterBenchmark(("BM_OpenSSL64K/" + name).c_str(), OpenSsl, md);
    }
    if (ZlibHas(name)) benchmark::RegisterBenchmark(("BM_Zlib64K/" + name).c_str(), Zlib);
  }
}
