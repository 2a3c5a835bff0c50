#include "checksum/crc.h"

#include "core/text.h"

namespace varnock {

namespace {

unsigned Byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

void Crc16Checksum(char* text, std::int32_t n) {
  std::uint16_t r = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    r = static_cast<std::uint16_t>(Crc16Table[(r ^ Byte(text[i])) & 0xFF] ^ (r >> 8));
  }
  FormatHexUpper(text, r, 4);
}

void Crc32Checksum(char* text, std::int32_t n) {
  std::uint32_t r = 0xFFFFFFFFu;
  for (std::int32_t i = 0; i < n; ++i) {
    r = Crc32Table[(r ^ Byte(text[i])) & 0xFF] ^ (r >> 8);
  }
  FormatHexUpper(text, r ^ 0xFFFFFFFFu, 8);
}

void Crc32bChecksum(char* text, std::int32_t n) {
  std::uint32_t r = 0xFFFFFFFFu;
  for (std::int32_t i = 0; i < n; ++i) {
    r = Crc32bTable[(r >> 24) ^ Byte(text[i])] ^ (r << 8);
  }
  FormatHexUpper(text, r ^ 0xFFFFFFFFu, 8);
}

}  // namespace varnock
