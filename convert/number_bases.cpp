#include "convert/number_bases.h"

#include "base/text.h"
#include "base/work_areas.h"
#include "convert/char_lists.h"

namespace varnock {

char HexHighText[32];
char HexLowText[32];

namespace {

void StartAnswer() {
  ClearText(ResultText);
  ClearText(ElementText);
}

void CopyCharacters(char* destination, const char* source, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) destination[i] = source[i];
  destination[count] = '\0';
}

}  // namespace

bool DecTextToValue64(const char* text, std::uint64_t& value) {
  // 18446744073709551615 is 1844674407370955161 * 10 + 5.
  constexpr std::uint64_t maxTenth = 1844674407370955161u;
  value = 0;
  for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
    const auto digit = static_cast<unsigned>(*c - '0');
    if (value > maxTenth || (value == maxTenth && digit > 5)) return false;
    value = value * 10 + digit;
  }
  return true;
}

void Value64ToDecText(std::int64_t value, char* destination) {
  // The magnitude is taken unsigned so that the smallest value has one too.
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    *destination++ = '-';
    magnitude = 0 - magnitude;
  }
  FormatUnsigned(destination, magnitude);
}

void DecToHex(const char* text) {
  StartAnswer();
  std::uint64_t value = 0;
  if (!DecTextToValue64(text, value)) {
    CopyText(ResultText, TooBigText);
  } else if (value == 0) {
    CopyText(ResultText, NotNumericText);
  } else {
    const auto high = static_cast<std::uint32_t>(value >> 32);
    const auto low = static_cast<std::uint32_t>(value);
    if (high == 0) {
      FormatHexUpper(ResultText, low);
    } else {
      FormatHexUpper(FormatHexUpper(ResultText, high), low, 8);
    }
  }
}

void HexToDec(const char* text, std::uint32_t n) {
  StartAnswer();
  if (n <= 8) {
    FormatUnsigned(ResultText, HexTextToValue(text));
    return;
  }
  CopyCharacters(HexHighText, text, n - 8);
  CopyCharacters(HexLowText, text + (n - 8), 8);
  const std::uint64_t high = HexTextToValue(HexHighText);
  const std::uint64_t low = HexTextToValue(HexLowText);
  Value64ToDecText(static_cast<std::int64_t>((high << 32) | low), ResultText);
}

}  // namespace varnock
