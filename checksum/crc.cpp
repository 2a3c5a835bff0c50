#include "checksum/crc.h"

#include "base/cpu_features.h"
#include "base/text.h"
#include "checksum/crc_folding.h"

namespace varnock {

namespace {

const unsigned char* Bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

std::size_t Size(std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

}  // namespace

// ---- Table loops, one byte a step -----------------------------------------

std::uint16_t Crc16TableUpdate(std::uint16_t r, const unsigned char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    r = static_cast<std::uint16_t>(Crc16Table[(r ^ data[i]) & 0xFF] ^ (r >> 8));
  }
  return r;
}

std::uint32_t Crc32TableUpdate(std::uint32_t r, const unsigned char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    r = Crc32Table[(r ^ data[i]) & 0xFF] ^ (r >> 8);
  }
  return r;
}

std::uint32_t Crc32bTableUpdate(std::uint32_t r, const unsigned char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    r = Crc32bTable[(r >> 24) ^ data[i]] ^ (r << 8);
  }
  return r;
}

// ---- The register over a buffer -------------------------------------------

// Carry-less folding where the processor has it, else one byte a step.
std::uint16_t Crc16Update(std::uint16_t r, const unsigned char* data, std::size_t size) {
  return ActiveCpuFeatures().carrylessMultiply ? Crc16FoldingUpdate(r, data, size)
                                               : Crc16TableUpdate(r, data, size);
}

std::uint32_t Crc32Update(std::uint32_t r, const unsigned char* data, std::size_t size) {
  return ActiveCpuFeatures().carrylessMultiply ? Crc32FoldingUpdate(r, data, size)
                                               : Crc32TableUpdate(r, data, size);
}

std::uint32_t Crc32bUpdate(std::uint32_t r, const unsigned char* data, std::size_t size) {
  return ActiveCpuFeatures().carrylessMultiply ? Crc32bFoldingUpdate(r, data, size)
                                               : Crc32bTableUpdate(r, data, size);
}

// ---- The answer -----------------------------------------------------------

void Crc16Checksum(char* text, std::int32_t n) {
  FormatHexUpper(text, Crc16Update(0, Bytes(text), Size(n)), 4);
}

void Crc32Checksum(char* text, std::int32_t n) {
  FormatHexUpper(text, Crc32Update(0xFFFFFFFFu, Bytes(text), Size(n)) ^ 0xFFFFFFFFu, 8);
}

void Crc32bChecksum(char* text, std::int32_t n) {
  FormatHexUpper(text, Crc32bUpdate(0xFFFFFFFFu, Bytes(text), Size(n)) ^ 0xFFFFFFFFu, 8);
}

}  // namespace varnock
