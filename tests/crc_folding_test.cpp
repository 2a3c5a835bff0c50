// The carry-less kernels against the byte-wise table loop they stand in
// for, and both against published check values and zlib and crcmod.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/cpu_features.h"
#include "checksum/crc.h"
#include "checksum/crc_folding.h"
#include "oracle_helpers.h"

namespace {

using Update = std::uint32_t (*)(std::uint32_t r, const unsigned char* data, std::size_t size);

// One CRC: its two loops, its framing and its check value ("123456789",
// from the CRC catalogue; CRC-32's is also zlib's).
struct Crc {
  const char* name;
  Update folding;
  Update table;
  std::uint32_t registerMask;
  std::uint32_t initial;
  std::uint32_t finalXor;
  std::uint32_t check;
  const char* OracleTextRow::*oracle;
};

std::uint32_t Crc16Folding(std::uint32_t r, const unsigned char* data, std::size_t size) {
  return varnock::Crc16FoldingUpdate(static_cast<std::uint16_t>(r), data, size);
}
std::uint32_t Crc16Table(std::uint32_t r, const unsigned char* data, std::size_t size) {
  return varnock::Crc16TableUpdate(static_cast<std::uint16_t>(r), data, size);
}

const Crc Crcs[] = {
    {"CRC-16/ARC", Crc16Folding, Crc16Table, 0xFFFF, 0, 0, 0xBB3D, &OracleTextRow::crc16},
    {"CRC-32/ISO-HDLC", varnock::Crc32FoldingUpdate, varnock::Crc32TableUpdate, 0xFFFFFFFFu,
     0xFFFFFFFFu, 0xFFFFFFFFu, 0xCBF43926u, &OracleTextRow::crc32},
    {"CRC-32/BZIP2", varnock::Crc32bFoldingUpdate, varnock::Crc32bTableUpdate, 0xFFFFFFFFu,
     0xFFFFFFFFu, 0xFFFFFFFFu, 0xFC891918u, &OracleTextRow::crc32b},
};

std::uint32_t Whole(const Crc& crc, Update update, const std::string& text) {
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  return update(crc.initial, data, text.size()) ^ crc.finalXor;
}

std::vector<unsigned char> RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::vector<unsigned char> bytes(size);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(generator());
  return bytes;
}

bool CanFold() { return varnock::DetectedCpuFeatures().carrylessMultiply; }

// The check value of "123456789", and 400 random texts of 1 to 117 bytes
// (most of them folded) against zlib and crcmod.
TEST(CrcFolding, BothLoopsAgreeWithCatalogueZlibAndCrcmod) {
  for (const Crc& crc : Crcs) {
    const struct {
      const char* name;
      Update update;
    } loops[] = {{"table", crc.table}, {"folding", crc.folding}};
    for (const auto& loop : loops) {
      if (loop.update == crc.folding && !CanFold()) continue;
      SCOPED_TRACE(std::string(crc.name) + ", " + loop.name);
      EXPECT_EQ(Whole(crc, loop.update, "123456789"), crc.check);
      for (const OracleTextRow& row : OracleTexts) {
        SCOPED_TRACE(row.hexBytes);
        EXPECT_EQ(Whole(crc, loop.update, BytesFromHex(row.hexBytes)),
                  std::stoul(row.*crc.oracle, nullptr, 16));
      }
    }
  }
}

// Every length through each path and tail, at every address within a
// block, continuing from an arbitrary register.
TEST(CrcFolding, MatchesTableLoopAtEveryLengthAndOffset) {
  if (!CanFold()) GTEST_SKIP() << "no carry-less multiply on this processor";
  constexpr std::size_t MaxLength = 1024, Offsets = 16;
  const std::vector<unsigned char> bytes = RandomBytes(MaxLength + Offsets, 1);
  std::mt19937 registers(2);
  for (const Crc& crc : Crcs) {
    SCOPED_TRACE(crc.name);
    int mismatches = 0;
    for (std::size_t offset = 0; offset < Offsets; ++offset) {
      for (std::size_t length = 0; length <= MaxLength; ++length) {
        const std::uint32_t r = static_cast<std::uint32_t>(registers()) & crc.registerMask;
        const std::uint32_t expected = crc.table(r, bytes.data() + offset, length);
        const std::uint32_t actual = crc.folding(r, bytes.data() + offset, length);
        if (actual != expected && ++mismatches <= 5) {
          ADD_FAILURE() << "offset " << offset << ", length " << length << ", register " << r
                        << ": " << actual << " instead of " << expected;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(CrcFolding, MatchesTableLoopOnLargeBuffers) {
  if (!CanFold()) GTEST_SKIP() << "no carry-less multiply on this processor";
  const std::vector<unsigned char> bytes = RandomBytes(3 * 1024 * 1024 + 77, 3);
  const struct {
    std::size_t offset;
    std::size_t size;
  } slices[] = {{0, bytes.size()}, {5, 1024 * 1024}, {13, 2 * 1024 * 1024 + 61}};
  for (const Crc& crc : Crcs) {
    for (const auto& slice : slices) {
      SCOPED_TRACE(std::string(crc.name) + " at " + std::to_string(slice.offset) + ", " +
                   std::to_string(slice.size) + " bytes");
      EXPECT_EQ(crc.folding(crc.initial, bytes.data() + slice.offset, slice.size),
                crc.table(crc.initial, bytes.data() + slice.offset, slice.size));
    }
  }
}

}  // namespace
