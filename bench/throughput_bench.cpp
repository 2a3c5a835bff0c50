// Long messages: each digest's own entry point on a 64 KiB message, beside
// OpenSSL's one-shot EVP_Digest on the same bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstring>
#include <vector>

#include "bench/counters.h"
#include "core/work_areas.h"
#include "digest/md2.h"
#include "digest/md4_md5.h"
#include "digest/ripemd128_160.h"
#include "digest/ripemd256.h"
#include "digest/sha0_sha1.h"
#include "digest/sha256.h"

using namespace varnock;

namespace {

constexpr std::size_t MessageSize = 64 * 1024;
// Room behind the message for the padding that some digests build in place.
constexpr std::size_t PaddingRoom = 128;

std::vector<char> Message() {
  std::vector<char> message(MessageSize + PaddingRoom);
  for (std::size_t i = 0; i < MessageSize; ++i) message[i] = static_cast<char>('a' + i % 26);
  return message;
}

using Digest = void (*)(char* text, std::uint32_t n);

void Throughput(benchmark::State& state, Digest digest) {
  std::vector<char> message = Message();
  const std::vector<char> original = message;
  for (auto _ : state) {
    digest(message.data(), MessageSize);
    benchmark::DoNotOptimize(message.data());
    // The answer was written over the start of the message.
    std::memcpy(message.data(), original.data(), 128);
  }
  CountBytes(state, MessageSize);
}

void OpenSslThroughput(benchmark::State& state, const char* algorithm) {
  OSSL_PROVIDER_load(nullptr, "legacy");
  OSSL_PROVIDER_load(nullptr, "default");
  EVP_MD* md = EVP_MD_fetch(nullptr, algorithm, nullptr);
  if (md == nullptr) {
    state.SkipWithError("OpenSSL does not offer this digest (MD4 needs the legacy provider)");
    return;
  }
  const std::vector<char> message = Message();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  for (auto _ : state) {
    EVP_Digest(message.data(), MessageSize, digest, &digestSize, md, nullptr);
    benchmark::DoNotOptimize(digest);
  }
  CountBytes(state, MessageSize);
  EVP_MD_free(md);
}

const struct {
  const char* name;
  Digest digest;
  const char* openSsl;  // null where OpenSSL has no such digest
} Digests[] = {
    {"md2", Md2Digest, nullptr},
    {"md4", [](char* t, std::uint32_t n) { Md4Digest(t, n, ElementText); }, "MD4"},
    {"md5", [](char* t, std::uint32_t n) { Md5Digest(t, n, ElementText); }, "MD5"},
    {"sha0", Sha0Digest, nullptr},
    {"sha1", Sha1Digest, "SHA1"},
    {"sha256", Sha256Digest, "SHA256"},
    {"ripemd128", [](char* t, std::uint32_t n) { Ripemd128Digest(t, n, ElementText); }, nullptr},
    {"ripemd160", [](char* t, std::uint32_t n) { Ripemd160Digest(t, n, ElementText); },
     "RIPEMD160"},
    {"ripemd256", Ripemd256Digest, nullptr},
};

[[maybe_unused]] const bool Registered = [] {
  for (const auto& d : Digests) {
    benchmark::RegisterBenchmark((std::string("BM_Throughput/") + d.name).c_str(), Throughput,
                                 d.digest);
    if (d.openSsl != nullptr) {
      benchmark::RegisterBenchmark((std::string("BM_OpenSSLThroughput/") + d.name).c_str(),
                                   OpenSslThroughput, d.openSsl);
    }
  }
  return true;
}();

}  // namespace
