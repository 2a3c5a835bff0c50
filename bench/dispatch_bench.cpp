// Each operation through DispatchCommand, exactly as the window runs it, on
// an Input text at its read limit; the operations with a processor path a
// second time with the portable code only; and the peers a user would
// otherwise pick (OpenSSL's one-shot EVP_Digest, zlib's crc32) on the same
// bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/counters.h"
#include "bench/inputs.h"
#include "bench/peers.h"
#include "bench/registration.h"
#include "core/dispatch.h"

using namespace varnock;

namespace {

void Dispatch(benchmark::State& state, const CommandRow* row, bool portableOnly) {
  const CodePath path(portableOnly);
  const std::string text = InputAtReadLimit(*row);
  for (auto _ : state) {
    // DispatchCommand copies the text into InputBuffer first, so the
    // in-place padding and the answer over the message are redone each time.
    benchmark::DoNotOptimize(DispatchCommand(row->id, text.c_str()));
  }
  CountBytes(state, text.size());
}

void OpenSsl(benchmark::State& state, const CommandRow* row, const EVP_MD* md) {
  const std::string text = InputAtReadLimit(*row);
  TimeOpenSsl(state, md, text.data(), text.size());
}

void Zlib(benchmark::State& state, const CommandRow* row) {
  const std::string text = InputAtReadLimit(*row);
  TimeZlibCrc32(state, text.data(), text.size());
}

}  // namespace

void RegisterDispatchBenchmarks() {
  for (const CommandRow& row : CommandTable) {
    if (row.kind != CommandKind::Operation) continue;
    const std::string name = row.name;
    benchmark::RegisterBenchmark(("BM_Dispatch/" + name).c_str(), Dispatch, &row, false);
    if (HasProcessorPath(name)) {
      benchmark::RegisterBenchmark(("BM_DispatchPortable/" + name).c_str(), Dispatch, &row, true);
    }
    if (const EVP_MD* md = OpenSslDigestFor(name)) {
      benchmark::RegisterBenchmark(("BM_OpenSSL/" + name).c_str(), OpenSsl, &row, md);
    }
    if (ZlibHas(name)) benchmark::RegisterBenchmark(("BM_Zlib/" + name).c_str(), Zlib, &row);
  }
}
