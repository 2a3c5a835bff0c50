#include "core/command_table.h"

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

constexpr CommandRow Window(CommandId id, const char* control, const char* label,
                            const char* name) {
  return {id, control, label, name, CommandKind::Window, 0, 0, 0, nullptr, nullptr};
}

}  // namespace

const CommandRow CommandTable[CommandCount] = {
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
    Operation(IDC_MD2, "IDC_MD2", "MD2", "md2", 1, 0,
              [](std::uint32_t n) { Md2Digest(InputBuffer, n); }, InputBuffer),
    Operation(IDC_MD4, "IDC_MD4", "MD4", "md4", 1, 0,
              [](std::uint32_t n) { Md4Digest(InputBuffer, n, ElementText); }, InputBuffer),
    Operation(IDC_MD5, "IDC_MD5", "MD5", "md5", 1, 0,
              [](std::uint32_t n) { Md5Digest(InputBuffer, n, ElementText); }, InputBuffer),
    Operation(IDC_SHA0, "IDC_SHA0", "SHA-0", "sha0", 1, 0,
              [](std::uint32_t n) { Sha0Digest(InputBuffer, n); }, InputBuffer),
    Operation(IDC_SHA1, "IDC_SHA1", "SHA-1", "sha1", 1, 0,
              [](std::uint32_t n) { Sha1Digest(InputBuffer, n); }, InputBuffer),
    Operation(IDC_SHA256, "IDC_SHA256", "SHA-256", "sha256", 1, 0,
              [](std::uint32_t n) { Sha256Digest(InputBuffer, n); }, InputBuffer),
    Operation(IDC_RIPEMD128, "IDC_RIPEMD128", "RipeMD-128", "ripemd128", 1, 0,
              [](std::uint32_t n) { Ripemd128Digest(InputBuffer, n, ElementText); },
              InputBuffer),
    Operation(IDC_RIPEMD160, "IDC_RIPEMD160", "RipeMD-160", "ripemd160", 1, 0,
              [](std::uint32_t n) { Ripemd160Digest(InputBuffer, n, ElementText); },
              InputBuffer),
    Operation(IDC_RIPEMD256, "IDC_RIPEMD256", "RipeMD-256", "ripemd256", 1, 0,
              [](std::uint32_t n) { Ripemd256Digest(InputBuffer, n); }, InputBuffer),
    Operation(IDC_CRC16, "IDC_CRC16", "Crc16", "crc16", 1, 0,
              [](std::uint32_t n) { Crc16Checksum(InputBuffer, N(n)); }, InputBuffer),
    Operation(IDC_CRC32, "IDC_CRC32", "Crc32", "crc32", 1, 0,
              [](std::uint32_t n) { Crc32Checksum(InputBuffer, N(n)); }, InputBuffer),
    Operation(IDC_CRC32B, "IDC_CRC32B", "Crc32b", "crc32b", 1, 0,
              [](std::uint32_t n) { Crc32bChecksum(InputBuffer, N(n)); }, InputBuffer),
    Operation(IDC_BASE64_ENC, "IDC_BASE64_ENC", "Base64 Enc", "base64-enc", 1, 0,
              [](std::uint32_t n) { RunBase64(Base64Encode, n); }, ResultText),
    Operation(IDC_BASE64_DEC, "IDC_BASE64_DEC", "Base64 Dec", "base64-dec", 4, 0,
              [](std::uint32_t n) { RunBase64(Base64Decode, n); }, ResultText),
    Window(IDC_SWAP, "IDC_SWAP", "Swap", "swap"),
    Window(IDC_COPY, "IDC_COPY", "Copy", "copy"),
    Window(IDC_EXIT, "IDC_EXIT", "Exit", "exit"),
    Window(IDC_ABOUT, "IDC_ABOUT", "About", "about"),
};

const CommandRow* FindCommand(CommandId id) {
  for (const CommandRow& row : CommandTable) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace varnock
