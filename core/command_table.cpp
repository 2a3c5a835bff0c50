#include "core/command_table.h"

#include <string_view>

// Ahead of the digests' headers: GCC's -Wshadow takes the algorithms' names
// (HashAlgorithm::Sha256) declared after the digests' global contexts (Sha256)
// for shadows of them.
#include "stream/hash_algorithms.h"

#include "base/text.h"
#include "base/work_areas.h"
#include "checksum/crc.h"
#include "codec/base64.h"
#include "convert/char_lists.h"
#include "convert/number_bases.h"
#include "digest/md2.h"
#include "digest/md4_md5.h"
#include "digest/ripemd128_160.h"
#include "digest/ripemd256.h"
#include "digest/sha0_sha1.h"
#include "digest/sha256.h"

namespace varnock {

namespace {

using Base64Codec = void (*)(const char* source, std::int32_t n);

// The codec works on areas of its own: the text goes in through
// Base64Source and the answer comes back to ResultText up to its first
// zero byte, so a decoded zero byte ends the reply.
void RunBase64(Base64Codec codec, std::uint32_t n) {
  ClearText(Base64Source);
  ClearText(Base64Output);
  CopyText(Base64Source, InputBuffer);
  codec(Base64Source, static_cast<std::int32_t>(n));
  CopyText(ResultText, Base64Output);
}

auto N(std::uint32_t n) { return static_cast<std::int32_t>(n); }

// maxLength 0 stands for the read limit, the id minus one.
constexpr CommandRow Operation(CommandId id, const char* control, const char* label,
                               const char* name, std::uint16_t minLength,
                               std::uint16_t maxLength, OperationCall call, char* replyArea) {
  const auto readLimit = static_cast<std::uint16_t>(id - 1);
  return {id, control, label, name, CommandKind::Operation, readLimit, minLength,
          maxLength == 0 ? readLimit : maxLength, call, replyArea};
}

// A digest or checksum, named as its algorithm is in stream/hash_algorithms.h;
// its answer is written over the Input text.
constexpr CommandRow Hash(CommandId id, const char* control, const char* label,
                          HashAlgorithm algorithm, OperationCall call) {
  return Operation(id, control, label, InfoOf(algorithm).name, 1, 0, call, InputBuffer);
}

constexpr CommandRow Window(CommandId id, const char* control, const char* label,
                            const char* name) {
  return {id, control, label, name, CommandKind::Window, 0, 0, 0, nullptr, nullptr};
}

}  // namespace

constexpr CommandRow CommandTable[CommandCount] = {
    Operation(IDC_CHARS_TO_HEX, "IDC_CHARS_TO_HEX", "Char(s) > Hex", "chars-to-hex", 1, 0,
              [](std::uint32_t) { CharsToHex(InputBuffer); }, ResultText),
    Operation(IDC_CHARS_TO_DEC, "IDC_CHARS_TO_DEC", "Char(s) > Dec", "chars-to-dec", 1, 0,
              [](std::uint32_t) { CharsToDec(InputBuffer); }, ResultText),
    Operation(IDC_DEC_TO_HEX, "IDC_DEC_TO_HEX", "Dec > Hex", "dec-to-hex", 1, 0,
              [](std::uint32_t) { DecToHex(InputBuffer); }, ResultText),
    Operation(IDC_HEX_TO_DEC, "IDC_HEX_TO_DEC", "Hex > Dec", "hex-to-dec", 1, 16,
              [](std::uint32_t n) { HexToDec(InputBuffer, n); }, ResultText),
    Operation(IDC_HEX_TO_CHARS, "IDC_HEX_TO_CHARS", "Hex > Char(s)", "hex-to-chars", 1, 0,
              [](std::uint32_t) { HexToChars(InputBuffer); }, ResultText),
    Operation(IDC_DEC_TO_CHARS, "IDC_DEC_TO_CHARS", "Dec > Char(s)", "dec-to-chars", 1, 0,
              [](std::uint32_t) { DecToChars(InputBuffer); }, ResultText),
    Hash(IDC_MD2, "IDC_MD2", "MD2", HashAlgorithm::Md2,
         [](std::uint32_t n) { Md2Digest(InputBuffer, n); }),
    Hash(IDC_MD4, "IDC_MD4", "MD4", HashAlgorithm::Md4,
         [](std::uint32_t n) { Md4Digest(InputBuffer, n, ElementText); }),
    Hash(IDC_MD5, "IDC_MD5", "MD5", HashAlgorithm::Md5,
         [](std::uint32_t n) { Md5Digest(InputBuffer, n, ElementText); }),
    Hash(IDC_SHA0, "IDC_SHA0", "SHA-0", HashAlgorithm::Sha0,
         [](std::uint32_t n) { Sha0Digest(InputBuffer, n); }),
    Hash(IDC_SHA1, "IDC_SHA1", "SHA-1", HashAlgorithm::Sha1,
         [](std::uint32_t n) { Sha1Digest(InputBuffer, n); }),
    Hash(IDC_SHA256, "IDC_SHA256", "SHA-256", HashAlgorithm::Sha256,
         [](std::uint32_t n) { Sha256Digest(InputBuffer, n); }),
    Hash(IDC_RIPEMD128, "IDC_RIPEMD128", "RipeMD-128", HashAlgorithm::Ripemd128,
         [](std::uint32_t n) { Ripemd128Digest(InputBuffer, n, ElementText); }),
    Hash(IDC_RIPEMD160, "IDC_RIPEMD160", "RipeMD-160", HashAlgorithm::Ripemd160,
         [](std::uint32_t n) { Ripemd160Digest(InputBuffer, n, ElementText); }),
    Hash(IDC_RIPEMD256, "IDC_RIPEMD256", "RipeMD-256", HashAlgorithm::Ripemd256,
         [](std::uint32_t n) { Ripemd256Digest(InputBuffer, n); }),
    Hash(IDC_CRC16, "IDC_CRC16", "Crc16", HashAlgorithm::Crc16,
         [](std::uint32_t n) { Crc16Checksum(InputBuffer, N(n)); }),
    Hash(IDC_CRC32, "IDC_CRC32", "Crc32", HashAlgorithm::Crc32,
         [](std::uint32_t n) { Crc32Checksum(InputBuffer, N(n)); }),
    Hash(IDC_CRC32B, "IDC_CRC32B", "Crc32b", HashAlgorithm::Crc32b,
         [](std::uint32_t n) { Crc32bChecksum(InputBuffer, N(n)); }),
    Operation(IDC_BASE64_ENC, "IDC_BASE64_ENC", "Base64 Enc", "base64-enc", 1, 0,
              [](std::uint32_t n) { RunBase64(Base64Encode, n); }, ResultText),
    Operation(IDC_BASE64_DEC, "IDC_BASE64_DEC", "Base64 Dec", "base64-dec", 4, 0,
              [](std::uint32_t n) { RunBase64(Base64Decode, n); }, ResultText),
    Window(IDC_SWAP, "IDC_SWAP", "Swap", "swap"),
    Window(IDC_COPY, "IDC_COPY", "Copy", "copy"),
    Window(IDC_EXIT, "IDC_EXIT", "Exit", "exit"),
    Window(IDC_ABOUT, "IDC_ABOUT", "About", "about"),
};

namespace {

// Each of the window's algorithms is a command of the window, and one only.
constexpr bool EachAlgorithmIsOneCommand() {
  for (const HashAlgorithmInfo& info : HashAlgorithms) {
    if (!IsWindowAlgorithm(info)) continue;
    int commands = 0;
    for (const CommandRow& row : CommandTable) {
      if (std::string_view(row.name) == info.name) ++commands;
    }
    if (commands != 1) return false;
  }
  return true;
}
static_assert(EachAlgorithmIsOneCommand());

}  // namespace

const CommandRow* FindCommand(CommandId id) {
  for (const CommandRow& row : CommandTable) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace varnock
