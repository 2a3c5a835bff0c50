// Every algorithm of whole-input hashing, with all that the program knows
// of it, in one table: its names and the tags that other tools write, the
// length of its answer, what it costs, and the sums files that imply it.
// The window's commands take their names from the first twelve rows
// (core/command_table.cpp); varnock-cli's options, its reading of sums
// files, its sharing of work over threads, its completions, its man page
// and the benchmarks read the rest from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace varnock {

enum class HashAlgorithm : std::uint8_t {
  // The window's nine digests and three checksums, in the order of its buttons.
  Md2, Md4, Md5, Sha0, Sha1, Sha256, Ripemd128, Ripemd160, Ripemd256, Crc16, Crc32, Crc32b,
  // SHA-2's other digests (FIPS 180-4), SHA-3's (FIPS 202), BLAKE2 (RFC 7693)
  // and BLAKE3: varnock-cli's only.
  Sha224, Sha384, Sha512, Sha512t224, Sha512t256, Sha3_224, Sha3_256, Sha3_384, Sha3_512,
  Blake2b, Blake2s, Blake3,
};

inline constexpr int WindowAlgorithmCount = 12;

struct HashAlgorithmInfo {
  HashAlgorithm algorithm;
  // As -a takes it and the window's command is named: "sha256".
  const char* name;
  // As a tagged sum line names it, in each dialect: coreutils' --tag and
  // the BSD tools ("SHA256"), OpenSSL 3's dgst ("SHA2-256"), RHash's --bsd
  // ("SHA256", "RMD160"; for SHA-512/t, which RHash lacks, the BSD tag).
  // The first is what --tag writes.
  const char* tag;
  const char* opensslTag;
  const char* rhashTag;
  // Further names read in tags and by -a, separated by spaces.
  const char* otherNames;
  // Hexadecimal digits of the answer.
  std::size_t answerLength;
  // Rough CPU time per byte, relative to CRC-32's, to share the algorithms
  // of one input evenly over threads.
  unsigned cost;
  // Whether an untagged sum line of answerLength digits means this
  // algorithm when nothing else says which (as RHash chooses).
  bool usualForLength;
  // The stems of sums files' names that say that their lines are of this
  // algorithm, separated by spaces: "sha256" for SHA256SUMS and x.sha256.
  const char* sumsFileStems;
};

