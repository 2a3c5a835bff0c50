// The nine digests and three checksums, listed once: the window's commands
// take their names from here (core/command_table.cpp), and whole-input
// hashing and varnock-cli's hash mode take the list as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnock {

enum class HashAlgorithm : std::uint8_t {
  Md2, Md4, Md5, Sha0, Sha1, Sha256, Ripemd128, Ripemd160, Ripemd256, Crc16, Crc32, Crc32b,
};

struct HashAlgorithmInfo {
  HashAlgorithm algorithm;
  const char* name;  // as the command line takes it and the window's command is named: "sha256"
  const char* tag;   // as a tagged sum line names it: "SHA256"
  std::size_t answerLength;  // hexadecimal digits
};

inline constexpr int HashAlgorithmCount = 12;

// In the order of HashAlgorithm, which is also the order of the window's buttons.
inline constexpr HashAlgorithmInfo HashAlgorithms[HashAlgorithmCount] = {
    {HashAlgorithm::Md2,       "md2",       "MD2",       32},
    {HashAlgorithm::Md4,       "md4",       "MD4",       32},
    {HashAlgorithm::Md5,       "md5",       "MD5",       32},
    {HashAlgorithm::Sha0,      "sha0",      "SHA0",      40},
    {HashAlgorithm::Sha1,      "sha1",      "SHA1",      40},
    {HashAlgorithm::Sha256,    "sha256",    "SHA256",    64},
    {HashAlgorithm::Ripemd128, "ripemd128", "RIPEMD128", 32},
    {HashAlgorithm::Ripemd160, "ripemd160", "RIPEMD160", 40},
    {HashAlgorithm::Ripemd256, "ripemd256", "RIPEMD256", 64},
    {HashAlgorithm::Crc16,     "crc16",     "CRC16",      4},
    {HashAlgorithm::Crc32,     "crc32",     "CRC32",      8},
    {HashAlgorithm::Crc32b,    "crc32b",    "CRC32B",     8},
};

constexpr const HashAlgorithmInfo& InfoOf(HashAlgorithm algorithm) {
  return HashAlgorithms[static_cast<int>(algorithm)];
}

constexpr bool EachRowIsAtItsAlgorithm() {
  for (int i = 0; i < HashAlgorithmCount; ++i) {
    if (static_cast<int>(HashAlgorithms[i].algorithm) != i) return false;
  }
  return true;
}
static_assert(EachRowIsAtItsAlgorithm(), "InfoOf indexes the list by algorithm");

// The algorithm named name or tag, in any case, hyphens ignored ("SHA-256",
// "sha256", "RIPEMD-160"); null when there is none.
const HashAlgorithmInfo* FindHashAlgorithm(std::string_view name);

}  // namespace varnock
