// The nine digests as the tests see them: the command that runs each, its
// own entry point, the loop-based reference and, where Python or OpenSSL
// knows the function, the column of the generated oracle table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_ids.h"
#include "core/command_table.h"
#include "digest/md2.h"
#include "digest/md4_md5.h"
#include "digest/ripemd128_160.h"
#include "digest/ripemd256.h"
#include "digest/sha0_sha1.h"
#include "digest/sha256.h"
#include "oracle_vectors.inc"
#include "reference_digests.h"

using namespace varnock;

// The texts of the published test suites.
inline const std::string Alphabet = "abcdefghijklmnopqrstuvwxyz";
inline const std::string Alphanumeric =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
inline const std::string EightyDigits =
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
// 56 characters: the shortest text whose padding needs a second block.
inline const std::string TwoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

// The state area lent to the four digests that take one.
inline char DigestStateArea[32];

struct DigestCase {
  const char* name;
  CommandId id;
  void (*entry)(char* text, std::uint32_t n);
  std::string (*reference)(std::string_view message);
  const char* OracleDigestRow::*oracle;  // null: no outside implementation at hand
};

inline constexpr DigestCase DigestCases[] = {
    {"MD2", IDC_MD2, [](char* t, std::uint32_t n) { Md2Digest(t, n); }, reference::Md2, nullptr},
    {"MD4", IDC_MD4, [](char* t, std::uint32_t n) { Md4Digest(t, n, DigestStateArea); },
     reference::Md4, &OracleDigestRow::md4},
    {"MD5", IDC_MD5, [](char* t, std::uint32_t n) { Md5Digest(t, n, DigestStateArea); },
     reference::Md5, &OracleDigestRow::md5},
    {"SHA-0", IDC_SHA0, [](char* t, std::uint32_t n) { Sha0Digest(t, n); }, reference::Sha0,
     nullptr},
    {"SHA-1", IDC_SHA1, [](char* t, std::uint32_t n) { Sha1Digest(t, n); }, reference::Sha1,
     &OracleDigestRow::sha1},
    {"SHA-256", IDC_SHA256, [](char* t, std::uint32_t n) { Sha256Digest(t, n); }, reference::Sha256,
     &OracleDigestRow::sha256},
    {"RIPEMD-128", IDC_RIPEMD128,
     [](char* t, std::uint32_t n) { Ripemd128Digest(t, n, DigestStateArea); }, reference::Ripemd128,
     nullptr},
    {"RIPEMD-160", IDC_RIPEMD160,
     [](char* t, std::uint32_t n) { Ripemd160Digest(t, n, DigestStateArea); }, reference::Ripemd160,
     &OracleDigestRow::ripemd160},
    {"RIPEMD-256", IDC_RIPEMD256, [](char* t, std::uint32_t n) { Ripemd256Digest(t, n); },
     reference::Ripemd256, nullptr},
};

inline const DigestCase& DigestFor(CommandId id) {
  return *std::find_if(std::begin(DigestCases), std::end(DigestCases),
                       [id](const DigestCase& c) { return c.id == id; });
}

// The room a message of n bytes needs: the padded message of the four
// in-place digests, and at least the 64 digits and terminator of an answer.
inline std::size_t RoomFor(std::size_t n) { return std::max<std::size_t>((n + 72) / 64 * 64, 65); }

// Runs a digest through its own entry point on a copy of message placed at
// offset in a buffer that ends where the room for it ends, so that the
// sanitizers see any write past it; returns the answer text.
inline std::string RunDigest(const DigestCase& digest, std::string_view message,
                             std::size_t offset = 0) {
  std::vector<char> buffer(offset + RoomFor(message.size()), '\x5a');
  std::copy(message.begin(), message.end(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
  digest.entry(buffer.data() + offset, static_cast<std::uint32_t>(message.size()));
  return std::string(buffer.data() + offset);
}

inline std::string_view OraclePrefix(std::size_t length) {
  return {reinterpret_cast<const char*>(OracleMessage), length};
}
