// The peers a user would otherwise pick, as the benchmarks call them:
// OpenSSL's one-shot EVP_Digest and zlib's crc32.
#pragma once

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstddef>
#include <string_view>

// OpenSSL's digest for one of our algorithm names ("md4", "sha3-256"),
// with the legacy provider loaded for MD4; null where OpenSSL has none
// (MD2, SHA-0, RIPEMD-128/256 and the CRCs).
const EVP_MD* OpenSslDigestFor(std::string_view name);

// Whether zlib's crc32 computes the same CRC as the operation named name.
inline bool ZlibHas(std::string_view name) { return name == "crc32"; }

// The peers' timing loops over size bytes at data.
void TimeOpenSsl(benchmark::State& state, const EVP_MD* md, const void* data, std::size_t size);
void TimeZlibCrc32(benchmark::State& state, const void* data, std::size_t size);
