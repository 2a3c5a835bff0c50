#include <gtest/gtest.h>

#include <string>

#include "checksum/crc.h"
#include "cpu_paths.h"
#include "dispatch_helpers.h"
#include "oracle_helpers.h"

using namespace varnock;

namespace {

struct Case {
  std::string input;
  const char* crc16;
  const char* crc32;
  const char* crc32b;
};

TEST(Crc, CatalogueValues) {
  const Case cases[] = {
      {"123456789", "BB3D", "CBF43926", "FC891918"},
      {"a", "E8C1", "E8B7BE43", "19939B6B"},
      {"abc", "9738", "352441C2", "648CBB73"},
      {"message digest", "3B44", "20159D7F", "BFC90357"},
      {"\xE9", "8EC1", "0BD4B551", "5697963D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Reply(IDC_CRC16, c.input), c.crc16);
    EXPECT_EQ(Reply(IDC_CRC32, c.input), c.crc32);
    EXPECT_EQ(Reply(IDC_CRC32B, c.input), c.crc32b);
  }
}

TEST(Crc, LeadingZerosAreWritten) {
  EXPECT_EQ(Reply(IDC_CRC16, "cC"), "0169");
  EXPECT_EQ(Reply(IDC_CRC32, "c"), "06B9DF6F");
  EXPECT_EQ(Reply(IDC_CRC32B, "d"), "0E56F000");
}

TEST(Crc, TableEntries) {
  EXPECT_EQ(Crc16Table[1], 0xC0C1);
  EXPECT_EQ(Crc16Table[128], 0xA001);
  EXPECT_EQ(Crc32Table[1], 0x77073096u);
  EXPECT_EQ(Crc32Table[128], 0xEDB88320u);
  EXPECT_EQ(Crc32bTable[1], 0x04C11DB7u);
  EXPECT_EQ(Crc32bTable[128], 0x690CE0EEu);
}

// The answer is written over the text; the bytes behind its terminator stay.
TEST(Crc, AnswerOverwritesOnlyItsOwnBytes) {
  char text[] = "123456789abc";
  Crc32Checksum(text, 9);
  EXPECT_EQ(std::string(text, sizeof text - 1), std::string("CBF43926\0abc", 12));
}

// Runs a checksum on its own, in a buffer with room for the answer.
std::string Checksum(void (*checksum)(char*, std::int32_t), const std::string& text) {
  std::string buffer = text + std::string(9, '\0');
  checksum(buffer.data(), static_cast<std::int32_t>(text.size()));
  return buffer.c_str();
}

// Random texts, against zlib (CRC-32) and crcmod (CRC-16/ARC, CRC-32/BZIP2).
TEST(Crc, AgreesWithZlibAndCrcmodOnRandomTexts) {
  OnEveryCpuPath([&] {
    for (const OracleTextRow& row : OracleTexts) {
      const std::string text = BytesFromHex(row.hexBytes);
      SCOPED_TRACE(row.hexBytes);
      EXPECT_EQ(Checksum(Crc16Checksum, text), row.crc16);
      EXPECT_EQ(Checksum(Crc32Checksum, text), row.crc32);
      EXPECT_EQ(Checksum(Crc32bChecksum, text), row.crc32b);
    }
  });
}

}  // namespace
