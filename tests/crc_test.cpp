#include <gtest/gtest.h>

#include <string>

#include "checksum/crc.h"
#include "cpu_paths.h"
#include "dispatch_helpers.h"
#include "oracle_helpers.h"

using namespace varnock;

namespace {

TEST(Crc, CatalogueValues) {
  ExpectReplies({
      {IDC_CRC16, "123456789", "BB3D"}, {IDC_CRC32, "123456789", "CBF43926"},
      {IDC_CRC32B, "123456789", "FC891918"},
      {IDC_CRC16, "a", "E8C1"}, {IDC_CRC32, "a", "E8B7BE43"}, {IDC_CRC32B, "a", "19939B6B"},
      {IDC_CRC16, "abc", "9738"}, {IDC_CRC32, "abc", "352441C2"}, {IDC_CRC32B, "abc", "648CBB73"},
      {IDC_CRC16, "message digest", "3B44"}, {IDC_CRC32, "message digest", "20159D7F"},
      {IDC_CRC32B, "message digest", "BFC90357"},
      {IDC_CRC16, "\xE9", "8EC1"}, {IDC_CRC32, "\xE9", "0BD4B551"}, {IDC_CRC32B, "\xE9", "5697963D"},
  });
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
