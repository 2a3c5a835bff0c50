#include "base/text.h"

namespace varnock {

namespace {

char* FormatHex(char* out, std::uint32_t value, int minDigits, const char* digits) {
  char reversed[8];
  int count = 0;
  do {
    reversed[count++] = digits[value & 15];
    value >>= 4;
  } while (value != 0);
  while (count < minDigits && count < 8) reversed[count++] = '0';
  while (count > 0) *out++ = reversed[--count];
  *out = '\0';
  return out;
}

// Divides value by 10 and returns the remainder. Long division in 16-bit
// pieces needs only 32-bit arithmetic, so the 32-bit program carries no
// 64-bit division routine.
unsigned DivideBy10(std::uint64_t& value) {
  if (value <= 0xFFFFFFFFu) {
    const auto small = static_cast<std::uint32_t>(value);
    value = small / 10;
    return small % 10;
  }
  std::uint64_t quotient = 0;
  std::uint32_t remainder = 0;
  for (int shift = 48; shift >= 0; shift -= 16) {
    const std::uint32_t part = remainder << 16 | static_cast<std::uint32_t>(value >> shift & 0xFFFF);
    quotient |= static_cast<std::uint64_t>(part / 10) << shift;
    remainder = part % 10;
  }
  value = quotient;
  return remainder;
}

}  // namespace

void ClearText(char* text) {
  while (*text != '\0') *text++ = '\0';
}

std::size_t TextLength(const char* text) {
  const char* end = text;
  while (*end != '\0') ++end;
  return static_cast<std::size_t>(end - text);
}

void CopyText(char* destination, const char* source) {
  while ((*destination++ = *source++) != '\0') {
  }
}

void AppendText(char* destination, const char* source) {
  CopyText(destination + TextLength(destination), source);
}

char* FormatHexUpper(char* out, std::uint32_t value, int minDigits) {
  return FormatHex(out, value, minDigits, "0123456789ABCDEF");
}

char* FormatHexLower(char* out, std::uint32_t value, int minDigits) {
  return FormatHex(out, value, minDigits, "0123456789abcdef");
}

char* FormatUnsigned(char* out, std::uint64_t value) {
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + DivideBy10(value));
  } while (value != 0);
  while (count > 0) *out++ = reversed[--count];
  *out = '\0';
  return out;
}

char* FormatWordsHex(char* out, const std::uint32_t* words, int count) {
  for (int i = 0; i < count; ++i) out = FormatHexLower(out, words[i], 8);
  return out;
}

char* FormatBytesHex(char* out, const unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out = FormatHexLower(out, bytes[i], 2);
  return out;
}

}  // namespace varnock
