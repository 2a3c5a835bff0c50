// CRC-16/ARC, CRC-32/ISO-HDLC and CRC-32/BZIP2, table driven.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace varnock {

namespace crc_detail {

// Entry i is what eight reflected shift steps make of i.
template <typename Word>
constexpr std::array<Word, 256> MakeReflectedTable(Word reversedPolynomial) {
  std::array<Word, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    Word v = static_cast<Word>(i);
    for (int bit = 0; bit < 8; ++bit) {
      v = static_cast<Word>((v & 1) ? (v >> 1) ^ reversedPolynomial : v >> 1);
    }
    table[i] = v;
  }
  return table;
}

// Entry i is what eight most-significant-bit-first steps make of i << 24.
constexpr std::array<std::uint32_t, 256> MakeForwardTable(std::uint32_t polynomial) {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t v = i << 24;
    for (int bit = 0; bit < 8; ++bit) {
      v = (v & 0x80000000u) ? (v << 1) ^ polynomial : v << 1;
    }
    table[i] = v;
  }
  return table;
}

}  // namespace crc_detail

inline constexpr auto Crc16Table = crc_detail::MakeReflectedTable<std::uint16_t>(0xA001);
inline constexpr auto Crc32Table = crc_detail::MakeReflectedTable<std::uint32_t>(0xEDB88320u);
inline constexpr auto Crc32bTable = crc_detail::MakeForwardTable(0x04C11DB7u);

// Each computes its CRC over the n bytes of text, then writes it over
// text[0..] as "%.4X" (CRC-16) or "%.8X" and a terminating zero byte.
void Crc16Checksum(char* text, std::int32_t n);
void Crc32Checksum(char* text, std::int32_t n);
void Crc32bChecksum(char* text, std::int32_t n);

// Each carries its CRC register on over size more bytes; the initial value
// (0 for CRC-16, all ones for the others) and the final inversion of the
// CRC-32s are the caller's. The carry-less folding of checksum/crc_folding.h
// where the processor has it, else the table loops below.
std::uint16_t Crc16Update(std::uint16_t r, const unsigned char* data, std::size_t size);
std::uint32_t Crc32Update(std::uint32_t r, const unsigned char* data, std::size_t size);
std::uint32_t Crc32bUpdate(std::uint32_t r, const unsigned char* data, std::size_t size);

// The same, one byte a step through the tables above.
std::uint16_t Crc16TableUpdate(std::uint16_t r, const unsigned char* data, std::size_t size);
std::uint32_t Crc32TableUpdate(std::uint32_t r, const unsigned char* data, std::size_t size);
std::uint32_t Crc32bTableUpdate(std::uint32_t r, const unsigned char* data, std::size_t size);

}  // namespace varnock
