#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "convert/number_bases.h"
#include "dispatch_helpers.h"

using namespace varnock;

namespace {

TEST(NumberBases, DecimalToHexadecimal) {
  ExpectReplies(IDC_DEC_TO_HEX, {
      {"255", "FF"},
      {"12abc", "C"},
      {"00012", "C"},
      {"4294967295", "FFFFFFFF"},
      {"4294967296", "100000000"},
      {"4294967297", "100000001"},
      {"9223372036854775807", "7FFFFFFFFFFFFFFF"},
      {"9223372036854775809", "8000000000000001"},
      {"9223372036854775810", "8000000000000002"},
      {"18446744073709551615", "FFFFFFFFFFFFFFFF"},
      {"0018446744073709551615x", "FFFFFFFFFFFFFFFF"},
      {"18446744073709551616", TooBigText},
      {"99999999999999999999", TooBigText},
      {"184467440737095516150", TooBigText},
      {"0", NotNumericText},
      {"000", NotNumericText},
      {"abc", NotNumericText},
      {"-5", NotNumericText},
      {"+5", NotNumericText},
      {" 5", NotNumericText},
  });
}

TEST(NumberBases, HexadecimalToDecimal) {
  ExpectReplies(IDC_HEX_TO_DEC, {
      {"FF", "255"},
      {"ff", "255"},
      {"GZ", "3"},
      {"  12", "18"},
      {"FFFFFFFF", "4294967295"},
      {"123456789", "4886718345"},
      {"100000000", "4294967296"},
      {"123456789ABCDEF0", "1311768467463790320"},
      {"7FFFFFFFFFFFFFFF", "9223372036854775807"},
      {"8000000000000000", "-9223372036854775808"},
      {"FFFFFFFFFFFFFFFF", "-1"},
      {"FFFFFFFFFFFFFFF", "1152921504606846975"},
      {"0000000000", "0"},
      {std::string(17, '1'), RefusalText},
  });
}

// The halves of a long number are written anew with their own terminators.
TEST(NumberBases, ShorterNumberAfterALongerOne) {
  EXPECT_EQ(Reply(IDC_HEX_TO_DEC, "123456789ABCDEF0"), "1311768467463790320");
  EXPECT_EQ(Reply(IDC_HEX_TO_DEC, "123456789"), "4886718345");
}

TEST(NumberBases, DecimalTextOfSigned64BitValues) {
  char text[32];
  const struct {
    std::int64_t value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {-1, "-1"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    Value64ToDecText(c.value, text);
    EXPECT_STREQ(text, c.expected);
  }
}

}  // namespace
