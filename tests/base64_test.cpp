#include <gtest/gtest.h>

#include <string>

#include "codec/base64.h"
#include "dispatch_helpers.h"
#include "oracle_helpers.h"

using namespace varnock;

namespace {

TEST(Base64, Encode) {
  std::string high;
  for (int c = 128; c < 144; ++c) high += static_cast<char>(c);
  ExpectReplies(IDC_BASE64_ENC, {
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"abcd", "YWJjZA=="},
      {"hello world", "aGVsbG8gd29ybGQ="},
      {high, "gIGCg4SFhoeIiYqLjI2Ojw=="},
  });
}

// The reply ends at the first zero byte of the decoded output.
TEST(Base64, Decode) {
  ExpectReplies(IDC_BASE64_DEC, {
      {"QQ==", "A"},
      {"QUI=", "AB"},
      {"QUJD", "ABC"},
      {"YWJjZA==", "abcd"},
      {"aGVsbG8gd29ybGQ=", "hello world"},
      {"AAAAQUJD", ""},
      {"=A==", ""},
      {"QQ==QUJD", "A"},
      {"QUJD", "ABC"},
      // A last group cut short counts its missing characters as 0.
      {"QUJDREU", "ABCDE"},
      {"QUJDRA", "ABCD"},
      // Characters outside the alphabet are skipped.
      {"QU JD\tRE-U=", "ABCDE"},
      {"QUJD.", "ABC"},
      {"....", ""},
      {"\xC1\xC2QUJD", "ABC"},
  });
}

TEST(Base64, NothingCarriesOverFromTheRunBefore) {
  EXPECT_EQ(Reply(IDC_BASE64_DEC, "AAAAQUJD"), "");
  EXPECT_EQ(Reply(IDC_BASE64_DEC, "QUJD"), "ABC");
  EXPECT_EQ(Reply(IDC_BASE64_DEC, "AAAAQUJD"), "");
  EXPECT_EQ(Reply(IDC_BASE64_ENC, "a"), "YQ==");
}

TEST(Base64, LongestTextsFitTheirAreas) {
  EXPECT_EQ(Reply(IDC_BASE64_ENC, std::string(117, '\xFF')).size(), 156u);
  // 118 characters decode to 90 bytes: 29 groups of "\xFF\xFF\xFF", then
  // "\xFF\xF0" and the zero byte that ends the reply.
  EXPECT_EQ(Reply(IDC_BASE64_DEC, std::string(118, '/')),
            std::string(89, '\xFF').replace(88, 1, "\xF0"));
}

// Random texts of every byte value but zero, against Python's base64.
TEST(Base64, AgreesWithPythonOnRandomTexts) {
  for (const OracleTextRow& row : OracleTexts) {
    const std::string text = BytesFromHex(row.hexBytes);
    SCOPED_TRACE(row.hexBytes);
    ASSERT_EQ(Reply(IDC_BASE64_ENC, text), row.base64);
    // The codec's whole output: the text, then zero bytes from the padding.
    Base64Decode(row.base64, static_cast<std::int32_t>(std::string(row.base64).size()));
    EXPECT_EQ(std::string(Base64Output, text.size()), text);
  }
}

}  // namespace