inline constexpr HashAlgorithmInfo HashAlgorithms[] = {
    // algorithm                 name          tag           OpenSSL         RHash         other names
    //                     digits  cost  usual  sums files
    {HashAlgorithm::Md2,         "md2",        "MD2",        "MD2",          "MD2",        "",
                               32,  200, false, "md2"},
    {HashAlgorithm::Md4,         "md4",        "MD4",        "MD4",          "MD4",        "",
                               32,    3, false, "md4"},
    {HashAlgorithm::Md5,         "md5",        "MD5",        "MD5",          "MD5",        "",
                               32,    5, true,  "md5"},
    {HashAlgorithm::Sha0,        "sha0",       "SHA0",       "SHA0",         "SHA0",       "",
                               40,    6, false, "sha0"},
    {HashAlgorithm::Sha1,        "sha1",       "SHA1",       "SHA1",         "SHA1",       "",
                               40,    3, true,  "sha1"},
    {HashAlgorithm::Sha256,      "sha256",     "SHA256",     "SHA2-256",     "SHA256",     "",
                               64,    4, true,  "sha256"},
    {HashAlgorithm::Ripemd128,   "ripemd128",  "RIPEMD128",  "RIPEMD-128",   "RMD128",     "",
                               32,    6, false, "ripemd128 rmd128"},
    {HashAlgorithm::Ripemd160,   "ripemd160",  "RIPEMD160",  "RIPEMD-160",   "RMD160",     "",
                               40,   10, false, "ripemd160 rmd160"},
    {HashAlgorithm::Ripemd256,   "ripemd256",  "RIPEMD256",  "RIPEMD-256",   "RMD256",     "",
                               64,    7, false, "ripemd256 rmd256"},
    {HashAlgorithm::Crc16,       "crc16",      "CRC16",      "CRC16",        "CRC16",      "",
                                4,    2, true,  "crc16"},
    {HashAlgorithm::Crc32,       "crc32",      "CRC32",      "CRC32",        "CRC32",      "",
                                8,    1, true,  "crc32"},
    {HashAlgorithm::Crc32b,      "crc32b",     "CRC32B",     "CRC32B",       "CRC32B",     "",
                                8,    1, false, "crc32b"},
    // varnock-cli's only.
    {HashAlgorithm::Sha224,      "sha224",     "SHA224",     "SHA2-224",     "SHA224",     "",
                               56,    4, true,  "sha224"},
    {HashAlgorithm::Sha384,      "sha384",     "SHA384",     "SHA2-384",     "SHA384",     "",
                               96,    8, true,  "sha384"},
    {HashAlgorithm::Sha512,      "sha512",     "SHA512",     "SHA2-512",     "SHA512",     "",
                              128,    8, true,  "sha512"},
    {HashAlgorithm::Sha512t224,  "sha512-224", "SHA512t224", "SHA2-512/224", "SHA512t224", "",
                               56,    8, false, "sha512t224 sha512-224"},
    {HashAlgorithm::Sha512t256,  "sha512-256", "SHA512t256", "SHA2-512/256", "SHA512t256", "",
                               64,    8, false, "sha512t256 sha512-256"},
    {HashAlgorithm::Sha3_224,    "sha3-224",   "SHA3-224",   "SHA3-224",     "SHA3-224",   "",
                               56,    9, false, "sha3-224"},
    {HashAlgorithm::Sha3_256,    "sha3-256",   "SHA3-256",   "SHA3-256",     "SHA3-256",   "",
                               64,   10, false, "sha3-256"},
    {HashAlgorithm::Sha3_384,    "sha3-384",   "SHA3-384",   "SHA3-384",     "SHA3-384",   "",
                               96,   13, false, "sha3-384"},
    {HashAlgorithm::Sha3_512,    "sha3-512",   "SHA3-512",   "SHA3-512",     "SHA3-512",   "",
                              128,   18, false, "sha3-512"},
    // b2sum writes BLAKE2b-N for its other lengths: see Blake2bOfLength.
    {HashAlgorithm::Blake2b,     "blake2b",    "BLAKE2b",    "BLAKE2B-512",  "BLAKE2b",    "",
                              128,    6, false, "b2 blake2b"},
    {HashAlgorithm::Blake2s,     "blake2s",    "BLAKE2s",    "BLAKE2S-256",  "BLAKE2s",    "",
                               64,    9, false, "blake2s"},
    // OpenSSL has no BLAKE3: its tag is b3sum's.
    {HashAlgorithm::Blake3,      "blake3",     "BLAKE3",     "BLAKE3",       "BLAKE3",     "",
                               64,    2, false, "b3 blake3"},
};

inline constexpr int HashAlgorithmCount = static_cast<int>(sizeof HashAlgorithms / sizeof HashAlgorithms[0]);

// Several algorithms, in the order asked for.
using Algorithms = std::vector<const HashAlgorithmInfo*>;

constexpr const HashAlgorithmInfo& InfoOf(HashAlgorithm algorithm) {
  return HashAlgorithms[static_cast<int>(algorithm)];
}

constexpr bool EachRowIsAtItsAlgorithm() {
  for (int i = 0; i < HashAlgorithmCount; ++i) {
    if (static_cast<int>(HashAlgorithms[i].algorithm) != i) return false;
  }
  return true;
}
static_assert(EachRowIsAtItsAlgorithm(), "InfoOf indexes the table by algorithm");

constexpr bool IsWindowAlgorithm(const HashAlgorithmInfo& info) {
  return static_cast<int>(info.algorithm) < WindowAlgorithmCount;
}

// The algorithm that name names, by any of its names or tags, in any case,
// with hyphens, slashes and underscores ignored ("SHA-256", "sha256",
// "SHA2-256", "RMD160", "BLAKE2b-256"); null when there is none.
const HashAlgorithmInfo* FindHashAlgorithm(std::string_view name);

// BLAKE2b with a digest of bits bits, as b2sum -l takes them: 8 to 512 in
// steps of 8, 512 being the table's own row; the others are named and
// tagged "blake2b-256" and "BLAKE2b-256", are found by FindHashAlgorithm
// and are not in HashAlgorithms. Null for a length b2sum refuses. The rows
// live as long as the program. 0, b2sum's default, is 512.
const HashAlgorithmInfo* Blake2bOfLength(unsigned bits);

// The algorithm that a sums file's name implies by a stem of the table
// ("SHA256SUMS", "sha256sums.txt", "x.sha256", in any case); null when
// it implies none.
const HashAlgorithmInfo* AlgorithmOfSumsFile(std::string_view fileName);

// The usual algorithm for untagged answers of so many digits; null for none.
const HashAlgorithmInfo* UsualAlgorithmForLength(std::size_t digits);

}  // namespace varnock
