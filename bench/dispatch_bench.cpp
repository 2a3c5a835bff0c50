// Each operation through DispatchCommand, exactly as the window runs it, on
// an Input text at its read limit; and the peers a user would otherwise
// pick (OpenSSL's one-shot EVP_Digest, zlib's crc32) on the same bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <zlib.h>

#include <string>

#include "bench/inputs.h"
#include "bench/counters.h"
#include "core/dispatch.h"

using namespace varnock;

namespace {

void Dispatch(benchmark::State& state, const CommandRow* row) {
  const std::string text = InputAtReadLimit(*row);
  for (auto _ : state) {
    // DispatchCommand copies the text into InputBuffer first, so the
    // in-place padding and the answer over the message are redone each time.
    benchmark::DoNotOptimize(DispatchCommand(row->id, text.c_str()));
  }
  CountBytes(state, text.size());
}

void OpenSslDigest(benchmark::State& state, const char* algorithm, CommandId id) {
  if (std::string(algorithm) == "MD4" && OSSL_PROVIDER_load(nullptr, "legacy") == nullptr) {
    state.SkipWithError("OpenSSL's legacy provider (MD4) is not available");
    return;
  }
  OSSL_PROVIDER_load(nullptr, "default");
  EVP_MD* md = EVP_MD_fetch(nullptr, algorithm, nullptr);
  if (md == nullptr) {
    state.SkipWithError("OpenSSL does not offer this digest");
    return;
  }
  const std::string text = InputAtReadLimit(*FindCommand(id));
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  for (auto _ : state) {
    EVP_Digest(text.data(), text.size(), digest, &digestSize, md, nullptr);
    benchmark::DoNotOptimize(digest);
  }
  CountBytes(state, text.size());
  EVP_MD_free(md);
}

void ZlibCrc32(benchmark::State& state) {
  const std::string text = InputAtReadLimit(*FindCommand(IDC_CRC32));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
  }
  CountBytes(state, text.size());
}

const struct {
  const char* name;
  const char* algorithm;
  CommandId id;
} OpenSslPeers[] = {
    {"md4", "MD4", IDC_MD4},
    {"md5", "MD5", IDC_MD5},
    {"sha1", "SHA1", IDC_SHA1},
    {"sha256", "SHA256", IDC_SHA256},
    {"ripemd160", "RIPEMD160", IDC_RIPEMD160},
};

[[maybe_unused]] const bool Registered = [] {
  for (const CommandRow& row : CommandTable) {
    if (row.kind != CommandKind::Operation) continue;
    benchmark::RegisterBenchmark((std::string("BM_Dispatch/") + row.name).c_str(), Dispatch, &row);
  }
  for (const auto& peer : OpenSslPeers) {
    benchmark::RegisterBenchmark((std::string("BM_OpenSSL/") + peer.name).c_str(), OpenSslDigest,
                                 peer.algorithm, peer.id);
  }
  benchmark::RegisterBenchmark("BM_Zlib/crc32", ZlibCrc32);
  return true;
}();

}  // namespace
