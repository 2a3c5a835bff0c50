#include <gtest/gtest.h>

#include <cstring>

#include "base/work_areas.h"
#include "dispatch_helpers.h"

using namespace varnock;

namespace {

TEST(Dispatch, EmptyInputIsRefusedByEveryOperation) {
  for (const CommandRow& row : CommandTable) {
    if (row.kind != CommandKind::Operation) continue;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Reply(row.id, ""), RefusalText);
  }
}

TEST(Dispatch, WindowCommandsAndUnknownIdsGiveNoReplyAndTouchNothing) {
  std::strcpy(InputBuffer, "kept");
  std::strcpy(ResultText, "kept too");
  for (int id : {IDC_SWAP, IDC_COPY, IDC_EXIT, IDC_ABOUT, IDC_INPUT, IDC_RESULT, 0, 99,
                       120, 0xFFFF}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Reply(static_cast<CommandId>(id), "abc"), NoReply);
  }
  EXPECT_STREQ(InputBuffer, "kept");
  EXPECT_STREQ(ResultText, "kept too");
}

// Every operation reads at most its id minus one characters: each text
// here is one character longer, and that character would change the answer.
TEST(Dispatch, ReadLimitIsTheIdMinusOne) {
  ExpectReplies({
      {IDC_CHARS_TO_HEX, std::string(100, 'A'), Repeat("41,", 99)},
      {IDC_CHARS_TO_DEC, std::string(101, 'A'), Repeat("65,", 100)},
      {IDC_DEC_TO_HEX, std::string(100, '0') + "5", "5"},
      {IDC_DEC_TO_HEX, std::string(101, '0') + "5", "Please only numeric chars!eg;(0-9)"},
      {IDC_HEX_TO_CHARS, std::string(101, ',') + "41", "A"},
      {IDC_HEX_TO_CHARS, std::string(102, ',') + "41", "\x04"},
      {IDC_DEC_TO_CHARS, std::string(102, ',') + "65", "A"},
      {IDC_DEC_TO_CHARS, std::string(103, ',') + "65", "\x06"},
      // Python: zlib.crc32 and crcmod's crc-16 / crc-32-bzip2 of "a" * 114, 115, 116.
      {IDC_CRC16, std::string(120, 'a'), "F7F1"},
      {IDC_CRC32, std::string(120, 'a'), "231B22C2"},
      {IDC_CRC32B, std::string(120, 'a'), "65F53A85"},
      {IDC_BASE64_ENC, std::string(118, 'a'), Repeat("YWFh", 39)},
      {IDC_BASE64_DEC, Repeat("QUJD", 30), Repeat("ABC", 29) + "A@"},
  });
}

TEST(Dispatch, AcceptedLengthsOfHexToDecAndBase64Dec) {
  EXPECT_EQ(Reply(IDC_HEX_TO_DEC, "FFFFFFFFFFFFFFFF"), "-1");
  EXPECT_EQ(Reply(IDC_HEX_TO_DEC, "00000000000000001"), RefusalText);
  EXPECT_EQ(Reply(IDC_HEX_TO_DEC, std::string(120, '1')), RefusalText);
  EXPECT_EQ(Reply(IDC_BASE64_DEC, "abc"), RefusalText);
  EXPECT_EQ(Reply(IDC_BASE64_DEC, "QUJD"), "ABC");
}

TEST(Dispatch, RefusalRunsNothing) {
  ASSERT_EQ(Reply(IDC_CHARS_TO_HEX, "AB"), "41,42,");
  EXPECT_EQ(Reply(IDC_HEX_TO_DEC, std::string(17, 'F')), RefusalText);
  EXPECT_STREQ(ResultText, "41,42,");
}

TEST(Dispatch, ChecksumAnswersOverTheInputText) {
  const char* reply = DispatchCommand(IDC_CRC32B, "123456789");
  EXPECT_EQ(reply, InputBuffer);
  EXPECT_STREQ(InputBuffer, "FC891918");
  EXPECT_EQ(DispatchCommand(IDC_CHARS_TO_HEX, "A"), ResultText);
  EXPECT_STREQ(InputBuffer, "A");
}

// The Input field keeps its text, so the next command works on the typed
// text again, not on the answer left in the work area.
TEST(Dispatch, EachCommandReadsTheInputAfresh) {
  EXPECT_EQ(Reply(IDC_CRC32, "AB"), "30694C07");
  EXPECT_EQ(Reply(IDC_CHARS_TO_HEX, "AB"), "41,42,");
  EXPECT_EQ(Reply(IDC_HEX_TO_CHARS, "41,42,43,44"), "ABCD");
  EXPECT_EQ(Reply(IDC_HEX_TO_CHARS, "41,42"), "AB");
}

}  // namespace
