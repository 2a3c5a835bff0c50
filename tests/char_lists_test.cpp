#include <gtest/gtest.h>

#include "convert/char_lists.h"
#include "dispatch_helpers.h"

using namespace varnock;

namespace {

TEST(CharLists, CharactersToCodes) {
  ExpectReplies({
      {IDC_CHARS_TO_HEX, "Hello", "48,65,6C,6C,6F,"},
      {IDC_CHARS_TO_DEC, "Hello", "72,101,108,108,111,"},
      {IDC_CHARS_TO_HEX, "A", "41,"},
      {IDC_CHARS_TO_DEC, "A", "65,"},
      {IDC_CHARS_TO_HEX, "\x05\xE9\xFF", "5,E9,FF,"},
      {IDC_CHARS_TO_DEC, "\x05\xE9\xFF", "5,233,255,"},
  });
}

// The longest answers are shown whole: three or four characters for each
// of the characters read.
TEST(CharLists, LongestAnswersAreNotCut) {
  EXPECT_EQ(Reply(IDC_CHARS_TO_HEX, std::string(99, '\xFF')), Repeat("FF,", 99));
  EXPECT_EQ(Reply(IDC_CHARS_TO_DEC, std::string(100, '\xFF')), Repeat("255,", 100));
}

TEST(CharLists, CodesToCharacters) {
  ExpectReplies({
      {IDC_HEX_TO_CHARS, "48,65,6C,6C,6F,", "Hello"},
      {IDC_HEX_TO_CHARS, "48,65,6c,6c,6f", "Hello"},
      {IDC_DEC_TO_CHARS, "72,101,108,108,111", "Hello"},
      {IDC_HEX_TO_CHARS, "41,4", "A\x04"},
      {IDC_HEX_TO_CHARS, "141", "A"},
      {IDC_HEX_TO_CHARS, "41, 42", "AB"},
      {IDC_HEX_TO_CHARS, "GZ,-", std::string("\x03\x0D")},
      {IDC_DEC_TO_CHARS, "65, 66", "A\x02"},
      {IDC_DEC_TO_CHARS, "0,65", "A"},
      {IDC_DEC_TO_CHARS, ",65", "A"},
      {IDC_DEC_TO_CHARS, "65,,66", "AB"},
      {IDC_DEC_TO_CHARS, "0", ""},
      {IDC_DEC_TO_CHARS, "-191", "A"},
      {IDC_DEC_TO_CHARS, "321", "A"},
      {IDC_DEC_TO_CHARS, "-1", "\xFF"},
      {IDC_DEC_TO_CHARS, "A", "\x11"},
      {IDC_DEC_TO_CHARS, ",,,", ""},
  });
}

// An element longer than ElementDigits is read in full: hexadecimal keeps
// its last eight digits, decimal every digit modulo 2^32.
TEST(CharLists, LongElementsAreReadInFull) {
  ExpectReplies({
      {IDC_HEX_TO_CHARS, std::string(20, '0') + "41,42", "AB"},
      {IDC_HEX_TO_CHARS, "FFFFFFFFFFFFFFFFFFFF43", "C"},
      // 10^32 is a multiple of 2^32, so only the last 32 digits count:
      // "1" followed by 32 zeros and 65 reads 65.
      {IDC_DEC_TO_CHARS, "1" + std::string(30, '0') + "65", "A"},
      {IDC_DEC_TO_CHARS, "-" + std::string(20, '0') + "191", "A"},
      // The edge of ElementDigits: 15 characters are copied there, 16 are
      // read where they lie; a shorter element after a longer one must not
      // see its digits.
      {IDC_HEX_TO_CHARS, std::string(13, '0') + "41," + std::string(14, '0') + "42,43", "ABC"},
      {IDC_HEX_TO_CHARS, std::string(14, '0') + "44," + std::string(13, '0') + "45,4", "DE\x04"},
      {IDC_DEC_TO_CHARS, std::string(13, '0') + "65," + std::string(14, '0') + "66,7", "AB\x07"},
      {IDC_DEC_TO_CHARS, "-" + std::string(11, '0') + "191,-" + std::string(12, '0') + "190,1",
       "AB\x01"},
  });
}

TEST(CharLists, RoundTripsThroughTheCodeLists) {
  std::string text;
  for (int i = 0; i < 34; ++i) text += static_cast<char>(1 + i * 7);
  EXPECT_EQ(Reply(IDC_HEX_TO_CHARS, Reply(IDC_CHARS_TO_HEX, text)), text);
  EXPECT_EQ(Reply(IDC_DEC_TO_CHARS, Reply(IDC_CHARS_TO_DEC, text.substr(0, 26))),
            text.substr(0, 26));
}

TEST(CharLists, ElementReaders) {
  EXPECT_EQ(HexTextToValue(""), 0u);
  EXPECT_EQ(HexTextToValue("fFfFfFfF"), 0xFFFFFFFFu);
  EXPECT_EQ(HexTextToValue("123456789"), 0x23456789u);
  EXPECT_EQ(DecTextToValue(""), 0u);
  EXPECT_EQ(DecTextToValue("4294967295"), 0xFFFFFFFFu);
  EXPECT_EQ(DecTextToValue("4294967296"), 0u);
  EXPECT_EQ(DecTextToValue("-1"), 0xFFFFFFFFu);
  EXPECT_EQ(DecTextToValue("-"), 0u);
}

}  // namespace
