// The nine digests and three checksums over inputs of any length, given in
// pieces of any size: start, add bytes, finish. Each reuses its algorithm's
// one compression function (or CRC loop); only the buffering of a partial
// block and the padding with a 64-bit length live here. For every text the
// window can hold, the answer is the window's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
extern const HashAlgorithmInfo HashAlgorithms[HashAlgorithmCount];

const HashAlgorithmInfo& InfoOf(HashAlgorithm algorithm);

// The algorithm named name or tag, in any case, hyphens ignored ("SHA-256",
// "sha256", "RIPEMD-160"); null when there is none.
const HashAlgorithmInfo* FindHashAlgorithm(std::string_view name);

// The longest answer, for buffers: 64 digits and a terminating zero.
inline constexpr std::size_t MaxAnswerSize = 65;

class WholeInputHash {
 public:
  virtual ~WholeInputHash() = default;
  virtual void Add(const unsigned char* data, std::size_t size) = 0;
  // Writes the answer as the window writes it (digests in lower-case
  // hexadecimal, checksums in upper-case of fixed width) and a terminating
  // zero into answer, which has room for MaxAnswerSize bytes. The hash is
  // spent afterwards.
  virtual void Finish(char* answer) = 0;
};

std::unique_ptr<WholeInputHash> StartHash(HashAlgorithm algorithm);

}  // namespace varnock
