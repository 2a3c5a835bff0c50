#include "bench/peers.h"

#include <openssl/provider.h>
#include <zlib.h>

#include "bench/counters.h"

namespace {

const struct {
  std::string_view name;
  const char* openSsl;
} OpenSslNames[] = {
    {"md2", "MD2"},           {"md4", "MD4"},           {"md5", "MD5"},
    {"sha1", "SHA1"},         {"sha256", "SHA256"},     {"ripemd160", "RIPEMD160"},
    {"sha224", "SHA224"},     {"sha384", "SHA384"},     {"sha512", "SHA512"},
    {"sha512-224", "SHA512-224"}, {"sha512-256", "SHA512-256"},
    {"sha3-224", "SHA3-224"}, {"sha3-256", "SHA3-256"}, {"sha3-384", "SHA3-384"},
    {"sha3-512", "SHA3-512"},
    {"blake2b", "BLAKE2B-512"}, {"blake2s", "BLAKE2S-256"},
};

}  // namespace

const EVP_MD* OpenSslDigestFor(std::string_view name) {
  // Loading a provider explicitly replaces the implicit default one, so
  // both are loaded, once; the fetched digests live as long as the process.
  static const bool providersLoaded = [] {
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    return true;
  }();
  (void)providersLoaded;
  for (const auto& peer : OpenSslNames) {
    if (peer.name == name) return EVP_MD_fetch(nullptr, peer.openSsl, nullptr);
  }
  return nullptr;
}

void TimeOpenSsl(benchmark::State& state, const EVP_MD* md, const void* data, std::size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  for (auto _ : state) {
    EVP_Digest(data, size, digest, &digestSize, md, nullptr);
    benchmark::DoNotOptimize(digest);
  }
  CountBytes(state, size);
}

void TimeZlibCrc32(benchmark::State& state, const void* data, std::size_t size) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(crc32(0, static_cast<const Bytef*>(data), static_cast<uInt>(size)));
  }
  CountBytes(state, size);
}
